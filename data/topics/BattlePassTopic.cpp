#include "data/topics/BattlePassTopic.h"

#include <optional>

#include "core/boot/Preferences.h"
#include "data/topics/DataPreferenceKeys.h"

namespace Ornavel {
namespace {

// The id of the held pass definition. The store does not hold one yet, which gives the empty id
// part that the keys use whenever no pass runs.
std::optional<int> HeldBattleSeasonInfoId() {
    return std::nullopt;
}

}  // namespace

bool BattlePassTopic::IsBattleSeasonStartShowed() const {
    return Core::Preferences::Store().GetBool(
        DataPreferenceKeys::BattleSeasonStartShowed(HeldBattleSeasonInfoId()));
}

void BattlePassTopic::SetIsBattleSeasonStartShowed(bool value) {
    Core::Preferences::Store().SetBool(DataPreferenceKeys::BattleSeasonStartShowed(HeldBattleSeasonInfoId()),
                                       value);
}

// No pass definition is held yet, so none can have ended; the end-date test replaces this
// together with the definition.
bool BattlePassTopic::CheckEndedBattleSeason() const {
    return false;
}

// The pass state is not held yet, so these grants have nothing to change; with the state they
// change it and raise onPremiumActivated and onBattlePointsAdded.
bool BattlePassTopic::ActivatePremium() {
    return false;
}

bool BattlePassTopic::AddBattlePoints(int) {
    return false;
}

bool BattlePassTopic::AddRewardsLevel(int) {
    return false;
}

}  // namespace Ornavel
