/*
 * Starts the menu scene's controller against a fake game server and checks which paths it reads
 * and in what order, which windows a refusal or a system message opens, and which scene the player
 * ends in. Set-up prepares settings that prompt nothing; a test edits that JSON or the data store
 * first and starts the controller afterwards, because the start acts on both. RunStart serves the
 * settings and steps until the menu has its input back, while tests that expect a window or
 * another scene start the controller themselves and wait for that. The data store and two static
 * flags are shared by the process, so set-up and tear-down both reset them.
 */
#include "menu/shell/MenuController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/boot/AppSettings.h"
#include "data/quests/DailyWin.h"
#include "data/store/Gift.h"
#include "data/events/HolidayEvent.h"
#include "data/player/UserInfo.h"
#include "engine/loop/Application.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/GraphicRaycaster.h"
#include "engine/ui/text/Text.h"
#include "data/match/Match.h"
#include "menu/MenuFixture.h"
#include "menu/battleseason/BattleSeasonPage.h"
#include "menu/economy/quests/DailyQuestsPage.h"
#include "menu/economy/inventory/InventoryPage.h"
#include "menu/economy/ships/ShipPage.h"
#include "menu/economy/store/StorePage.h"
#include "menu/home/HomePage.h"
#include "network/response/Season.h"
#include "services/OfferwallManager.h"
#include "data/player/TutorialSettings.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/LoadingWindow.h"
#include "ui/dialogs/MessageWindow.h"
#include "windows/rewards/RewardWindow.h"

namespace MenuTest {
namespace {

using Ornavel::DataManager;
using Ornavel::Menu::MenuController;
using Ornavel::UI::Window::ErrorWindow;
using Ornavel::UI::Window::MessageWindow;
using Ornavel::UI::Window::RewardWindow;
using TestSupport::FakeReply;
using Paths = std::vector<std::string>;

// One "key ~ text" pair per line, appended to the menu's own texts in SetUp. The tests compare
// what a window shows with these words, so a text changed here has to be changed in the assertions
// too.
constexpr const char* kControllerTexts =
    "window_system_msg_title ~ Notice\n"
    "window_offerwall_attention ~ Nothing came from the offers yet\n"
    "window_reward_title ~ Reward\n"
    "window_reward_gift_type_1 ~ A gift from the team\n"
    "window_reward_gift_type_2 ~ A gift from the offers\n";

// A refusal of the read itself, which the network layer leaves to the caller (unlike a server
// error, which it repeats behind its own window).
constexpr int kRefused = 301;

// A whole JSON array, brackets included, because it is spliced into a gifts reply as the value of
// received_items.
constexpr const char* kItems = R"([{"type":1,"type_id":1,"count":100}])";

// Runs a read to its end, then marks it done.
Engine::Routine RunToEnd(Engine::Routine read, std::shared_ptr<bool> done) {
    // The routine lives in this coroutine's own frame as a by-value parameter, so the caller can
    // move its handle in and forget it. The flag is set only after the await returns, so it stays
    // false while the read is held up by a window.
    co_await std::move(read);
    *done = true;
}

// The scene's controller against the fake game server: settings that open no prompt of their
// own, the season fixture, no gifts; each test enables the controller once its data is set.
class MenuControllerTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // A fatal failure inside the base set-up returns only from that function, so it has to be
        // looked for here before anything is built on top of it.
        if (HasFatalFailure()) {
            return;
        }
        SetTexts(std::string(kMenuTexts) + kControllerTexts);
        Engine::Resources::RegisterAudioClip("Music/Menu", 60.0f);
        Engine::Resources::RegisterAudioClip("Music/Other", 60.0f);
        // The installed version, the server's app_android_version and the version of the previous
        // launch are all 1.4.2, so the start finds nothing outdated. The minimum-version test
        // raises only the server's side.
        Engine::Application::SetVersion("1.4.2");
        MenuController::IsSystemMessageShowed = false;
        MenuInterface::isFirstStart = true;
        // Kept as parsed JSON and not served yet: a test can still change single fields, and the
        // reply is made from the result when the controller starts.
        settings_ = nlohmann::json::parse(ResponseFixture("SettingsInfoBody")).at("data");
        settings_["app_android_version"] = "1.4.2";
        settings_["system_message"] = "";
        // A threshold far above the test player's matches keeps the piggy bank read from being
        // due; a case that wants the read puts 0 here.
        settings_["piggy_bank_min_matches"] = 1000000;
        settings_["rate_app_settings"]["enable"] = false;
        settings_["authorization_settings"]["enable"] = false;
        settings_["authorization_settings"]["cond_first_show_nicknamewindow_matches"] = 1000000;
        settings_["battle_event_settings"]["enable"] = false;
        // Taken from the same settings the server will send, so the stored and the served bundle
        // versions match whatever number the fixture holds.
        Data().SetBundleVersion(settings_["bundle_version"].get<int>());
        Data().SetPrevLaunchAppVersion("1.4.2");
        server_.SetReply("season/current", FakeReply::Ok(Fixture("SeasonBody")));
        // The gifts are read even when nothing else is due, so the path needs an answer; an empty
        // list lets the entry run on to the open menu.
        server_.SetReply("user/gifts", FakeReply::Ok(R"({"gifts":[]})"));
    }

    // The data store is one instance for the process: the settings the controller read (no
    // piggy bank below a million matches) and a holiday reward a case left unread (the
    // unfinished tutorial reads none) would reach later tests.
    void TearDown() override {
        Data().SetSettingsInfo(nullptr);
        Data().SetDailyWin(nullptr);
        Data().SetDailyWinReward({});
        Data().SetHolidayEventReward({});
        Data().SetHolidayEvent(nullptr);
        // Comes after the event is cleared, so that the discount is worked out without it.
        Data().UpdateHardCurrencyDiscount();
        // Gifts leave the store by being collected, and that is done only when some are held.
        if (Data().Gifts().has_value()) {
            Data().CollectGifts();
        }
        Data().SetPiggyBank(nullptr);
        MenuController::IsSystemMessageShowed = false;
        MenuInterface::isFirstStart = true;
        MenuFixture::TearDown();
    }

    static DataManager& Data() { return *DataManager::Instance(); }
    // A fixture is a whole response with its envelope, whereas FakeReply::Ok is given the inner
    // body, so only the data object is cut out and turned back into text.
    static std::string Fixture(const std::string& name) {
        return nlohmann::json::parse(ResponseFixture(name)).at("data").dump();
    }
    // The game server's paths the menu read, without the analytics reports.
    std::vector<std::string> Reads() const {
        std::vector<std::string> reads;
        for (const std::string& path : Paths()) {
            // rfind with position 0 can match only at the start, which makes it a prefix test:
            // "analytics/x" is dropped, "user/gifts" is kept. The order of the remaining paths is
            // untouched, so tests can compare it.
            if (path.rfind("analytics/", 0) != 0) {
                reads.push_back(path);
            }
        }
        return reads;
    }
    // Touch is judged by the canvas raycaster, which the menu switches off during its entry. The
    // menu scene has to be loaded, with its Canvas object in place, before this is called.
    static bool InputOn() {
        return Engine::GameObject::Find("Canvas")->GetComponent<Engine::GraphicRaycaster>()->IsEnabled();
    }
    // Asks for a current page, no entry in progress and touch switched on, all at once, so that
    // RunStart does not return in the middle of an entry.
    static bool MenuOpen() { return Menu()->CurrPage() != nullptr && !Menu()->IsShowingMenu() && InputOn(); }
    static Ornavel::Core::E_SceneBuildIndex Scene() {
        return Ornavel::Core::SceneController::Instance()->CurrSceneBuildIndex();
    }

    // Serves the settings, enables the controller and runs until the menu has its input back.
    void RunStart() {
        // The settings become text at this point: edits made to settings_ before RunStart are in
        // the reply, later ones are not.
        server_.SetReply("settings/info", FakeReply::Ok(settings_.dump()));
        StartMenuController();
        ASSERT_TRUE(RunUntil([] { return MenuOpen(); })) << "the menu did not open";
        // Settling past the opening gives a surplus read the chance to turn up, so a test that
        // compares the whole list of paths also notices one too many.
        Settle();
    }

    // Replaces the settings object of the user already in the store. It has to be called before
    // the start, because the status decides whether anything is read after the season.
    static void SetTutorial(Ornavel::E_TutorialStatus status) {
        Data().UserInfo()->TutorialSettings = std::make_shared<Ornavel::TutorialSettings>(status);
    }

    // The settings body as this test wants it. Nothing is served from it until dump() turns it
    // into a reply.
    nlohmann::json settings_;
};

// One start of the menu: how far the tutorial is, which optional rewards are waiting in the store,
// and what the controller must read as a result.
struct StartCase {
    const char* name;
    Ornavel::E_TutorialStatus tutorial;
    bool dailyWinDue;
    bool holidayDue;
    bool piggyBankDue;
    // Compared as a whole and in order, so an extra, a missing or a swapped read fails the case.
    Paths paths;
};

class MenuControllerStartTest : public MenuControllerTest, public ::testing::WithParamInterface<StartCase> {};

// Replies are set for all three optional reads in each case, due or not, so a read that should not
// have happened shows up in the path list and does not end in an unanswered request.
TEST_P(MenuControllerStartTest, ReadsWhatIsDueInOrderThenOpensTheMenu) {
    const StartCase& c = GetParam();
    SetTutorial(c.tutorial);
    // The only step carries a 3. The day's count stored below is 3 when the reward is to be due
    // and 1 when it is not.
    auto step =
        std::make_shared<Ornavel::DailyWinType>(1, 3, std::vector<std::shared_ptr<Ornavel::ReceivedItem>>{});
    Data().SetDailyWin(std::make_shared<Ornavel::DailyWin>(c.dailyWinDue ? 3 : 1, 0,
                                                           Ornavel::DailyWin::DailyWinTypes{step}));
    // Began yesterday and ends in three days by the real clock, so it is running whenever the test
    // is run. The 44 is the id that the reward request has to carry.
    if (c.holidayDue) {
        Data().SetHolidayEvent(std::make_shared<Ornavel::HolidayEvent>(
            44, Base::DateTime::UtcNow().AddDays(-1), Base::DateTime::UtcNow().AddDays(3),
            Ornavel::DataExtensions::ToReceivedItems({Ornavel::Network::Response::ReceivedItem{1, 1, 50}}),
            false, Ornavel::HolidayEvent::SwapProductMap{}, std::vector<int>{}, 1.0f,
            Ornavel::E_HardCurrencyDiscountType::NoDiscount, false));
    }
    Data().SetPiggyBank(nullptr);
    // The store holds no bank in either case; a minimum of 0 matches is what makes the controller
    // ask the server for one.
    if (c.piggyBankDue) {
        settings_["piggy_bank_min_matches"] = 0;
    }
    server_.SetReply("user/daily_wons/reward", FakeReply::Ok(R"({"received_items":[]})"));
    server_.SetReply("user/holiday_event/reward", FakeReply::Ok(R"({"received_items":[]})"));
    // This refusal opens no window, as the test of the optional reads shows, so the entry goes on
    // to the open menu. Another code would hold it up until somebody closed the window.
    server_.SetReply("user/piggy_bank/current", FakeReply::Refusal(687, "no bank"));
    // Taken before the start because the check is on the increase by one and not on a total.
    const int starts = Ornavel::Core::AppSettings::MenuStartCount();
    // A skipped tutorial counts as a finished one: the holiday case runs with Skipped and still
    // expects the entry to go on past the season.
    const bool completed = c.tutorial == Ornavel::E_TutorialStatus::Completed ||
                           c.tutorial == Ornavel::E_TutorialStatus::Skipped;

    RunStart();
    EXPECT_EQ(Reads(), c.paths);
    if (c.holidayDue) {
        const auto requests = server_.RequestsTo("user/holiday_event/reward");
        // The unfinished tutorial has a holiday due as well but must not read its reward, which
        // the path list has already checked, so the query is looked at only for a full entry.
        if (completed) {
            ASSERT_EQ(requests.size(), 1u);
            const std::pair<std::string, std::string> id("holiday_event_id", "44");
            const auto& query = requests[0].query;
            // Searched for and not compared with the whole query, so other parameters may stand
            // beside the event's id.
            EXPECT_NE(std::find(query.begin(), query.end(), id), query.end());
        }
    }
    EXPECT_EQ(Ornavel::Core::AppSettings::MenuStartCount(), starts + 1);
    EXPECT_TRUE(Ornavel::Core::AudioManager::Instance()->IsPlayMusic());
    EXPECT_EQ(MenuInterface::isFirstStart, !completed)
        << "only the full entry (after the tutorial) counts as the first entry";
    EXPECT_EQ(Scene(), Ornavel::Core::E_SceneBuildIndex::Menu);
}

// EverythingDue fixes the order of a full entry: settings, season, gifts, daily win, holiday,
// piggy bank. TutorialUnfinished has the same three rewards due and must still stop after the
// season.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuControllerStartTest,
    ::testing::Values(StartCase{"NothingDue",
                                Ornavel::E_TutorialStatus::Completed,
                                false,
                                false,
                                false,
                                {"settings/info", "season/current", "user/gifts"}},
                      StartCase{"EverythingDue",
                                Ornavel::E_TutorialStatus::Completed,
                                true,
                                true,
                                true,
                                {"settings/info", "season/current", "user/gifts", "user/daily_wons/reward",
                                 "user/holiday_event/reward", "user/piggy_bank/current"}},
                      StartCase{
                          "HolidayWithoutDailyWin",
                          Ornavel::E_TutorialStatus::Skipped,
                          false,
                          true,
                          false,
                          {"settings/info", "season/current", "user/gifts", "user/holiday_event/reward"}},
                      StartCase{"TutorialUnfinished",
                                Ornavel::E_TutorialStatus::InProcess,
                                true,
                                true,
                                true,
                                {"settings/info", "season/current"}}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST_F(MenuControllerTest, MusicAlreadyPlayingIsNotRestarted) {
    // A clip other than the menu's own: if it is still the one playing after the start, the
    // controller has left the music alone.
    Ornavel::Core::AudioManager::Instance()->PlayMusic("Music/Other", true, 0.0f);
    RunStart();
    // Either form of the name is accepted, the bare clip name or its resource path.
    EXPECT_TRUE(Ornavel::Core::AudioManager::Instance()->IsPlayMusic("Other") ||
                Ornavel::Core::AudioManager::Instance()->IsPlayMusic("Music/Other"));
}

TEST_F(MenuControllerTest, ARequiredReadThatFailsShowsTheCountDownWindowThenAsksAgain) {
    // The order matters: the turn of the settings opens the menu, and the turn of the season needs
    // it open, because it starts only the season routine on the running controller.
    for (const char* path : {"settings/info", "season/current"}) {
        SCOPED_TRACE(path);
        MenuController::IsSystemMessageShowed = false;
        // The queued refusal serves one request. The repeat after the press gets the standing
        // reply of the path and succeeds.
        server_.QueueReply(path, FakeReply::Refusal(kRefused, "refused"));
        if (std::string(path) == "season/current") {
            // The first case's menu is open already: a fresh run is the controller's own routine.
            server_.Loopback().ClearRequests();
            // With the earlier requests cleared, the counts of 1 before the press and 2 after it
            // hold for the season as they did for the settings.
            MenuControllerOf()->StartRoutine(MenuControllerOf()->ReceivingSeasonCurrent());
        } else {
            server_.SetReply("settings/info", FakeReply::Ok(settings_.dump()));
            StartMenuController();
        }
        ASSERT_TRUE(RunUntil([] { return OpenWindow<ErrorWindow>() != nullptr; }));
        ErrorWindow* error = OpenWindow<ErrorWindow>();
        EXPECT_FALSE(error->OkButton()->IsInteractable()) << "the repeat is locked at first";
        // The button unlocks by itself as frames run. The window stays open all that time, so the
        // captured pointer remains usable until the click.
        ASSERT_TRUE(RunUntil([error] { return error->OkButton()->IsInteractable(); }));
        EXPECT_EQ(server_.RequestsTo(path).size(), 1u) << "nothing is sent while it waits";
        error->OkButton()->Click();
        ASSERT_TRUE(RunUntil([path, this] { return server_.RequestsTo(path).size() == 2u; }));
        // In the season's turn the menu was open from the start, so waiting for it there would
        // prove nothing.
        if (std::string(path) == "settings/info") {
            ASSERT_TRUE(RunUntil([] { return MenuOpen(); }));
            Settle();
        }
        Settle();
        EXPECT_EQ(OpenWindow<ErrorWindow>(), nullptr);
    }
}

TEST_F(MenuControllerTest, AnOptionalReadThatFailsIsShownOnceAndSkipped) {
    struct Case {
        const char* path;
        FakeReply reply;
        // Whether the outcome is shown in an error window, which the read then waits on.
        bool window;
        // Whether that window's button is locked when it opens; of the cases below only the piggy
        // bank's general refusal starts that way.
        bool locked;
    };
    SetTutorial(Ornavel::E_TutorialStatus::Completed);
    RunStart();
    // The piggy bank has three outcomes: a general refusal with a locked window, refusal 687
    // without a window, and a successful reply whose bank is already bought, which must not be
    // stored either.
    const std::vector<Case> cases = {
        {"user/gifts", FakeReply::Refusal(kRefused, "refused"), true, false},
        {"user/daily_wons/reward", FakeReply::Refusal(kRefused, "refused"), true, false},
        {"user/holiday_event/reward", FakeReply::Refusal(kRefused, "refused"), true, false},
        {"user/piggy_bank/current", FakeReply::Refusal(kRefused, "refused"), true, true},
        {"user/piggy_bank/current", FakeReply::Refusal(687, "no bank"), false, false},
        {"user/piggy_bank/current",
         FakeReply::Ok(R"({"piggy_bank":{"id":3,"type_id":1,"date_start":"2000-01-01T00:00:00Z",)"
                       R"("date_end":"2099-01-01T00:00:00Z","current_value":10,"is_buy":true}})"),
         false, false},
    };
    // The start has already read the gifts. Collecting them leaves the store without a value, so
    // the later check speaks for the read under test and not for the start.
    Data().CollectGifts();
    server_.Loopback().ClearRequests();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.path << " " << c.reply.code);
        server_.SetReply(c.path, c.reply);
        MenuController* controller = MenuControllerOf();
        // Shared with the routine, which may still be running and write to the flag if an
        // assertion ends the test early.
        const auto done = std::make_shared<bool>(false);
        const std::string path = c.path;
        // Each read is run on its own through the controller's routine, so no case depends on
        // another being due. The holiday read takes the id as an argument and needs no event in
        // the store.
        Engine::Routine read = path == "user/gifts"               ? controller->ReceivingGetUserGifts()
                               : path == "user/daily_wons/reward" ? controller->ReceivingDailyWinsReward()
                               : path == "user/holiday_event/reward"
                                   ? controller->ReceivingHolidayEventReward(44)
                                   : controller->ReceivingUserPiggyBank();
        controller->StartRoutine(RunToEnd(std::move(read), done));
        if (c.window) {
            ASSERT_TRUE(RunUntil([] { return OpenWindow<ErrorWindow>() != nullptr; }));
            ErrorWindow* error = OpenWindow<ErrorWindow>();
            // Looked at as soon as the window is found, before a locked button has had time to
            // free itself.
            EXPECT_EQ(error->OkButton()->IsInteractable(), !c.locked);
            // Both have to be over before the press: the lock, if there was one, and the window's
            // opening animation.
            ASSERT_TRUE(
                RunUntil([error] { return error->OkButton()->IsInteractable() && !error->IsAnimation(); }));
            EXPECT_FALSE(*done) << "the read waits for the window";
            // Its buttons are wired by its start hook, in the frame after it opened.
            runner.Step();
            error->OkButton()->Click();
        }
        ASSERT_TRUE(RunUntil([done] { return *done; }));
        Settle();
        EXPECT_EQ(OpenWindow<ErrorWindow>(), nullptr);
        EXPECT_EQ(server_.RequestsTo(path).size(), 1u) << "an optional read is never repeated";
        // Three cases share the piggy bank's path, so each has to start counting from zero to find
        // exactly one request.
        server_.Loopback().ClearRequests();
        // All three stores are checked after each case, whichever read it ran: a refused read
        // leaves nothing behind, and neither does a bank already bought.
        EXPECT_FALSE(Data().Gifts().has_value());
        EXPECT_TRUE(Data().DailyWinReward().empty());
        EXPECT_EQ(Data().PiggyBank(), nullptr);
    }
}

TEST_F(MenuControllerTest, AnOutdatedBundleSendsThePlayerBackToStart) {
    // One below the version the server sends is enough to make the stored data outdated.
    Data().SetBundleVersion(settings_["bundle_version"].get<int>() - 1);
    server_.SetReply("settings/info", FakeReply::Ok(settings_.dump()));
    StartMenuController();
    // The menu does not open in this case, so the wait is for the scene and RunStart cannot be
    // used.
    ASSERT_TRUE(RunUntil([] { return Scene() == Ornavel::Core::E_SceneBuildIndex::Start; }));
    Settle();
    // Once the controller has decided to leave, it must not ask for the season as well.
    EXPECT_EQ(Reads(), (std::vector<std::string>{"settings/info"}));
}

TEST_F(MenuControllerTest, AnInstallBelowTheServersMinimumVersionGoesBackToStart) {
    // 1.4.2 is installed and 1.5.0 asked for, while the bundle versions still match, so the app
    // version alone has to cause the return.
    settings_["app_android_version"] = "1.5.0";
    server_.SetReply("settings/info", FakeReply::Ok(settings_.dump()));
    StartMenuController();
    ASSERT_TRUE(RunUntil([] { return Scene() == Ornavel::Core::E_SceneBuildIndex::Start; }));
    Settle();
    EXPECT_EQ(Reads(), (std::vector<std::string>{"settings/info"}));
}

struct MessageCase {
    const char* name;
    const char* message;
    // The value of the static flag before the start: true stands for a message already shown since
    // the process began.
    bool showedBefore;
    bool window;
};

class MenuControllerMessageTest : public MenuControllerTest,
                                  public ::testing::WithParamInterface<MessageCase> {};

TEST_P(MenuControllerMessageTest, TheSystemMessageIsShownOncePerRunAsTheServerSentIt) {
    const MessageCase& c = GetParam();
    MenuController::IsSystemMessageShowed = c.showedBefore;
    settings_["system_message"] = c.message;
    // Without a window nothing holds the entry up and RunStart can wait for the open menu. With
    // one, the entry stops until the window is closed.
    if (!c.window) {
        RunStart();
        EXPECT_EQ(OpenWindow<MessageWindow>(), nullptr);
        // An empty message leaves the flag at false, so it does not use up the one showing of the
        // run.
        EXPECT_EQ(MenuController::IsSystemMessageShowed, c.showedBefore);
        return;
    }
    server_.SetReply("settings/info", FakeReply::Ok(settings_.dump()));
    StartMenuController();
    ASSERT_TRUE(RunUntil([] { return OpenWindow<MessageWindow>() != nullptr; }));
    MessageWindow* window = OpenWindow<MessageWindow>();
    // The flag is set by the time the window is open, not when the player closes it.
    EXPECT_TRUE(MenuController::IsSystemMessageShowed);
    EXPECT_EQ(window->TitleText()->GetText(), "Notice");
    EXPECT_EQ(window->MessageText()->GetText(), c.message) << "neither looked up nor formatted";
    // Gives the season read time to be sent if the controller did not wait for the message.
    Settle();
    EXPECT_TRUE(server_.RequestsTo("season/current").empty())
        << "the season is read once the message is closed";
    window->onOkButtonClicked.Raise();
    ASSERT_TRUE(RunUntil([] { return MenuOpen(); }));
    EXPECT_EQ(server_.RequestsTo("season/current").size(), 1u);
}

// The text holds {0}, a percent sign and %s, so a pass through either style of formatting would
// change it and fail the comparison.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuControllerMessageTest,
    ::testing::Values(MessageCase{"Empty", "", false, false},
                      MessageCase{"ShownEarlierThisRun", "Maintenance at {0} and 100% %s", true, false},
                      MessageCase{"FirstTime", "Maintenance at {0} and 100% %s", false, true}),
    [](const ::testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

class MenuControllerMatchTest : public MenuControllerTest,
                                public ::testing::WithParamInterface<Ornavel::E_MatchType> {};

TEST_P(MenuControllerMatchTest, AMatchCreatedInTheMenuLoadsTheGameScene) {
    RunStart();
    DataManager::onMatchCreated.Raise(
        std::make_shared<Ornavel::Match>(GetParam(), 0, nullptr, nullptr, 0, std::nullopt, std::nullopt));
    // No frame is run between the raise and this check: the scene has to change inside the event's
    // own handler.
    EXPECT_EQ(Scene(), Ornavel::Core::E_SceneBuildIndex::Game);
}

INSTANTIATE_TEST_SUITE_P(Types, MenuControllerMatchTest,
                         ::testing::Values(Ornavel::E_MatchType::PVP,
                                           Ornavel::E_MatchType::BattleEvent_Category1,
                                           Ornavel::E_MatchType::Training));

struct FocusCase {
    const char* name;
    // A function and not a page, because the table is built before a scene is loaded; the page is
    // looked up while the test runs.
    Ornavel::UI::Page* (*page)();
    bool stale;
    bool reloads;
};

class MenuControllerFocusTest : public MenuControllerTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(MenuControllerFocusTest, OnlyTheFourDataPagesReloadStartWhenTheirFocusFindsStaleData) {
    const FocusCase& c = GetParam();
    RunStart();
    Ornavel::Network::Response::SeasonInfo reply;
    reply.id = 5;
    reply.ranks = {{1, 0, 99, 10, 100, {}}};
    reply.date_start = "1999-01-01T00:00:00Z";
    // Both seasons began in 1999. The stale one was over in 2000 and the fresh one runs until
    // 2099, so the result does not depend on today's date.
    reply.date_end = c.stale ? "2000-01-01T00:00:00Z" : "2099-01-01T00:00:00Z";
    Data().SetSeasonInfo(Ornavel::DataExtensions::ToSeasonInfo(reply));
    // Confirms that the season by itself makes the data stale or fresh; otherwise the scene check
    // below could pass for another reason.
    ASSERT_EQ(Data().NeedUpdateData(), c.stale);
    Ornavel::UI::Page::onPageFocused.Raise(c.page());
    // The focus has been handled by now, so the season can leave the process-wide store before the
    // scene is checked.
    Data().SetSeasonInfo(nullptr);
    EXPECT_EQ(Scene(),
              c.reloads ? Ornavel::Core::E_SceneBuildIndex::Start : Ornavel::Core::E_SceneBuildIndex::Menu);
}

// Has the signature of FocusCase::page, so each instance goes into the table as a plain function
// pointer. The true lets it find pages that are not on screen.
template <class T>
Ornavel::UI::Page* Find() {
    return Engine::GameObject::FindObjectOfType<T>(true);
}

// Home is run with both kinds of data to show that focus alone does not reload. Ships and
// Inventory get stale data and still have to stay in the menu.
INSTANTIATE_TEST_SUITE_P(
    Pages, MenuControllerFocusTest,
    ::testing::Values(
        FocusCase{"HomeStale", Find<Ornavel::Menu::Home::HomePage>, true, true},
        FocusCase{"HomeFresh", Find<Ornavel::Menu::Home::HomePage>, false, false},
        FocusCase{"DailyQuestsStale", Find<Ornavel::Menu::DailyQuestsPage>, true, true},
        FocusCase{"StoreStale", Find<Ornavel::Menu::Store::StorePage>, true, true},
        FocusCase{"BattleSeasonStale", Find<Ornavel::Menu::BattleSeason::BattleSeasonPage>, true, true},
        FocusCase{"ShipsStale", Find<Ornavel::Menu::Ships::ShipPage>, true, false},
        FocusCase{"InventoryStale", Find<Ornavel::Menu::Inventory::InventoryPage>, true, false}),
    [](const ::testing::TestParamInfo<FocusCase>& info) { return std::string(info.param.name); });

TEST_F(MenuControllerTest, AnOfferwallCloseFetchesTheGiftsOnceAndShowsThemOrTheNotice) {
    // With the tutorial unfinished the start reads no gifts, so the read that follows can only
    // come from the offerwall.
    SetTutorial(Ornavel::E_TutorialStatus::InProcess);
    RunStart();
    server_.Loopback().ClearRequests();
    Ornavel::Services::OfferwallManager::onContentHided.Raise();
    // Up before a single frame has run, which is what lets the second close, raised next, be
    // ignored.
    EXPECT_TRUE(MenuControllerOf()->IsReceivingAndShowingGifts());
    Ornavel::Services::OfferwallManager::onContentHided.Raise();
    ASSERT_TRUE(RunUntil([] { return OpenWindow<MessageWindow>() != nullptr; }));
    EXPECT_EQ(Reads(), (std::vector<std::string>{"user/gifts"})) << "a close during the fetch is ignored";
    EXPECT_EQ(OpenWindow<MessageWindow>()->MessageText()->GetText(), "Nothing came from the offers yet");
    EXPECT_FALSE(MenuControllerOf()->IsReceivingAndShowingGifts()) << "the notice is not waited for";
    OpenWindow<MessageWindow>()->onOkButtonClicked.Raise();
    Settle();

    // Two gifts, the first of them empty: one reward window, then the gifts are collected.
    server_.SetReply("user/gifts",
                     FakeReply::Ok(std::string(R"({"gifts":[{"from_type":1,"received_items":[]},)") +
                                   R"({"from_type":2,"received_items":)" + kItems + "}]}"));
    // The first fetch is over, so this close is not ignored and starts a new one, which meets the
    // reply just set.
    Ornavel::Services::OfferwallManager::onContentHided.Raise();
    ASSERT_TRUE(RunUntil([] { return OpenWindow<RewardWindow>() != nullptr; }));
    // The text is that of type 2: the gift of type 1 holds no items and is passed over without a
    // window.
    EXPECT_EQ(OpenWindow<RewardWindow>()->MessageText()->GetText(), "A gift from the offers");
    EXPECT_TRUE(Data().Gifts().has_value()) << "collected only after the window";
    OpenWindow<RewardWindow>()->onCloseButtonClicked.Raise();
    ASSERT_TRUE(RunUntil([] { return !MenuControllerOf()->IsReceivingAndShowingGifts(); }));
    Settle();
    EXPECT_FALSE(Data().Gifts().has_value());
    EXPECT_EQ(OpenWindow<RewardWindow>(), nullptr);
    EXPECT_EQ(OpenWindow<MessageWindow>(), nullptr);
}

}  // namespace
}  // namespace MenuTest
