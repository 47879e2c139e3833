/*
 * Tracks a piggy bank's progress towards its limits, tells whether it has expired, and remembers
 * which of its windows the player has seen. The limits and the step come from the shared type,
 * while the progress is in the bank itself. The "shown" marks lie in the preference store under
 * the bank's id, so a bank with another id starts with its own marks.
 */
#include "data/store/PiggyBank.h"

#include <algorithm>
#include <utility>

#include "base/Format.h"
#include "core/boot/Preferences.h"
#include "core/time/TimeManager.h"
#include "data/topics/DataPreferenceKeys.h"

namespace Ornavel {

std::string PiggyBankType::ToString() const {
    return Base::Format("[PiggyBankType] Id: {0}, MinTaskValue: {1}, MaxTaskValue: {2},", Id, MinTaskValue,
                        MaxTaskValue) +
           Base::Format("StepTaskValue: {0}, ProductId: {1}", StepTaskValue, ProductId);
}

PiggyBank::PiggyBank(int id, Base::DateTime dateStart, Base::DateTime dateEnd, int currentValue, bool isBuy,
                     std::shared_ptr<PiggyBankType> type)
    : Id(id),
      DateStart(dateStart),
      DateEnd(dateEnd),
      CurrentValue(currentValue),
      IsBuy(isBuy),
      Type(std::move(type)) {}

bool PiggyBank::IsLastChance() const {
    // Compares with the network time and not the device clock. At the exact end instant the bank
    // already counts as expired.
    return DateEnd <= Core::TimeManager::Instance()->NetworkDateTime();
}

bool PiggyBank::IsLastChanceShown() const {
    // A mark that was not written yet reads as the default 0, so a new bank counts as not shown.
    return Core::Preferences::Store().GetInt(DataPreferenceKeys::PiggyBankLastChanceShown(Id), 0) != 0;
}

void PiggyBank::SetIsLastChanceShown(bool value) {
    Core::Preferences::Store().SetInt(DataPreferenceKeys::PiggyBankLastChanceShown(Id), value ? 1 : 0);
}

bool PiggyBank::IsCanBuyShown() const {
    return Core::Preferences::Store().GetInt(DataPreferenceKeys::PiggyBankCanBuyShown(Id), 0) != 0;
}

void PiggyBank::SetIsCanBuyShown(bool value) {
    Core::Preferences::Store().SetInt(DataPreferenceKeys::PiggyBankCanBuyShown(Id), value ? 1 : 0);
}

void PiggyBank::AddProgress() {
    // Added in 64 bits so that a large value and step cannot overflow int before the limit is
    // applied.
    const std::int64_t next = static_cast<std::int64_t>(CurrentValue) + Type->StepTaskValue;
    // Stops exactly at the maximum, which IsFull needs because it tests for equality: 95 with a
    // step of 10 and a maximum of 100 becomes 100, not 105.
    CurrentValue = static_cast<int>(std::min<std::int64_t>(next, Type->MaxTaskValue));
}

void PiggyBank::SetLastChanceShown() {
    // The mark is set before Save so that the save includes it; SetIsLastChanceShown alone does
    // not call Save.
    SetIsLastChanceShown(true);
    Core::Preferences::Store().Save();
}

void PiggyBank::SetCanBuyShown() {
    SetIsCanBuyShown(true);
    Core::Preferences::Store().Save();
}

void PiggyBank::ShowedPiggyBankFull() {
    FullShownInCurrentSessionCount += 1;
    Core::Preferences::Store().Save();
}

std::string PiggyBank::ToString() const {
    // A missing type prints as empty text here, whereas AddProgress, CanBuy and IsFull read
    // through Type and need it to be set.
    return Base::Format("[PiggyBank] Id: {0}, DateStart: {1}, DateEnd: {2}, ", Id, DateStart, DateEnd) +
           Base::Format("CurrentValue: {0}, IsBuy: {1}, Type: {2},", CurrentValue, IsBuy,
                        Type != nullptr ? Type->ToString() : std::string());
}

}  // namespace Ornavel
