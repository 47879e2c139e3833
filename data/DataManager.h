#pragma once
// The client's copy of the player's state: the account, the server settings, every catalogue
// and owned item, the running seasons and events, the offers, the match in progress and the
// rewards waiting to be shown. The game server owns the truth; the store holds what the server
// last said and applies the changes the server confirmed.
//
// One instance for the process, made on first use and never reset or replaced; a return to the
// start-up scene fills it again member by member. It is not a scene object and has no frame,
// pause or destruction callbacks. Main thread only; it has no locks.
//
// Every change takes one road: the caller runs the server operation, maps the reply with
// `DataExtensions`, then calls exactly one store operation, which changes the state and raises
// that topic's static event synchronously, after the change is complete (a listener reading the
// store sees the new state, and may itself call store operations). The store never talks to the
// server, never opens a window and never starts a routine. Local rules that need no server
// (window pacing, counters) are called directly. Listeners subscribe when they become active and
// unsubscribe when they stop; their handlers are named `DataManager_On` followed by the event
// name without `on`. Every preference key of the store is listed in `DataPreferenceKeys`.
//
// The store is assembled from one class per topic, so every member keeps its flat name
// (`DataManager::Instance()->ChangeExp(30)`, `DataManager::onUserLevelChenged`). Topics reach one
// another through the one instance. Records handed to a `Set...` operation become the store's;
// readers that can run before start-up finished must allow null members.
#include "core/scenes/Singleton.h"
#include "data/topics/AccountTopic.h"
#include "data/topics/AdsTopic.h"
#include "data/topics/AchievementsTopic.h"
#include "data/topics/ApplicationTopic.h"
#include "data/topics/BattleEventTopic.h"
#include "data/topics/BattlePassTopic.h"
#include "data/topics/ChestsTopic.h"
#include "data/topics/CosmeticsTopic.h"
#include "data/topics/DailyQuestsTopic.h"
#include "data/topics/DailyWinsTopic.h"
#include "data/topics/HolidayTopic.h"
#include "data/topics/MatchTopic.h"
#include "data/topics/PiggyBankTopic.h"
#include "data/topics/RewardsTopic.h"
#include "data/topics/SalesTopic.h"
#include "data/topics/SeasonTopic.h"
#include "data/topics/ShipsTopic.h"
#include "data/topics/StoreTopic.h"
#include "data/topics/StuffTopic.h"

namespace Ornavel {

class DataManager final : public Core::Singleton<DataManager>,
                          public AccountTopic,
                          public ApplicationTopic,
                          public RewardsTopic,
                          public StuffTopic,
                          public ChestsTopic,
                          public ShipsTopic,
                          public CosmeticsTopic,
                          public StoreTopic,
                          public SalesTopic,
                          public PiggyBankTopic,
                          public HolidayTopic,
                          public SeasonTopic,
                          public MatchTopic,
                          public BattlePassTopic,
                          public BattleEventTopic,
                          public DailyQuestsTopic,
                          public AchievementsTopic,
                          public DailyWinsTopic,
                          public AdsTopic {
private:
    friend class Core::Singleton<DataManager>;
    DataManager() = default;
};

}  // namespace Ornavel
