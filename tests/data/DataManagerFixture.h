#pragma once
// Shared pieces of the data store's tests: a real preference store in a temporary folder, a
// headless engine for the server clock, and a record of raised events.
//
// The store is the process's one instance and is never reset, so the fixture puts back the
// in-memory members that the tests change before each test. Preference-backed members start
// empty because each test gets a fresh preference file.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/DateTime.h"
#include "base/Log.h"
#include "core/boot/Preferences.h"
#include "core/time/TimeManager.h"
#include "data/DataManager.h"
#include "engine/loop/HeadlessRunner.h"
#include "platform/PreferenceStore.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace DataTest {

using TempFolder = TestSupport::TempFolder;

// Reaches the members that only store operations assign, for tests whose operation is not in the
// store yet and for putting the one instance back between tests. A pointer to a protected member
// may be formed through a derived class; this one is never instantiated.
struct StoreAccess : Ornavel::AccountTopic,
                     Ornavel::ApplicationTopic,
                     Ornavel::DailyQuestsTopic,
                     Ornavel::SeasonTopic,
                     Ornavel::MatchTopic {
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
};

class DataStoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        OpenPreferences();
        Ornavel::DataManager& store = Store();
        StoreAccess::ForgetUserInfo(store);
        StoreAccess::ForgetWorldUserPlaces(store);
        StoreAccess::ForgetSeasonAndMatch(store);
        StoreAccess::SetDailyQuestEndDate(store, Base::DateTime());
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
    }
    void TearDown() override { Ornavel::Core::Preferences::SetStore(nullptr); }

    static Ornavel::DataManager& Store() { return *Ornavel::DataManager::Instance(); }
    static Platform::IPreferenceStore& Preferences() { return Ornavel::Core::Preferences::Store(); }

    // Closes and opens the same file again, as the next run of the application would.
    void OpenPreferences() {
        Ornavel::Core::Preferences::SetStore(nullptr);
        Ornavel::Core::Preferences::SetStore(std::make_unique<Platform::PreferenceStore>(
            folder_.Path() / Platform::PreferenceStore::kFileName));
    }

    static void SetServerNow(Base::DateTime value) {
        Ornavel::Core::TimeManager::Instance()->SetNetworkDateTime(value);
    }

    Engine::HeadlessRunner runner_;

private:
    TempFolder folder_;
};

// Subscriptions that write one line per raise and end with the object, so a failed test leaves
// no listener behind on the static events.
class EventLog {
public:
    EventLog() = default;
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;
    ~EventLog() {
        for (const std::function<void()>& unsubscribe : unsubscribers_) {
            unsubscribe();
        }
    }

    template <class... Args, class F>
    void Listen(Engine::Event<Args...>& event, F describe) {
        const Engine::EventToken token =
            event.Subscribe([this, describe](Args... args) { lines_.push_back(describe(args...)); });
        unsubscribers_.push_back([&event, token] { event.Unsubscribe(token); });
    }

    const std::vector<std::string>& Lines() const { return lines_; }
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    std::vector<std::function<void()>> unsubscribers_;
};

using LogCapture = TestSupport::LogCapture;

}  // namespace DataTest
