#pragma once
// Advances the day's quests from finished matches and opened chests, so that the page, the
// badges and the analytics layer see the progress before the server's next load replaces it.
// A scene component of the game scene (match ends) and the menu scene (chest openings); it
// listens while enabled. Only PvP and battle-event matches count. A match without a result for
// its last round counts as not won; its round figures still count.
#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace Ornavel {

class Match;
class ReceivedItem;

class DailyQuestHandler : public Engine::Behaviour {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void DataManager_OnMatchEnded(std::shared_ptr<Match> match);
    void DataManager_OnChestOpened(int chestTypeId, const std::vector<std::shared_ptr<ReceivedItem>>& items);
};

}  // namespace Ornavel
