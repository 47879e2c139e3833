#pragma once
// The data store is the process's one instance and is never replaced, so tests that share a
// process put back, before each test, the in-memory members that tests change: what one test's
// boot or menu visit left (an alias, a season, a held event) must not reach the next one, in any
// order. Preference-backed members start empty because each test opens a fresh preference file.
#include "base/DateTime.h"
#include "data/DataManager.h"

namespace TestSupport {

// Reaches the members that only store operations assign, for tests whose operation is not in the
// store yet and for putting the one instance back between tests. A pointer to a protected member
// may be formed through a derived class; this one is never instantiated.
struct StoreAccess : Ornavel::AccountTopic,
                     Ornavel::ApplicationTopic,
                     Ornavel::DailyQuestsTopic,
                     Ornavel::SeasonTopic,
                     Ornavel::MatchTopic,
                     Ornavel::BattleEventTopic {
    static void SetDailyQuestEndDate(Ornavel::DataManager& store, Base::DateTime value) {
        static_cast<Ornavel::DailyQuestsTopic&>(store).*(&StoreAccess::dailyQuestEndDate_) = value;
    }
    static void ForgetWorldUserPlaces(Ornavel::DataManager& store) {
        auto& topic = static_cast<Ornavel::ApplicationTopic&>(store);
        (topic.*(&StoreAccess::worldUserPlaces_)).clear();
        (topic.*(&StoreAccess::myRatingPlaces_)).clear();
        topic.*(&StoreAccess::lastUpdateWorldUserPlacesDateTime_) = Base::DateTime();
    }
    static void ForgetUserInfo(Ornavel::DataManager& store) {
        auto& topic = static_cast<Ornavel::AccountTopic&>(store);
        (topic.*(&StoreAccess::userInfo_)).reset();
        (topic.*(&StoreAccess::baseStatisticsData_)).reset();
    }
    static void ForgetSeasonAndMatch(Ornavel::DataManager& store) {
        auto& season = static_cast<Ornavel::SeasonTopic&>(store);
        (season.*(&StoreAccess::seasonInfo_)).reset();
        (season.*(&StoreAccess::season_)).reset();
        (season.*(&StoreAccess::prevSeason_)).reset();
        (season.*(&StoreAccess::seasonReward_)).reset();
        auto& match = static_cast<Ornavel::MatchTopic&>(store);
        (match.*(&StoreAccess::match_)).reset();
        (match.*(&StoreAccess::matchRewards_)).reset();
        match.*(&StoreAccess::timeSearchOpponent_) = 0.0f;
    }
    // The registration window shows once a run; every test is a run of its own.
    static void ForgetBattleEventRegistrationShown(Ornavel::DataManager& store) {
        static_cast<Ornavel::BattleEventTopic&>(store).*(&StoreAccess::isShowedBattleEventRegistrationWindow_) =
            false;
    }
};

// Forgets what the tests' boots, pages and rules put into the store's memory.
inline void ForgetPlayerData() {
    Ornavel::DataManager& store = *Ornavel::DataManager::Instance();
    StoreAccess::ForgetUserInfo(store);
    StoreAccess::ForgetWorldUserPlaces(store);
    StoreAccess::ForgetSeasonAndMatch(store);
    StoreAccess::SetDailyQuestEndDate(store, Base::DateTime());
    StoreAccess::ForgetBattleEventRegistrationShown(store);
    store.SetSettingsInfo(nullptr);
    // A held bank, pass or event would turn the reward grants of other tests into real changes.
    store.SetPiggyBank(nullptr);
    store.SetHolidayEvent(nullptr);
    store.SetHolidayEventReward({});
    store.SetBattleSeason(nullptr);
    store.SetBattleSeasonInfo(nullptr);
    store.SetBattleSeasonFinish(nullptr);
    store.SetBattleSeasonLastChance(nullptr);
    store.SetBattleEvent(nullptr);
    store.SetBattleEventType(nullptr);
    store.SetBattleEventInfo(nullptr);
    store.SetBattleEventFinish(nullptr);
    // Cosmetics owned in one test would show as bought in the store or the customisation of the next.
    store.SetFrames({});
    store.SetFrameTypes({});
    store.SetShells({});
    store.SetShellTypes({});
    store.SetEmotions({});
    store.SetEmotionTypes({});
    store.SetLocations({});
    store.SetLocationTypes({});
}

}  // namespace TestSupport
