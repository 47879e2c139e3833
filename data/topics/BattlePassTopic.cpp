/*
 * Mirrors the player's battle pass in four shared pointers that are stored independently, so the
 * methods that dereference them check for null first. Claims and level lookups combine two of
 * them: the state knows points, claimed ids and premium, while the definition knows targets and
 * which rewards are premium. Grants change the state first and raise their event afterwards, and
 * bought levels are converted into points so that they take the same path as ordinary points.
 * Items are handed to DataManager, which books them in the store. Time limits are judged by the
 * server clock, and the start window's shown mark lives in the preference store.
 */
#include "data/topics/BattlePassTopic.h"

#include <optional>
#include <string>
#include <utility>

#include "base/Log.h"
#include "core/boot/Preferences.h"
#include "core/time/TimeManager.h"
#include "data/seasons/BattleSeason.h"
#include "data/DataManager.h"
#include "data/store/Product.h"
#include "data/topics/DataPreferenceKeys.h"
#include "data/player/PlayerStatistics.h"

namespace Ornavel {
namespace {

constexpr const char* kLog = "DataManager";

Base::DateTime ServerNow() {
    return Core::TimeManager::Instance()->NetworkDateTime();
}

// The mirror lives in Main; the store never creates it.
int CurrentMatchesEnded() {
    // Before the statistics mirror exists the count is 0, which is even, so the match test of the
    // last-chance window passes in that case.
    const PlayerStatistics* statistics = PlayerStatistics::Existing();
    return statistics != nullptr ? statistics->CurrentMatchesEnded() : 0;
}

}  // namespace

bool BattlePassTopic::PremiumAvailable() const {
    return battleSeason_ && battleSeason_->PremiumAvailable;
}

void BattlePassTopic::SetBattleSeason(std::shared_ptr<Ornavel::BattleSeason> value) {
    // Stored before the event, so a listener that reads BattleSeason() already sees the new state.
    // The pointer is copied here because the argument is moved into the event on the next line.
    battleSeason_ = value;
    onBattleSeasonChenged.Raise(std::move(value));
}

void BattlePassTopic::SetBattleSeasonInfo(std::shared_ptr<Ornavel::BattleSeasonInfo> value) {
    battleSeasonInfo_ = std::move(value);
}

void BattlePassTopic::SetBattleSeasonFinish(std::shared_ptr<Ornavel::BattleSeasonFinish> value) {
    battleSeasonFinish_ = std::move(value);
}

void BattlePassTopic::SetBattleSeasonLastChance(std::shared_ptr<Ornavel::BattleSeasonLastChance> value) {
    battleSeasonLastChance_ = std::move(value);
}

bool BattlePassTopic::IsBattleSeasonStartShowed() const {
    // Without a definition the key is built from an empty id. The setter below derives its key in
    // the same way, and the two must stay alike or a written mark would not be found again.
    const std::optional<int> id =
        battleSeasonInfo_ ? std::optional<int>(battleSeasonInfo_->Id) : std::nullopt;
    return Core::Preferences::Store().GetBool(DataPreferenceKeys::BattleSeasonStartShowed(id));
}

void BattlePassTopic::SetIsBattleSeasonStartShowed(bool value) {
    const std::optional<int> id =
        battleSeasonInfo_ ? std::optional<int>(battleSeasonInfo_->Id) : std::nullopt;
    Core::Preferences::Store().SetBool(DataPreferenceKeys::BattleSeasonStartShowed(id), value);
}

bool BattlePassTopic::CheckEndedBattleSeason() const {
    return battleSeasonInfo_ && battleSeasonInfo_->CheckEnded();
}

bool BattlePassTopic::ActivatePremium() {
    if (!battleSeason_) {
        return false;
    }
    battleSeason_->ActivatePremium();
    // The premium daily quests open with the pass, before anyone hears of it.
    DataManager::Instance()->UnlockDailyQuests();
    onPremiumActivated.Raise();
    return true;
}

bool BattlePassTopic::AddBattlePoints(int value) {
    if (!battleSeason_) {
        return false;
    }
    // The event follows for a zero value too; only the answer tells the caller that the points did
    // not move.
    battleSeason_->AddBattlePoints(value);
    onBattlePointsAdded.Raise();
    return value != 0;
}

// Walks up level by level and grants the distance as one sum. With 120 points and count 2, if the
// lookup gives a level with target 200 for 120 and one with target 300 for 200, the grant is 300 -
// 120 = 180 points. A count of zero or less skips the loop and grants 0.
bool BattlePassTopic::AddRewardsLevel(int count) {
    if (!battleSeason_ || !battleSeasonInfo_) {
        return false;
    }
    const int start = battleSeason_->BattlePoints;
    int points = start;
    for (int i = 0; i < count; ++i) {
        const std::shared_ptr<BattleSeasonRewardsLevel> level = battleSeasonInfo_->GetRewardsLevel(points);
        if (!level) {
            Base::Log::Warning(kLog, "All levels have already been obtained");
            // The points stay where they are, so each remaining round finds no level either and
            // warns again: three levels bought with one left give two warnings.
            continue;
        }
        points = level->TargetPoints;
    }
    // A single call for the whole sum keeps it to one onBattlePointsAdded, however many levels
    // were bought.
    return AddBattlePoints(points - start);
}

void BattlePassTopic::CollectBattleSeasonReward(int id, const ReceivedItems& receivedItems) {
    if (battleSeason_) {
        // The claim is recorded before the items are applied and the event is raised, so a
        // listener that asks whether this reward can still be claimed gets false.
        battleSeason_->ReceiveRewardId(id);
    }
    DataManager::Instance()->ApplyReceivedItems(receivedItems);
    const std::shared_ptr<BattleSeasonReward>* reward =
        battleSeasonInfo_ ? battleSeasonInfo_->BattleSeasonRewards.Get(id) : nullptr;
    // Two different misses: the map has no entry for the id, or it has an entry that holds null.
    // The items are already applied at this point, so only the event is left out.
    if (reward == nullptr || !*reward) {
        Base::Log::Warning(
            kLog, "CollectBattleSeasonReward: no reward of the held pass with id " + std::to_string(id));
        return;
    }
    onBattleSeasonRewardCollected.Raise(*reward, receivedItems);
}

bool BattlePassTopic::CheckCompleteAndNotReceiveBattleSeasonReward(int id) const {
    if (!battleSeason_ || !battleSeasonInfo_) {
        return false;
    }
    const std::shared_ptr<BattleSeasonReward>* reward = battleSeasonInfo_->BattleSeasonRewards.Get(id);
    if (reward == nullptr || !*reward) {
        return false;
    }
    // The target itself counts as reached: 200 points complete a reward with target 200, 199 do
    // not.
    return battleSeason_->BattlePoints >= (*reward)->TargetPoints && !battleSeason_->IsRewardReceived(id) &&
           (!(*reward)->IsPremium || battleSeason_->PremiumAvailable);
}

// Takes the points from the caller, while claims and premium come from the held state. For 150
// points, a claimed reward at 100 and a premium one at 100 without the pass are both skipped; a
// reward at 200 is ahead, so the level for 199 points is returned.
std::shared_ptr<BattleSeasonRewardsLevel> BattlePassTopic::GetUnresivedRewardsLevel(int points) const {
    if (!battleSeason_ || !battleSeasonInfo_) {
        return nullptr;
    }
    for (const auto& [id, reward] : battleSeasonInfo_->BattleSeasonRewards) {
        if (!reward) {
            continue;
        }
        // A reward still ahead ends the search even if it is premium and the pass is not owned;
        // the premium and claim tests matter only for targets already reached.
        const bool ahead = points < reward->TargetPoints;
        if (!ahead && ((reward->IsPremium && !battleSeason_->PremiumAvailable) ||
                       battleSeason_->IsRewardReceived(id))) {
            continue;
        }
        // The level that holds the reward: the one in progress just below its target.
        return battleSeasonInfo_->GetRewardsLevel(reward->TargetPoints - 1);
    }
    return nullptr;
}

void BattlePassTopic::ShowedBattleSeasonFinish() {
    if (!battleSeasonFinish_) {
        return;
    }
    // This copy keeps the summary alive through the calls below, even if one of them replaces the
    // member, and lets the end of the method tell whether it is still the same one.
    const std::shared_ptr<Ornavel::BattleSeasonFinish> finish = battleSeasonFinish_;
    DataManager& store = *DataManager::Instance();
    if (!finish->ReceivedItems.empty()) {
        store.ApplyReceivedItems(finish->ReceivedItems);
    }
    // The bonus is a separate single item and may be null, whereas the items above are a list that
    // may be empty.
    if (finish->BonusForOverPoints) {
        store.ApplyReceivedItem(finish->BonusForOverPoints);
    }
    onBattleSeasonFinishShowed.Raise(finish);
    // A listener may already have stored the summary of another pass; only this one is dropped.
    if (battleSeasonFinish_ == finish) {
        battleSeasonFinish_.reset();
    }
}

void BattlePassTopic::BuyBattleSeasonLastChance(const std::shared_ptr<Product>& product,
                                                const ReceivedItems& receivedItems,
                                                std::shared_ptr<Services::StorePurchase> record) {
    // Copied before the purchase is booked, so the event carries the offer held at the start. It
    // is null when none was held.
    const std::shared_ptr<Ornavel::BattleSeasonLastChance> offer = battleSeasonLastChance_;
    DataManager::Instance()->BuyProduct(product, 1, receivedItems, std::move(record));
    onBattleSeasonLastChanceBuy.Raise(offer, receivedItems);
    battleSeasonLastChance_.reset();
}

bool BattlePassTopic::NeedShowBattleSeasonStartWindow() const {
    return battleSeasonInfo_ && !IsBattleSeasonStartShowed();
}

bool BattlePassTopic::NeedShowBattleSeasonInfoWindow() const {
    // PremiumAvailable() is also false while no pass state is held, so a running definition alone
    // is enough to show the window.
    return battleSeasonInfo_ && !battleSeasonInfo_->CheckEnded() && !PremiumAvailable();
}

// The window is due only after an even number of ended matches: after 4 it may show, after 5 it
// waits for the next one.
bool BattlePassTopic::NeedShowBattleSeasonLastChanceWindow() const {
    return battleSeasonLastChance_ && !battleSeasonLastChance_->CheckEnded() &&
           CurrentMatchesEnded() % 2 == 0;
}

void BattlePassTopic::ShowedBattleSeasonStartWindow() {
    SetIsBattleSeasonStartShowed(true);
}

bool BattlePassTopic::IsBattleSeasonPassSaleAvailable() const {
    const std::shared_ptr<Product>& sale = DataManager::Instance()->BattleSeasonPassSaleProduct();
    // The end is exclusive: at EndDate itself the sale is already over.
    return sale && ServerNow() < sale->EndDate;
}

}  // namespace Ornavel
