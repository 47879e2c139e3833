#include "data/topics/PiggyBankTopic.h"

#include "core/boot/Preferences.h"
#include "data/topics/DataPreferenceKeys.h"

namespace Ornavel {

using Keys = DataPreferenceKeys;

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

// The bank is not held yet, so there is no progress to add; with the bank this adds its step and
// raises onPiggyBankProgressChanged.
// No bank is held yet, so there is nothing to move.
bool PiggyBankTopic::AddPiggyBankProgress() {
    return false;
}

bool PiggyBankTopic::IsPiggyBankAvailable() const {
    return false;
}

int PiggyBankTopic::PiggyBankTypeId() const {
    return 0;
}

}  // namespace Ornavel
