#pragma once
// Counts today's won matches on the daily-wins track, so that the menu can claim a reached step
// before the server's next load. A scene component of the game scene; it listens while enabled.
// Only won PvP and battle-event matches count; a match without a result for its last round
// counts as not won.
#include <memory>

#include "engine/scene/Behaviour.h"

namespace Ornavel {

class Match;

class DailyWinHandler : public Engine::Behaviour {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void DataManager_OnMatchEnded(std::shared_ptr<Match> match);
};

}  // namespace Ornavel
