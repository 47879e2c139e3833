/*
 * Keeps the one piggy bank held by the store and decides which bank or special-offer window is
 * due. The bank arrives through SetPiggyBank, moves by AddPiggyBankProgress and leaves through
 * BuyPiggyBank, while the offer counters and ids live in the preference store and so outlast the
 * object. Lifetime matches decide whether a bank is unlocked, and matches of the current run
 * decide when a window may appear. The NeedShow methods only read this state, so whoever opens a
 * special-offer window has to report it through the matching Showed method.
 */
#include "data/topics/PiggyBankTopic.h"

#include <utility>

#include "core/boot/Preferences.h"
#include "core/time/TimeManager.h"
#include "data/DataManager.h"
#include "data/store/PiggyBank.h"
#include "data/store/Product.h"
#include "data/topics/DataPreferenceKeys.h"
#include "data/player/PlayerStatistics.h"

namespace Ornavel {

using Keys = DataPreferenceKeys;

namespace {

// The mirror lives in Main; the store never creates it.
int MatchesEnded() {
    // Existing may answer null, and then 0 stands for no matches ended.
    const PlayerStatistics* statistics = PlayerStatistics::Existing();
    return statistics != nullptr ? statistics->MatchesEnded() : 0;
}

int CurrentMatchesEnded() {
    const PlayerStatistics* statistics = PlayerStatistics::Existing();
    return statistics != nullptr ? statistics->CurrentMatchesEnded() : 0;
}

// Without the settings record the threshold is 0, which even a count of 0 matches meets.
int PiggyBankMinMatches() {
    const auto& settings = DataManager::Instance()->SettingsInfo();
    return settings != nullptr ? settings->PiggyBankMinMatches : 0;
}

}  // namespace

int PiggyBankTopic::SpecialProductShowCount() const {
    return Core::Preferences::Store().GetInt(Keys::kSpecialProductShowCount, 0);
}

void PiggyBankTopic::SetSpecialProductShowCount(int value) {
    Core::Preferences::Store().SetInt(Keys::kSpecialProductShowCount, value);
}

int PiggyBankTopic::LastChanceSpecialProductShownCount() const {
    return Core::Preferences::Store().GetInt(Keys::kLastChanceSpecialProductShownCount, 0);
}

void PiggyBankTopic::SetLastChanceSpecialProductShownCount(int value) {
    Core::Preferences::Store().SetInt(Keys::kLastChanceSpecialProductShownCount, value);
}

int PiggyBankTopic::LastSpecialProductId() const {
    return Core::Preferences::Store().GetInt(Keys::kLastSpecialProductId, 0);
}

void PiggyBankTopic::SetLastSpecialProductId(int value) {
    Core::Preferences::Store().SetInt(Keys::kLastSpecialProductId, value);
}

int PiggyBankTopic::LastLastChanceSpecialProductId() const {
    return Core::Preferences::Store().GetInt(Keys::kLastLastChanceSpecialProductId, 0);
}

void PiggyBankTopic::SetLastLastChanceSpecialProductId(int value) {
    Core::Preferences::Store().SetInt(Keys::kLastLastChanceSpecialProductId, value);
}

// The bank is stored before the event, so a listener reading PiggyBank() sees the new one. The
// event is raised even when the same bank is set again.
void PiggyBankTopic::SetPiggyBank(std::shared_ptr<Ornavel::PiggyBank> value) {
    piggyBank_ = std::move(value);
    onPiggyBankChanged.Raise(piggyBank_);
}

void PiggyBankTopic::SetPiggyBankTypes(PiggyBankTypeMap values) {
    piggyBankTypes_ = std::move(values);
}

// The reward switch takes false as a skipped item and then raises no applied event for it.
bool PiggyBankTopic::AddPiggyBankProgress() {
    if (piggyBank_ == nullptr) {
        return false;
    }
    piggyBank_->AddProgress();
    onPiggyBankProgressChanged.Raise();
    return true;
}

void PiggyBankTopic::BuyPiggyBank(const std::shared_ptr<Product>& product,
                                  const std::vector<std::shared_ptr<ReceivedItem>>& receivedItems,
                                  std::shared_ptr<Services::StorePurchase> record) {
    DataManager::Instance()->BuyProduct(product, 1, receivedItems, std::move(record));
    // The local copy keeps the bank alive for the listeners even if one of them replaces the held
    // bank. With no bank held the product is still bought and just the event is left out.
    const std::shared_ptr<Ornavel::PiggyBank> bought = piggyBank_;
    if (bought != nullptr) {
        onPiggyBankPurchased.Raise(bought);
    }
    piggyBank_.reset();
}

// The null test comes first because the later conditions read the bank. Other rules here rely on
// it too: once this answers true they use the bank without testing it again.
bool PiggyBankTopic::IsPiggyBankAvailable() const {
    if (piggyBank_ == nullptr || DataManager::Instance()->HardCurrencyDiscount().IsImportant ||
        MatchesEnded() < PiggyBankMinMatches() || piggyBank_->IsBuy) {
        return false;
    }
    const Base::DateTime now = Core::TimeManager::Instance()->NetworkDateTime();
    return piggyBank_->DateStart < now && now < piggyBank_->DateEnd;
}

// Becomes true again after a purchase, since BuyPiggyBank leaves no bank held.
bool PiggyBankTopic::IsNeedReceivePiggyBank() const {
    return piggyBank_ == nullptr && MatchesEnded() >= PiggyBankMinMatches();
}

// Due at 0, 4, 8 and so on matches of this run, so it can already appear before the first match.
bool PiggyBankTopic::NeedShowSpecialProductWindow() const {
    const std::shared_ptr<Product>& special = DataManager::Instance()->SpecialProduct();
    return special != nullptr && special->Available() && CurrentMatchesEnded() % 4 == 0;
}

// One reported showing blocks this window until the stored count is set back to 0.
bool PiggyBankTopic::NeedShowLastChanceSpecialProductWindow() const {
    const std::shared_ptr<Product>& lastChance = DataManager::Instance()->LastChanceSpecialProduct();
    return lastChance != nullptr && lastChance->Available() && LastChanceSpecialProductShownCount() <= 0;
}

// Shares the every-fourth-match rhythm with the special offer, so at 4 matches both could be due;
// this one gives way to either offer window. Shown counts of 0 and 1 pass, 2 stops it.
bool PiggyBankTopic::NeedShowPiggyBankFull() const {
    return IsPiggyBankAvailable() && piggyBank_->IsFull() &&
           piggyBank_->FullShownInCurrentSessionCount <= 1 && !piggyBank_->IsLastChance() &&
           !NeedShowSpecialProductWindow() && !NeedShowLastChanceSpecialProductWindow() &&
           CurrentMatchesEnded() % 4 == 0;
}

// Asks the bank directly instead of IsPiggyBankAvailable, so neither a running discount nor the
// match count holds this window back.
bool PiggyBankTopic::NeedShowPiggyBankLastChance() const {
    return piggyBank_ != nullptr && !piggyBank_->IsLastChanceShown() && !piggyBank_->IsBuy &&
           piggyBank_->CanBuy() && piggyBank_->IsLastChance();
}

bool PiggyBankTopic::NeedShowPiggyBankWindow() const {
    if (!IsPiggyBankAvailable() || piggyBank_->IsLastChance() || !piggyBank_->CanBuy()) {
        return false;
    }
    const int n = CurrentMatchesEnded();
    // Due after 1, 4, 8, 12 matches. The lower bound of 2 keeps out 0, which also divides by 4.
    return n == 1 || (n >= 2 && n % 4 == 0);
}

// Not paced by matches: it is due as soon as the bank can be bought and stays due until the bank
// counts as shown.
bool PiggyBankTopic::NeedShowPiggyBankCanBuy() const {
    return IsPiggyBankAvailable() && !piggyBank_->IsCanBuyShown() && !piggyBank_->IsLastChance() &&
           piggyBank_->CanBuy();
}

void PiggyBankTopic::ShowedSpecialProductWindow() {
    SetSpecialProductShowCount(SpecialProductShowCount() + 1);
}

void PiggyBankTopic::ShowedLastChanceSpecialProductWindow() {
    SetLastChanceSpecialProductShownCount(LastChanceSpecialProductShownCount() + 1);
}

int PiggyBankTopic::PiggyBankTypeId() const {
    return piggyBank_ != nullptr && piggyBank_->Type != nullptr ? piggyBank_->Type->Id : 0;
}

}  // namespace Ornavel
