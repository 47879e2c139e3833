// The application data of the data store: the settings slot, the staleness of content and data,
// the rating cache on the server clock, and the store's change events.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DataManagerFixture.h"
#include "data/settings/SettingsInfo.h"
#include "engine/loop/Application.h"

namespace DataTest {
namespace {

using Base::DateTime;
using Base::DateTimeKind;
using Ornavel::DataManager;

// The content version is the only field set, because NeedUpdateBundle is tested here against that
// server value and the versions kept by the store.
std::shared_ptr<Ornavel::SettingsInfo> SettingsWithBundleVersion(int bundleVersion) {
    auto settings = std::make_shared<Ornavel::SettingsInfo>();
    settings->BundleVersion = bundleVersion;
    return settings;
}

class DataManagerApplication : public DataStoreFixture {};

// The two integers are content versions, the server's and the one last stored. The two texts are
// application versions, from the previous launch and from the running program.
struct BundleCase {
    const char* name;
    int serverVersion;
    int storedVersion;
    std::string previousAppVersion;
    std::string runningAppVersion;
    bool expected;
};

TEST_F(DataManagerApplication, NeedUpdateBundleWhenContentVersionOrApplicationChanged) {
    const std::vector<BundleCase> cases{
        {"same content, same application", 7, 7, "1.4.2", "1.4.2", false},
        {"first launch", 7, 7, "", "1.4.2", true},
        {"new content version", 8, 7, "1.4.2", "1.4.2", true},
        {"older content version", 6, 7, "1.4.2", "1.4.2", true},
        {"application updated", 7, 7, "1.4.1", "1.4.2", true},
        {"versions compared as texts", 7, 7, "1.4.2.0", "1.4.2", true},
        {"case matters", 7, 7, "1.4.2-RC", "1.4.2-rc", true},
    };
    DataManager& store = Store();
    for (const BundleCase& c : cases) {
        SCOPED_TRACE(c.name);
        store.SetSettingsInfo(SettingsWithBundleVersion(c.serverVersion));
        store.SetBundleVersion(c.storedVersion);
        store.SetPrevLaunchAppVersion(c.previousAppVersion);
        // The running version belongs to the engine, not to the store, so it has to be set anew
        // for each case.
        Engine::Application::SetVersion(c.runningAppVersion);
        EXPECT_EQ(store.NeedUpdateBundle(), c.expected);
    }
}

TEST_F(DataManagerApplication, BundlesLoadOnceAfterInstallAndOnceAfterAnUpdate) {
    DataManager& store = Store();
    Engine::Application::SetVersion("2.0.0");
    EXPECT_TRUE(store.NeedUpdateBundle()) << "no server settings yet";

    // Version 0 equals what the store holds before any content was loaded, so the empty previous
    // application version is the only reason left for an update.
    const auto settings = SettingsWithBundleVersion(0);
    store.SetSettingsInfo(settings);
    EXPECT_EQ(store.SettingsInfo(), settings);
    EXPECT_TRUE(store.NeedUpdateBundle()) << "first launch, even though the versions agree";

    // Asking NeedUpdateBundle records nothing; it stays true until both versions are stored.
    // Storing only the content version would leave the first launch pending and load the bundles
    // again.
    store.SetBundleVersion(settings->BundleVersion);
    store.SetPrevLaunchAppVersion(Engine::Application::Version());
    OpenPreferences();
    EXPECT_FALSE(store.NeedUpdateBundle());

    Engine::Application::SetVersion("2.0.1");
    EXPECT_TRUE(store.NeedUpdateBundle());
    // The content version is still 0 on both sides, so storing the application version is enough
    // to settle this update.
    store.SetPrevLaunchAppVersion(Engine::Application::Version());
    EXPECT_FALSE(store.NeedUpdateBundle());
}

TEST_F(DataManagerApplication, RatingsAreReusedForThirtySecondsOfServerTime) {
    DataManager& store = Store();
    const DateTime fetched(2024, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    // The server time is set before the rows are stored, because storing them stamps the store
    // with that time.
    SetServerNow(fetched);
    EXPECT_TRUE(store.NeedUpdateWorldUserPlaces()) << "never fetched";

    // Three null pointers will do, since the test looks only at the number of rows and at the time
    // stamp.
    store.SetWorldUserPlaces(std::vector<std::shared_ptr<Ornavel::UserPlace>>(3));
    EXPECT_EQ(store.LastUpdateWorldUserPlacesDateTime(), fetched);
    EXPECT_EQ(store.WorldUserPlaces().size(), 3u);
    EXPECT_FALSE(store.NeedUpdateWorldUserPlaces());

    // The limit itself still counts as fresh: at 30.000 seconds the rows are reused, at 30.001
    // they are stale.
    SetServerNow(fetched.AddSeconds(30));
    EXPECT_FALSE(store.NeedUpdateWorldUserPlaces());
    SetServerNow(fetched.AddMilliseconds(30001));
    EXPECT_TRUE(store.NeedUpdateWorldUserPlaces());

    // Storing the rows around the player restarts the period as well.
    store.SetMyRatingPlaces(std::vector<std::shared_ptr<Ornavel::UserPlace>>(2));
    EXPECT_EQ(store.MyRatingPlaces().size(), 2u);
    // The two lists share one time stamp but not their rows: storing the player's two leaves the
    // three world rows in place.
    EXPECT_EQ(store.WorldUserPlaces().size(), 3u);
    EXPECT_FALSE(store.NeedUpdateWorldUserPlaces());
    // The period restarted at 30.001 seconds, so 61 seconds is 30.999 later and past the limit
    // again.
    SetServerNow(fetched.AddSeconds(61));
    EXPECT_TRUE(store.NeedUpdateWorldUserPlaces());
}

TEST_F(DataManagerApplication, RatingPeriodRunsOnTheServerClockNotTheDevice) {
    DataManager& store = Store();
    const DateTime fetched(2024, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    SetServerNow(fetched);
    // An empty result counts as a fetch too, otherwise a rating without rows would be requested
    // again each time.
    store.SetWorldUserPlaces({});
    // Frames advance the server clock by their unscaled time.
    runner_.RunSeconds(29.0f);
    EXPECT_FALSE(store.NeedUpdateWorldUserPlaces());
    // The frames now add up to about 31 seconds, against 29 before. A second of margin on either
    // side of the limit keeps the rounding of frame times from deciding the result.
    runner_.RunSeconds(2.0f);
    EXPECT_TRUE(store.NeedUpdateWorldUserPlaces());
}

struct DataCase {
    const char* name;
    DateTime questDayEnd;
    DateTime now;
    bool expected;
};

TEST_F(DataManagerApplication, NeedUpdateDataOnceTheQuestDayIsOver) {
    const DateTime end(2024, 6, 2, 0, 0, 0, 0, DateTimeKind::Utc);
    // The quest day is over only strictly after its end: false at the instant itself, true one
    // millisecond later. A default DateTime means that no quest day is held; it must not be taken
    // for an end long past, or a store without quests would ask for new data forever.
    const std::vector<DataCase> cases{
        {"no quests stored, no season held", DateTime(), DateTime(2030, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc),
         false},
        {"during the quest day", end, end.AddSeconds(-1), false},
        {"at the end instant", end, end, false},
        {"after the end", end, end.AddMilliseconds(1), true},
        {"a day later", end, end.AddDays(1), true},
    };
    DataManager& store = Store();
    for (const DataCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The end date is written through the test's access helper, so no quests have to be built
        // for a case.
        StoreAccess::SetDailyQuestEndDate(store, c.questDayEnd);
        SetServerNow(c.now);
        EXPECT_EQ(store.CheckEndedDailyQuest(), c.expected);
        // NeedUpdateData has to agree with the quest check in each case, as no season is held that
        // could ask for an update by itself.
        EXPECT_EQ(store.NeedUpdateData(), c.expected);
    }
    // These two checks confirm that neither season contributed to the results above.
    EXPECT_FALSE(store.CheckEndedSeason());
    EXPECT_FALSE(store.CheckEndedBattleSeason());
}

// The events are the store's API: other areas subscribe to them by these exact names,
// misspellings included.
TEST(DataManagerEvents, TheStoreDeclaresItsSeventyFourChangeEvents) {
    using D = DataManager;
    // The events have different signatures, so they are collected by address as untyped pointers.
    // A set drops duplicates: one event listed twice would leave 73 entries and fail the count. A
    // renamed or removed event already stops the build, because its address is taken by name.
    const std::set<const void*> events{
        &D::onUserLogouted,
        &D::onUserInfoChanged,
        &D::onUserNicknameChenged,
        &D::onRateAppRewardCollected,
        &D::onUserExpChenged,
        &D::onUserLevelChenged,
        &D::onGiftCollected,
        &D::onReceivedItemApplied,
        &D::onStuffsInited,
        &D::onStuffChanged,
        &D::onStuffBuy,
        &D::onStuffSales,
        &D::onStuffUsed,
        &D::onNewStuffSelcted,
        &D::onBoostUsed,
        &D::onChestChanged,
        &D::onChestOpened,
        &D::onNewChestSelcted,
        &D::onCurrentShipChanged,
        &D::onSelectShipChanged,
        &D::onShipCreated,
        &D::onShipUpgraded,
        &D::onSkinApplied,
        &D::onSkinSelled,
        &D::onNewSkinAdded,
        &D::onNewSkinSelcted,
        &D::onEmotionsInited,
        &D::onFramesInited,
        &D::onShellsInited,
        &D::onLocationsInited,
        &D::onCurrEmotionChanged,
        &D::onCurrFrameChanged,
        &D::onCurrShellChanged,
        &D::onCurrLocationChanged,
        &D::onNewEmotionAdded,
        &D::onNewFrameAdded,
        &D::onNewShellAdded,
        &D::onNewLocationAdded,
        &D::onNewEmotionSelcted,
        &D::onNewFrameSelcted,
        &D::onNewShellSelected,
        &D::onNewLocationSelected,
        &D::onProductBuy,
        &D::onPiggyBankChanged,
        &D::onPiggyBankProgressChanged,
        &D::onPiggyBankPurchased,
        &D::onHolidayEventRewardCollected,
        &D::onSeasonChenged,
        &D::onSeasonInfoChenged,
        &D::onSeasonRewardCollected,
        &D::onMatchCreated,
        &D::onMatchEnded,
        &D::onMatchCanceled,
        &D::onBattleSeasonChenged,
        &D::onBattlePointsAdded,
        &D::onPremiumActivated,
        &D::onBattleSeasonFinishShowed,
        &D::onBattleSeasonRewardCollected,
        &D::onBattleSeasonLastChanceBuy,
        &D::onBattleEventRegistered,
        &D::onBattleEventRewardCollected,
        &D::onBattleEventAttackMaked,
        &D::onBattleEventPointsAdded,
        &D::onBattleEventAttackBuyed,
        &D::onDailyQuestsSet,
        &D::onDailyQuestChanged,
        &D::onDailyQuestProgressChanged,
        &D::onDailyQuestCompleted,
        &D::onDailyQuestRewardCollected,
        &D::onAchievementsSetted,
        &D::onAchievementProgressChanged,
        &D::onAchievementTaskCompleted,
        &D::onAchievementRewardCollected,
        &D::onDailyWinRewardCollected,
    };
    // A new event in the store needs its address in the list above and this number raised by one.
    EXPECT_EQ(events.size(), 74u);
}

}  // namespace
}  // namespace DataTest
