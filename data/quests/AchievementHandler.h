#pragma once
// Advances the player's achievements from the game's events (finished matches, ships built and
// upgraded, level-ups, rank changes, claimed daily quests, sold skins), so that the page, the
// badges, the analytics layer and the platform game services see the progress before the
// server's next load replaces it. A scene component; it listens while enabled, so its scenes
// must hold it wherever those events happen. Only PvP and battle-event matches count; a match
// without a result for its last round counts as not won, its round figures still count.
#include <memory>
#include <vector>

#include "data/stuff/E_StuffTypeId.h"
#include "engine/scene/Behaviour.h"

namespace Ornavel {

class DailyQuest;
class Match;
class ReceivedItem;
class Season;
class Ship;
class Skin;
struct Stuff;

class AchievementHandler : public Engine::Behaviour {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void DataManager_OnMatchEnded(std::shared_ptr<Match> match);
    void DataManager_OnShipCreated(std::shared_ptr<Ship> ship,
                                   const std::vector<std::shared_ptr<Stuff>>& price, E_StuffTypeId extra);
    void DataManager_OnShipUpgraded(std::shared_ptr<Ship> ship,
                                    const std::vector<std::shared_ptr<Stuff>>& price, E_StuffTypeId extra,
                                    bool success);
    void DataManager_OnUserLevelChenged(int beforeLevel, int level);
    void DataManager_OnSeasonChenged(std::shared_ptr<Season> season);
    void DataManager_OnDailyQuestRewardCollected(std::shared_ptr<DailyQuest> dailyQuest,
                                                 const std::vector<std::shared_ptr<ReceivedItem>>& items);
    void DataManager_OnSkinSelled(std::shared_ptr<Skin> skin,
                                  const std::vector<std::shared_ptr<Stuff>>& price);
};

}  // namespace Ornavel
