// The account topic of the data store: login and logout, the player's record, experience and
// levels, and the pacing of the account and nickname windows.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "DataManagerFixture.h"
#include "base/Format.h"
#include "core/boot/AppSettings.h"
#include "data/settings/SettingsInfo.h"
#include "data/player/UserInfo.h"
#include "data/player/BaseStatisticsData.h"
#include "services/statistics/StatisticsManager.h"

namespace DataTest {
namespace {

using Ornavel::DataManager;
using Ornavel::UserInfo;
using Ornavel::Network::E_SocialType;

// The defaults describe a new account at level 1 with no social binding and a nickname containing
// "player_", the form the nickname window tests treat as not yet chosen. The id is fixed at 501,
// which the id checks in this topic rely on. Each call builds a new record, so a level or name
// changed by one table case can't reach the next.
std::shared_ptr<UserInfo> MakeUser(std::string nickname = "player_1", int level = 1, int exp = 0,
                                   E_SocialType social = E_SocialType::None) {
    return std::make_shared<UserInfo>(
        501, "DE", std::move(nickname), "al1as", "mail@example.invalid", false,
        std::make_shared<Ornavel::TutorialSettings>(Ornavel::E_TutorialStatus::Completed), "", social, level,
        exp, 2, 0, 0, "organic");
}

// Only the authorization rules are filled in; the other settings keep their default-constructed
// values.
std::shared_ptr<Ornavel::SettingsInfo> MakeSettings(const Ornavel::AuthorizationSettings& authorization) {
    auto settings = std::make_shared<Ornavel::SettingsInfo>();
    settings->AuthorizationSettings = authorization;
    return settings;
}

// `first` is the number of matches before the first showing and `interval` the spacing of the
// repeats. `nicknameAtStart` switches the window on the first app start, while `nicknameMatches`
// is the match threshold of the later nickname window. With the last two omitted, a test concerns
// the authorization window alone.
Ornavel::AuthorizationSettings Authorization(bool enable, int first, int interval,
                                             bool nicknameAtStart = false, int nicknameMatches = 0) {
    return Ornavel::AuthorizationSettings(enable, false, first, interval, {}, nicknameAtStart,
                                          nicknameMatches);
}

class DataManagerAccount : public DataStoreFixture {};

// The window pacing reads the statistics mirror, which the player's record seeds: `matches` won.
class DataManagerWindowPacing : public DataManagerAccount {
protected:
    // The mirror has to be there before a test stores its first record, since that record seeds
    // it; otherwise the pacing would count zero matches. A fatal failure here makes gtest skip the
    // test body, so no pacing result is judged without the mirror.
    void SetUp() override {
        DataManagerAccount::SetUp();
        ASSERT_NE(Ornavel::Services::StatisticsManager::Instance(), nullptr);
    }

    // The other four counters are zero, so the pacing works with `matches` alone. A further call
    // seeds the count again, also with a lower one, which lets a table go from 9 matches back to
    // 5.
    static void SetUser(std::shared_ptr<UserInfo> user, int matches) {
        Store().SetUserInfo(std::move(user),
                            std::make_shared<Ornavel::BaseStatisticsData>(matches, 0, 0, 0, 0));
    }
};

TEST_F(DataManagerAccount, LogoutClearsTheAccountKeysAndLocalCountersAndKeepsEverythingElse) {
    DataManager& store = Store();
    store.LoginUser(Base::Secret("K3Y-old"));
    // Storing the record copies its id 501 into the store, so the id 0 found after logout proves
    // that it was cleared.
    store.SetUserInfo(MakeUser(), nullptr);
    // The values up to the sale end times all differ from their cleared state. A zero read back
    // later can therefore only come from the logout, not from a value that was never set.
    store.SetSpecialProductShowCount(4);
    store.SetLastSpecialProductId(77);
    store.SetIsBattleSeasonStartShowed(true);
    store.AddRateAppShowCount(3);
    store.AddRateAppCloseCount(2);
    store.SetLimitedHardCurrencySale(static_cast<Ornavel::E_HardCurrencyDiscountType>(9));
    store.SetLimitedHardCurrencySaleEndTime(Base::DateTime(2030, 1, 1));
    store.SetBattleSeasonPassSaleEndTime(Base::DateTime(2030, 2, 1));
    // Kept by logout.
    store.SetInviteCode("INV1");
    store.SetNoticeToken(Base::Secret("push-token"));
    store.SetBundleVersion(12);
    store.SetPrevLaunchAppVersion("1.4.2");
    store.DontShowAgainAuthorizationWindow();
    // Each of these two calls raises its own counter from 0 to 1, the value expected after the
    // logout.
    store.ShowedAuthorizationWindow();
    store.ShowedNicknameWindow();
    store.SetLastChanceSpecialProductShownCount(5);
    store.SetLastLastChanceSpecialProductId(88);
    // This key is written past the store, straight into the preferences. It shows that logout
    // clears chosen keys and doesn't wipe the whole storage.
    Preferences().SetInt("stuff_is_new_2", 1);

    EventLog events;
    // The text is built while the event runs, so it tests the order inside Logout as well. Were
    // the event raised before the clearing, the line would read key='K3Y-old' id=501 rate=3.
    events.Listen(DataManager::onUserLogouted, [&store] {
        return Base::Format("logouted key='{0}' id={1} rate={2}", store.UserKey().Reveal(), store.UserId(),
                            store.RateAppShowCount());
    });
    const std::shared_ptr<UserInfo> user = store.UserInfo();
    store.Logout();
    // The listener saw the cleared keys; the records in memory stay until the next start-up.
    EXPECT_EQ(events.Lines(), (std::vector<std::string>{"logouted key='' id=0 rate=0"}));
    EXPECT_EQ(store.UserInfo(), user);

    OpenPreferences();
    // The fallbacks "?" and -1 differ from the cleared values, so a key that is absent fails the
    // check too: logout has to leave an empty text or a zero under each of these keys.
    EXPECT_EQ(Preferences().GetString("user_key", "?"), "");
    EXPECT_EQ(Preferences().GetInt("user_id", -1), 0);
    EXPECT_EQ(Preferences().GetInt("special_product_show_count", -1), 0);
    EXPECT_EQ(Preferences().GetInt("last_special_product_id", -1), 0);
    EXPECT_EQ(Preferences().GetInt("battle_season_start_showed_", -1), 0);
    EXPECT_EQ(Preferences().GetInt("rate_app_show_count", -1), 0);
    EXPECT_EQ(Preferences().GetInt("rate_app_close_count", -1), 0);
    EXPECT_EQ(Preferences().GetInt("limited_hard_currency_sale", -1), 0);
    // Sale end times are stored as 64-bit integers, and 0 stands for no end time.
    EXPECT_EQ(Preferences().GetInt64("limited_hard_currency_sale_end_time", -1), 0);
    EXPECT_EQ(Preferences().GetInt64("battle_season_id__sale_end_time", -1), 0);

    // From here on come the values that must outlive the account: they are read through the store
    // and have to equal what was set before the logout.
    EXPECT_EQ(store.InviteCode(), "INV1");
    EXPECT_EQ(store.NoticeToken().Reveal(), "push-token");
    EXPECT_EQ(store.BundleVersion(), 12);
    EXPECT_EQ(store.PrevLaunchAppVersion(), "1.4.2");
    EXPECT_TRUE(store.IsDontShowAgainAuthorizationWindow());
    EXPECT_EQ(store.AuthorizationWindowShowCount(), 1);
    EXPECT_EQ(store.NicknameWindowShowCount(), 1);
    EXPECT_EQ(store.LastChanceSpecialProductShownCount(), 5);
    EXPECT_EQ(store.LastLastChanceSpecialProductId(), 88);
    EXPECT_EQ(Preferences().GetInt("stuff_is_new_2", -1), 1);

    // The next login brings a new key but doesn't restore the old account's rate-app count of 3.
    // The window count stays at 1, because it isn't part of what logout clears.
    store.LoginUser(Base::Secret("K3Y-new"));
    OpenPreferences();
    EXPECT_EQ(store.UserKey().Reveal(), "K3Y-new");
    EXPECT_EQ(store.RateAppShowCount(), 0);
    EXPECT_EQ(store.AuthorizationWindowShowCount(), 1);
}

TEST_F(DataManagerAccount, NoOperationLogsTheUserKeyOrThePushToken) {
    // The capture starts before the first store call, so lines written by the login are examined
    // as well.
    LogCapture log;
    DataManager& store = Store();
    // Both values begin with "Sekr1t", so one search per log line finds either of them, even if
    // only the first part were printed.
    store.LoginUser(Base::Secret("Sekr1t-K3Y"));
    store.SetNoticeToken(Base::Secret("Sekr1t-T0KEN"));
    // Without a record these operations warn.
    store.ChangeExp(5);
    store.ChangeUserNickname("x");
    store.SetSocialUserId("x");
    store.SetUserInfo(MakeUser(), nullptr);
    store.Logout();

    // With no lines the loop below would pass without having checked anything. The warnings from
    // the calls made without a record supply at least some.
    EXPECT_FALSE(log.Lines().empty());
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find("Sekr1t"), std::string::npos) << line;
    }
}

TEST_F(DataManagerAccount, SetUserInfoStoresBothRecordsCopiesTheIdAndAnnouncesThem) {
    DataManager& store = Store();
    const auto user = MakeUser();
    const auto statistics = std::make_shared<Ornavel::BaseStatisticsData>(3, 2, 1, 40, 50);
    EventLog events;
    // Both comparisons are by pointer: the event must pass on, and the store must hold, the very
    // objects given to SetUserInfo rather than copies. Reading the store inside the listener also
    // proves that everything is stored before the announcement.
    events.Listen(DataManager::onUserInfoChanged, [&store, &user, &statistics](
                                                      std::shared_ptr<UserInfo> u,
                                                      std::shared_ptr<Ornavel::BaseStatisticsData> b) {
        return Base::Format("changed same={0} stored={1} id={2}", u == user && b == statistics,
                            store.UserInfo() == user && store.BaseStatisticsData() == statistics,
                            store.UserId());
    });
    store.SetUserInfo(user, statistics);
    OpenPreferences();
    EXPECT_EQ(store.UserId(), 501);

    // A null record is accepted: the id falls back to 0, the statistics are still stored and the
    // event is still raised. Both flags become False because the listener goes on comparing with
    // the first, non-null record.
    store.SetUserInfo(nullptr, statistics);
    EXPECT_EQ(events.Lines(), (std::vector<std::string>{"changed same=True stored=True id=501",
                                                        "changed same=False stored=False id=0"}));
    EXPECT_EQ(store.UserInfo(), nullptr);
    EXPECT_EQ(store.BaseStatisticsData(), statistics);
}

TEST_F(DataManagerAccount, NicknameAndPlatformIdChangeTheStoredRecord) {
    DataManager& store = Store();
    EventLog events;
    // The announced name is joined with the one in the record at that moment. "Redbeard/Redbeard"
    // therefore means that the record was changed first; the reverse order would give
    // "Redbeard/player_9".
    events.Listen(DataManager::onUserNicknameChenged,
                  [&store](const std::string& name) { return name + "/" + store.UserInfo()->Nickname; });
    // Before start-up stored a record nothing changes and nothing is announced.
    store.ChangeUserNickname("Early");
    EXPECT_TRUE(events.Lines().empty());

    store.SetUserInfo(MakeUser("player_9"), nullptr);
    store.ChangeUserNickname("Redbeard");
    // Setting the social id raises no nickname event, so the log below still holds a single line.
    store.SetSocialUserId("g-123");
    EXPECT_EQ(events.Lines(), (std::vector<std::string>{"Redbeard/Redbeard"}));
    EXPECT_EQ(store.UserInfo()->SocialUserId, "g-123");
}

TEST_F(DataManagerAccount, InviteCodeAndRateAppCounters) {
    DataManager& store = Store();
    store.SetInviteCode("FRIEND42");
    // Applying the code uses it up, leaving an empty text.
    store.ApplyInviteCode();
    EXPECT_EQ(store.InviteCode(), "");

    // The counters take signed steps and add them up: 2 - 1 leaves 1. The show and close counts
    // are kept apart.
    store.AddRateAppShowCount(2);
    store.AddRateAppShowCount(-1);
    store.AddRateAppCloseCount(1);
    OpenPreferences();
    EXPECT_EQ(store.RateAppShowCount(), 1);
    EXPECT_EQ(store.RateAppCloseCount(), 1);
}

// `exp` and `level` are the record before the change and `add` is the argument of ChangeExp.
// `events` is compared in order, so the experience line has to come before the level line.
struct ExpCase {
    int exp;
    int level;
    int add;
    int expectedExp;
    int expectedLevel;
    std::vector<std::string> events;
};

TEST_F(DataManagerAccount, ChangeExpAnnouncesTheExperienceAndOneLevelChange) {
    // The level follows from the new total alone: 7 + 1 = 8 reaches level 2, and 8 - 1 = 7 drops
    // back to level 1. Negative totals count as level 1, and totals from 6942829 upwards as level
    // 220. The event carries the amount asked for, not the amount applied: 7035983 + INT_MAX is
    // held at INT_MAX, yet the line still says 2147483647.
    const std::vector<ExpCase> cases{
        // Several levels at once give one level event.
        {0, 1, 30, 30, 4, {"exp 30", "level 1->4"}},
        {20, 3, 5, 25, 3, {"exp 5"}},
        {0, 1, 0, 0, 1, {"exp 0"}},
        // A total equal to a level's upper bound belongs to the next level.
        {7, 1, 1, 8, 2, {"exp 1", "level 1->2"}},
        {8, 2, -1, 7, 1, {"exp -1", "level 2->1"}},
        {10, 2, -20, -10, 1, {"exp -20", "level 2->1"}},
        // The last row of the table and past its end.
        {6942828, 219, 1, 6942829, 220, {"exp 1", "level 219->220"}},
        {7035982, 220, 1, 7035983, 220, {"exp 1"}},
        {6942829, 220, 10000000, 16942829, 220, {"exp 10000000"}},
        {0, 1, 7035983, 7035983, 220, {"exp 7035983", "level 1->220"}},
        // The sum stays at the end of the int range instead of wrapping to a negative total.
        {7035983, 220, INT_MAX, INT_MAX, 220, {"exp 2147483647"}},
        {-5, 1, INT_MIN, INT_MIN, 1, {"exp -2147483648"}},
        // A server level out of step with the table is corrected by the first local change.
        {0, 5, 0, 0, 1, {"exp 0", "level 5->1"}},
    };
    DataManager& store = Store();
    for (const ExpCase& c : cases) {
        SCOPED_TRACE(Base::Format("exp {0} level {1} add {2}", c.exp, c.level, c.add));
        store.SetUserInfo(MakeUser("player_1", c.level, c.exp), nullptr);
        // The log belongs to one pass of the loop and is created after the record is stored, so it
        // holds only what ChangeExp announces for this case.
        EventLog events;
        events.Listen(DataManager::onUserExpChenged,
                      [](int added) { return Base::Format("exp {0}", added); });
        // The check inside the listener requires the record to hold the new level already when the
        // event is raised, so subscribers may read it from the store.
        events.Listen(DataManager::onUserLevelChenged, [&store](int from, int to) {
            EXPECT_EQ(store.UserInfo()->Level, to);
            return Base::Format("level {0}->{1}", from, to);
        });
        store.ChangeExp(c.add);
        EXPECT_EQ(store.UserInfo()->Exp, c.expectedExp);
        EXPECT_EQ(store.UserInfo()->Level, c.expectedLevel);
        EXPECT_EQ(events.Lines(), c.events);
    }
}

// `shown` is the stored count of earlier showings and `matches` the number the mirror is seeded
// with; together with `rules` they decide the result.
struct AuthorizationCase {
    const char* name;
    Ornavel::AuthorizationSettings rules;
    int shown;
    int matches;
    bool expected;
};

TEST_F(DataManagerWindowPacing, AuthorizationWindowPacing) {
    const auto rules = Authorization(true, 5, 3);
    // With no showing yet, the window is due from 5 matches on. After a showing it is due when the
    // distance from the threshold is a multiple of the interval: 8 - 5 = 3 fits, 9 - 5 = 4
    // doesn't, and 2 - 5 = -3 fits as well. Interval 0 allows only distance 0, so it must not be
    // used as a divisor. INT_MAX - INT_MIN is 4294967295, which needs a type wider than int. A
    // negative show count is neither case and gives false.
    const std::vector<AuthorizationCase> cases{
        {"before the first threshold", rules, 0, 4, false},
        {"first showing", rules, 0, 5, true},
        {"first showing, later", rules, 0, 9, true},
        {"repeat at the threshold", rules, 1, 5, true},
        {"repeat 1 after", rules, 1, 6, false},
        {"repeat 2 after", rules, 1, 7, false},
        {"repeat 3 after", rules, 1, 8, true},
        {"repeat 4 after", rules, 1, 9, false},
        {"repeat 6 after", rules, 2, 11, true},
        {"repeat 9 after", rules, 3, 14, true},
        {"repeat below the threshold", rules, 1, 2, true},
        {"interval 0 at the threshold", Authorization(true, 5, 0), 1, 5, true},
        {"interval 0 after", Authorization(true, 5, 0), 1, 8, false},
        {"interval 0 before", Authorization(true, 5, 0), 1, 2, false},
        {"interval -1", Authorization(true, 5, -1), 1, 7, true},
        {"interval -1 before", Authorization(true, 5, -1), 1, 1, true},
        {"interval -2 even", Authorization(true, 5, -2), 1, 9, true},
        {"interval -2 odd", Authorization(true, 5, -2), 1, 8, false},
        {"difference beyond int", Authorization(true, INT_MIN, -1), 1, INT_MAX, true},
        {"difference beyond int, zero interval", Authorization(true, INT_MIN, 0), 1, INT_MAX, false},
        {"negative show count", rules, -1, 8, false},
        {"switched off", Authorization(false, 5, 3), 0, 5, false},
    };
    DataManager& store = Store();
    for (const AuthorizationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // User, settings and show count are all overwritten for each case, so the order of the
        // rows doesn't matter.
        SetUser(MakeUser(), c.matches);
        store.SetSettingsInfo(MakeSettings(c.rules));
        // The count is set directly because ShowedAuthorizationWindow adds one at a time and
        // couldn't produce the row with -1.
        store.SetAuthorizationWindowShowCount(c.shown);
        EXPECT_EQ(store.NeedShowAuthorizationWindow(), c.expected);
    }
}

TEST_F(DataManagerWindowPacing, AuthorizationWindowIsNeverShownToABoundOrRefusingAccount) {
    DataManager& store = Store();
    store.SetSettingsInfo(MakeSettings(Authorization(true, 5, 3)));
    EXPECT_FALSE(store.NeedShowAuthorizationWindow()) << "no user record";

    // Five matches would make the window due; the unbound account below gets true with the same
    // count, so the social binding alone decides here.
    SetUser(MakeUser("player_1", 1, 0, E_SocialType::PlatformGameServices), 5);
    EXPECT_FALSE(store.NeedShowAuthorizationWindow());

    SetUser(MakeUser(), 5);
    EXPECT_TRUE(store.NeedShowAuthorizationWindow());
    store.ShowedAuthorizationWindow();
    EXPECT_EQ(store.AuthorizationWindowShowCount(), 1);
    // After one showing, 5 matches are at distance 0 and the pacing would allow the window again.
    // The false that follows comes from the refusal.
    store.DontShowAgainAuthorizationWindow();
    EXPECT_FALSE(store.NeedShowAuthorizationWindow());
    // Eight matches are the next regular repeat, 5 + 3. The refusal outlasts both that and a newly
    // stored record.
    SetUser(MakeUser(), 8);
    EXPECT_FALSE(store.NeedShowAuthorizationWindow());

    SetUser(MakeUser(), 5);
    store.SetSettingsInfo(nullptr);
    EXPECT_FALSE(store.NeedShowAuthorizationWindow()) << "no server settings";
}

// Until the mirror is in place (outside the scene Main) the pacing counts no ended match.
TEST_F(DataManagerAccount, WithoutAMirrorThePacingCountsNoMatches) {
    // This test runs on the plain fixture on purpose: the pacing fixture differs by its call to
    // Instance(), and the mirror has to be absent here.
    ASSERT_EQ(Ornavel::Services::StatisticsManager::Existing(), nullptr);
    DataManager& store = Store();
    store.SetSettingsInfo(MakeSettings(Authorization(true, 5, 3, false, 3)));
    // Nine wins exceed both thresholds, 5 and 3. Two false results therefore show that the pacing
    // doesn't fall back on the statistics held by the store.
    store.SetUserInfo(MakeUser(), std::make_shared<Ornavel::BaseStatisticsData>(9, 0, 0, 0, 0));
    EXPECT_FALSE(store.NeedShowAuthorizationWindow());
    EXPECT_FALSE(store.NeedShowNicknameWindow());
    // With both thresholds at 0, a count of 0 already reaches them, so a missing mirror means zero
    // matches and not a general refusal.
    store.SetSettingsInfo(MakeSettings(Authorization(true, 0, 3, false, 0)));
    EXPECT_TRUE(store.NeedShowAuthorizationWindow());
    EXPECT_TRUE(store.NeedShowNicknameWindow());
}

struct NicknameCase {
    const char* name;
    int appStarts;
    bool atStartEnabled;
    std::string nickname;
    bool expected;
};

TEST_F(DataManagerAccount, StartNicknameWindowOnlyOnTheFirstStartForADefaultName) {
    // A name counts as default when it contains "player_" anywhere, in exactly this case:
    // "x_player_7" does, "Player_1234" doesn't. Start counts 0 and 1 both pass as the first start,
    // 2 no longer does.
    const std::vector<NicknameCase> cases{
        {"first start, default name", 1, true, "player_1234", true},
        {"never counted start", 0, true, "player_1234", true},
        {"default name after other characters", 1, true, "x_player_7", true},
        {"second start", 2, true, "player_1234", false},
        {"switched off", 1, false, "player_1234", false},
        {"chosen name", 1, true, "Redbeard", false},
        {"case matters", 1, true, "Player_1234", false},
    };
    DataManager& store = Store();
    for (const NicknameCase& c : cases) {
        SCOPED_TRACE(c.name);
        Ornavel::Core::AppSettings::SetAppStartCount(c.appStarts);
        store.SetSettingsInfo(MakeSettings(Authorization(true, 0, 0, c.atStartEnabled)));
        // No statistics are passed, as the window at start doesn't depend on matches played.
        store.SetUserInfo(MakeUser(c.nickname), nullptr);
        EXPECT_EQ(store.NeedShowAtStartNicknameWindow(), c.expected);
    }
}

TEST_F(DataManagerWindowPacing, NicknameWindowIsShownAtMostOncePerInstallation) {
    DataManager& store = Store();
    Ornavel::Core::AppSettings::SetAppStartCount(1);
    // The window at start is enabled and the later one is due from 3 matches, so both can be
    // tested on the same record.
    store.SetSettingsInfo(MakeSettings(Authorization(true, 0, 0, true, 3)));
    EXPECT_FALSE(store.NeedShowAtStartNicknameWindow()) << "no user record";
    EXPECT_FALSE(store.NeedShowNicknameWindow()) << "no user record";

    SetUser(MakeUser("player_55"), 2);
    EXPECT_FALSE(store.NeedShowNicknameWindow());
    // At exactly 3 matches the later window becomes due, and the one at start is due as well.
    SetUser(MakeUser("player_55"), 3);
    EXPECT_TRUE(store.NeedShowNicknameWindow());
    EXPECT_TRUE(store.NeedShowAtStartNicknameWindow());

    // Both windows share one show count, so a single showing ends both. Thirty matches change
    // nothing, as this window has no repeat interval.
    store.ShowedNicknameWindow();
    SetUser(MakeUser("player_55"), 30);
    EXPECT_FALSE(store.NeedShowAtStartNicknameWindow());
    EXPECT_FALSE(store.NeedShowNicknameWindow());

    // Resetting the count removes the earlier showing as a reason, so the chosen name alone
    // explains the false result at 30 matches.
    store.SetNicknameWindowShowCount(0);
    SetUser(MakeUser("Redbeard"), 30);
    EXPECT_FALSE(store.NeedShowNicknameWindow());
}

}  // namespace
}  // namespace DataTest
