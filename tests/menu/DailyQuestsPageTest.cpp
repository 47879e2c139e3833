// The daily quests page over the menu and the fake game server: rows by group with the banners
// before the first premium row, the row states with locked quests, replacing and claiming, the
// premium switched on while the page is open, the holiday multiplier and the pass button.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/seasons/BattleSeason.h"
#include "data/quests/DailyQuest.h"
#include "data/DataManager.h"
#include "data/quests/E_DailyQuestType.h"
#include "data/events/HolidayEvent.h"
#include "data/stuff/ReceivedItem.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/text/Text.h"
#include "menu/MenuFixture.h"
#include "menu/economy/quests/DailyQuestView.h"
#include "menu/economy/quests/DailyQuestsPage.h"
#include "ui/notices/NoticeView.h"
#include "support/FakeGameServer.h"
#include "support/LogCapture.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/views/ReceivedItemSmallView.h"
#include "ui/views/ShipStatView.h"
#include "windows/season/BattleSeasonInfoWindow.h"
#include "windows/season/BattleSeasonSaleInfoWindow.h"
#include "windows/OfferWindowFixture.h"
#include "windows/rewards/RewardWindow.h"

namespace MenuTest {
namespace {

using Ornavel::DailyQuest;
using Ornavel::DataManager;
using Ornavel::E_DailyQuestType;
using Ornavel::Menu::DailyQuestsPage;
using Ornavel::Menu::DailyQuestView;
using TestSupport::FakeReply;
using Names = std::vector<std::string>;

// Each line is a key, a tilde and the text, and {0} takes the quest's task value: with a task of
// 3, the line for type 16 gives "Play 3 matches". SetUp joins this table between two others, so
// the last line needs its newline too, or the next table's first key would run into it.
constexpr const char* kQuestTexts =
    "button_get ~ GET\n"
    "button_reward ~ REWARD\n"
    "window_reward_title ~ Your reward\n"
    "window_reward_daily_quest ~ Daily quest reward\n"
    "daily_quest_type_2 ~ Deal {0} damage\n"
    "daily_quest_type_11 ~ Win {0} matches\n"
    "daily_quest_type_16 ~ Play {0} matches\n"
    "daily_quest_type_24 ~ Open {0} chests\n";

// The defaults describe a free, unlocked, untaken and replaceable quest with no progress, so a
// test names just what differs. The tests fill it with designated initialisers, which must follow
// the order of the fields; moving a field breaks those that name it together with its neighbours.
struct QuestSpec {
    int group;
    int value = 0;
    bool premium = false;
    bool locked = false;
    bool rewarded = false;
    bool changeable = true;
    int gold = 50;
    E_DailyQuestType type = E_DailyQuestType::PLAY_MATCHES;
};

// The id is derived from the group, so group 2 gives 902, the number the request checks look for.
// The task value is fixed at 3: a spec with value 3 is a complete quest, and one with value 1
// reads "1/3".
std::shared_ptr<DailyQuest> Quest(const QuestSpec& spec) {
    return std::make_shared<DailyQuest>(
        900 + spec.group, spec.type, spec.group, 3, spec.value,
        std::vector<std::shared_ptr<Ornavel::ReceivedItem>>{
            std::make_shared<Ornavel::ReceivedItem>(Ornavel::E_ReceivedItemType::Stuff, 1, spec.gold)},
        spec.premium, spec.locked, spec.rewarded, spec.changeable);
}

class DailyQuestsPageTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only, so without this check
        // the set-up would carry on over a menu that was not built.
        if (HasFatalFailure()) {
            return;
        }
        Engine::Resources::RegisterAudioClip("Sounds/Click", 0.1f);
        SetTexts(std::string(kMenuTexts) + kQuestTexts + WindowsTest::kOfferTexts);
    }

    // The data store outlives the test: a holiday sale left behind would hide later tests' piggy
    // bank and open sale windows in their entry queues, and a quest left complete would light
    // the quests button's badge in later tests.
    void TearDown() override {
        DataManager::Instance()->SetHolidayEvent(nullptr);
        DataManager::Instance()->SetProducts({});
        DataManager::Instance()->SetDailyQuests({});
        DataManager::Instance()->SetBattleSeason(nullptr);
        MenuFixture::TearDown();
    }

    // The quests go in from the last group to the first, so the page's order is its own.
    static void SetQuests(const std::vector<QuestSpec>& specs) {
        DataManager::DailyQuestMap map;
        for (auto spec = specs.rbegin(); spec != specs.rend(); ++spec) {
            map.Set(spec->group, Quest(*spec));
        }
        DataManager::Instance()->SetDailyQuests(map);
    }
    static void SetSeason(bool premium) {
        DataManager::Instance()->SetBattleSeason(
            std::make_shared<Ornavel::BattleSeason>(7, premium, 0, std::vector<int>{}));
    }

    // The page is the quests page's default tab, shown with the menu.
    void OpenQuests() {
        // The ASSERT_NO_FATAL_FAILURE wrappers pass a failure inside a helper on to this function,
        // and callers wrap OpenQuests in the same way to stop the test itself. The quests have to
        // be in the store before the call, since the tests read the rows as soon as it returns.
        ASSERT_NO_FATAL_FAILURE(ShowMenu());
        Tap("Canvas/AdaptivePanel/BottomMenu/Group/QuestsButton");
        ASSERT_NO_FATAL_FAILURE(MenuFixture::Settle());
        ASSERT_TRUE(Page()->IsShow());
    }

    static DailyQuestsPage* Page() { return PageOf<DailyQuestsPage>(); }
    // Gives null for a group the page has no row for, so a test can check for a missing row
    // without touching the end iterator.
    static DailyQuestView* Row(int group) {
        const auto found = Page()->DailyQuestViews().find(group);
        return found != Page()->DailyQuestViews().end() ? found->second.Get() : nullptr;
    }
    // Only the object's own active flag counts: an object under a hidden parent still passes as
    // shown. A null object counts as hidden, so a check for false cannot tell a hidden part from
    // an absent one.
    static bool Shows(const Engine::GameObject* object) {
        return object != nullptr && object->IsActiveSelf();
    }
    // The part is tested before its object is asked for, so rows without a given part can be
    // checked as well. It is the object's active flag that decides, not whether the component is
    // enabled.
    static bool Shows(const Engine::Component* part) {
        return part != nullptr && Shows(part->GetGameObject());
    }
    // Reads the first item of the reward alone, which is enough here because the quests in these
    // tests carry a single item each.
    static std::string Count(DailyQuestView* row) {
        return row->GetRewardButton()
            ->GetReceivedItemGroupSmallView()
            ->FirstReceivedItemSmallView()
            ->CountText()
            ->GetText();
    }
    // Lists the scroll content in sibling order, which is the order on screen the tests care
    // about. Rows get their group number appended, as in "DailyQuestView 2", because rows of one
    // kind share a name; banners and buttons keep their bare name.
    static Names ContentNames() {
        Names names;
        Engine::GameObject* content = Page()->GetScrollRect()->Content()->GetGameObject();
        for (int i = 0; i < content->GetChildCount(); ++i) {
            Engine::GameObject* child = content->GetChild(i);
            const auto* row = child->GetComponent<DailyQuestView>();
            names.push_back(row != nullptr ? child->Name() + " " + std::to_string(row->Key())
                                           : child->Name());
        }
        return names;
    }
};

TEST_F(DailyQuestsPageTest, RowsFollowTheGroupsWithTheBannersBeforeTheFirstPremiumRow) {
    // Group 4 is an ordinary quest behind the premium group 3. It has to stay last among the rows,
    // which shows that they are ordered by group and not split into ordinary and premium ones; the
    // two banners merely slip in before group 3.
    SetQuests({{.group = 1}, {.group = 2}, {.group = 3, .premium = true, .locked = true}, {.group = 4}});
    ASSERT_NO_FATAL_FAILURE(OpenQuests());
    EXPECT_EQ(ContentNames(),
              (Names{"DailyQuestView 1", "DailyQuestView 2", "BattlePassBannerGO", "PremiumBannerGO",
                     "PremiumDailyQuestView 3", "DailyQuestView 4", "BattleSeasonInfoButton"}));
    EXPECT_FALSE(Shows(Page()->BattlePassBannerGO())) << "no battle season: the banners stay hidden";
    EXPECT_FALSE(Shows(Page()->PremiumBannerGO()));
    EXPECT_FALSE(Shows(Page()->BattleSeasonInfoButton()));
}

TEST_F(DailyQuestsPageTest, ADayWithoutPremiumQuestsLeavesTheBannersInPlaceAndStillSwitchesThem) {
    // With no premium row to stand before, the banners are expected ahead of all rows. The season
    // without premium then makes the pass banner visible, so its switching does not depend on
    // there being a premium row.
    SetQuests({{.group = 1}, {.group = 2}});
    SetSeason(false);
    ASSERT_NO_FATAL_FAILURE(OpenQuests());
    EXPECT_EQ(ContentNames(), (Names{"BattlePassBannerGO", "PremiumBannerGO", "DailyQuestView 1",
                                     "DailyQuestView 2", "BattleSeasonInfoButton"}));
    EXPECT_TRUE(Shows(Page()->BattlePassBannerGO()));
    EXPECT_FALSE(Shows(Page()->PremiumBannerGO()));
}

TEST_F(DailyQuestsPageTest, RowsShowTheirStateAndPremiumTurnedOnWhileOpenUnlocksThem) {
    // With a task of 3, the groups stand for: taken, complete, under way, under way but not
    // replaceable, locked and under way, locked and complete.
    SetQuests({{.group = 1, .value = 3, .rewarded = true},
               {.group = 2, .value = 3},
               {.group = 3, .value = 1},
               {.group = 4, .value = 1, .changeable = false},
               {.group = 5, .value = 1, .premium = true, .locked = true},
               {.group = 6, .value = 3, .premium = true, .locked = true}});
    SetSeason(false);
    ASSERT_NO_FATAL_FAILURE(OpenQuests());
    EXPECT_TRUE(Shows(Page()->BattlePassBannerGO()));
    EXPECT_TRUE(Shows(Page()->BattleSeasonInfoButton()));
    EXPECT_FALSE(Shows(Page()->PremiumBannerGO()));

    struct Case {
        int group;
        bool bar;
        bool reward;
        bool active;
        bool change;
        bool icon;
        bool lock;
        bool taken;
    };
    // An ASSERT inside the lambda leaves only the lambda, so a missing row ends its own case and
    // the other groups are still checked. The trace adds the group number to each failure.
    const auto expect = [](const Case& c) {
        SCOPED_TRACE(c.group);
        DailyQuestView* row = Row(c.group);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Shows(row->GetProgressFillView()), c.bar);
        EXPECT_EQ(Shows(row->ProgressText()), c.bar);
        EXPECT_EQ(Shows(row->GetRewardButton()), c.reward);
        // The label and the interactable state are compared only where the button is shown. The
        // expected labels are in lower case although kQuestTexts holds them in capitals.
        if (c.reward) {
            EXPECT_EQ(row->GetRewardButton()->GetButton()->IsInteractable(), c.active);
            EXPECT_EQ(row->GetRewardButton()->GetText()->GetText(), c.active ? "get" : "reward");
        }
        EXPECT_EQ(Shows(row->ChangeButton()), c.change);
        EXPECT_EQ(Shows(row->IconImage()), c.icon);
        EXPECT_EQ(Shows(row->LockGO()), c.lock);
        EXPECT_EQ(Shows(row->CompleteGO()), c.taken);
    };
    // The columns follow the fields of Case. The change button needs a quest that is unlocked,
    // unfinished and replaceable, which leaves group 3 alone. A lock takes the place of the icon
    // but does not disable the reward button: group 6 is complete, so its button is active even
    // while locked.
    const Case locked[] = {
        {1, false, false, false, false, false, false, true},
        {2, true, true, true, false, true, false, false},
        {3, true, true, false, true, true, false, false},
        {4, true, true, false, false, true, false, false},
        {5, true, true, false, false, false, true, false},
        {6, true, true, true, false, false, true, false},
    };
    for (const Case& c : locked) {
        expect(c);
    }
    EXPECT_EQ(Row(3)->ProgressText()->GetText(), "1/3");
    EXPECT_FLOAT_EQ(Row(3)->GetProgressFillView()->Value(), 1.0f / 3.0f);

    // No frame is run between this call and the checks, so the open page has to follow the store's
    // change at once, without being shown again.
    ASSERT_TRUE(DataManager::Instance()->ActivatePremium());
    EXPECT_FALSE(Shows(Page()->BattlePassBannerGO()));
    EXPECT_FALSE(Shows(Page()->BattleSeasonInfoButton()));
    EXPECT_TRUE(Shows(Page()->PremiumBannerGO()));
    // Unlocking swaps the lock for the icon in both rows. Group 5 also gains the change button
    // because it is unfinished at 1 of 3, while group 6 is complete and so does not.
    expect({5, true, true, false, true, true, false, false});
    expect({6, true, true, true, false, true, false, false});
}

TEST_F(DailyQuestsPageTest, AChangeSendsTheQuestAndReplacesItsGroupsRow) {
    SetQuests({{.group = 1}, {.group = 2, .value = 1}});
    // The reply differs from the old quest in id, type, task value, reward count and
    // replaceability, so each check below can pass only if the new quest was drawn. Its group_id
    // of 2 ties it to the existing row.
    server_.SetReply(
        "user/daily_quests/change",
        FakeReply::Ok(R"({"daily_quest":{"id":77,"type":24,"group_id":2,"task_value":4,)"
                      R"("current_value":0,"received_items":[{"type":1,"type_id":1,"count":80}],)"
                      R"("is_premium":false,"is_locked":false,"is_reward_received":false,)"
                      R"("change_available":false}})"));
    ASSERT_NO_FATAL_FAILURE(OpenQuests());
    DailyQuestView* row = Row(2);
    ASSERT_EQ(row->NameText()->GetText(), "Play 3 matches");
    row->ChangeButton()->Click();
    // The click only starts the exchange with the server, so frames are run until the row holds
    // the quest from the reply.
    ASSERT_TRUE(RunUntil([&] { return row->GetDailyQuest()->Id == 77; }));
    const auto sent = server_.RequestsTo("user/daily_quests/change");
    ASSERT_EQ(sent.size(), 1u);
    // The id sent is that of the old quest, 900 + 2, and it travels as a form field; the claim
    // request puts it in the query instead.
    EXPECT_EQ(sent[0].FormValue("daily_quest_id"), "902");
    EXPECT_EQ(Row(2), row) << "the group's row is reused";
    EXPECT_EQ(row->NameText()->GetText(), "Open 4 chests");
    EXPECT_EQ(row->ProgressText()->GetText(), "0/4");
    EXPECT_EQ(Count(row), "80");
    EXPECT_FALSE(Shows(row->ChangeButton())) << "the new quest cannot be replaced";
    // The replacement is stored under the same group key, so the store and the row agree on the
    // new quest.
    EXPECT_EQ(DataManager::Instance()->DailyQuests().Get(2)->get()->Id, 77);
}

TEST_F(DailyQuestsPageTest, AReplacementForAGroupWithoutARowIsBookedAndTheRowsRedrawn) {
    SetQuests({{.group = 1}, {.group = 2, .value = 1}});
    ASSERT_NO_FATAL_FAILURE(OpenQuests());
    // The capture starts after the page has opened, so the messages of the menu's start cannot
    // satisfy the check for "group 5".
    TestSupport::LogCapture log;
    // A reply naming a group the page built no row for.
    auto stranger = Quest({.group = 5, .value = 2});
    // The page is called directly instead of through a click and a reply, so the effects can be
    // checked right after the call.
    Page()->ChangeDailyQuest(stranger);
    EXPECT_TRUE(log.Contains("group 5"));
    EXPECT_EQ(Page()->DailyQuestViews().size(), 2u) << "no row is made for it";
    EXPECT_EQ(Row(2)->ProgressText()->GetText(), "1/3");
}

TEST_F(DailyQuestsPageTest, AClaimSendsTheQuestShowsTheRewardAndLeavesOnlyTheTakenMark) {
    SetQuests({{.group = 1, .value = 3}, {.group = 2}});
    server_.SetReply("user/daily_quests/reward",
                     FakeReply::Ok(R"({"received_items":[{"type":1,"type_id":1,"count":50}]})"));
    ASSERT_NO_FATAL_FAILURE(OpenQuests());
    Row(1)->GetRewardButton()->GetButton()->Click();
    // The window opens once the claim has been answered, so its appearance marks the moment from
    // which the sent request and the changed quest can be checked.
    ASSERT_TRUE(RunUntil([] { return OpenWindow<Ornavel::UI::Window::RewardWindow>() != nullptr; }));
    runner.RunFrames(5);
    const auto sent = server_.RequestsTo("user/daily_quests/reward");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].QueryValue("daily_quest_id"), "901");
    EXPECT_EQ(OpenWindow<Ornavel::UI::Window::RewardWindow>()->MessageText()->GetText(),
              "Daily quest reward");
    // The stored quest is marked as taken, not removed, and its row stays in the list with the
    // taken mark in place of the button and the bar.
    EXPECT_TRUE(DataManager::Instance()->DailyQuests().Get(1)->get()->IsRewardReceived);
    EXPECT_TRUE(Shows(Row(1)->CompleteGO()));
    EXPECT_FALSE(Shows(Row(1)->GetRewardButton()));
    EXPECT_FALSE(Shows(Row(1)->GetProgressFillView()));
}

TEST_F(DailyQuestsPageTest, ARefusedChangeShowsTheErrorAndKeepsTheRow) {
    SetQuests({{.group = 1, .value = 1}});
    server_.SetReply("user/daily_quests/change", FakeReply::Refusal(602, "refused"));
    ASSERT_NO_FATAL_FAILURE(OpenQuests());
    Row(1)->ChangeButton()->Click();
    // Waiting for the error window proves that the refusal has arrived. Without the wait, the two
    // id checks would also pass simply because no reply had been handled yet.
    ASSERT_TRUE(RunUntil([] { return OpenWindow<Ornavel::UI::Window::ErrorWindow>() != nullptr; }));
    EXPECT_EQ(Row(1)->GetDailyQuest()->Id, 901);
    EXPECT_EQ(DataManager::Instance()->DailyQuests().Get(1)->get()->Id, 901);
}

TEST_F(DailyQuestsPageTest, TheHolidayMultiplierMadeWholeMultipliesTheShownCounts) {
    // The event goes into the store before the page opens, and the page is expected to take its
    // multiplier of 3 from there.
    DataManager::Instance()->SetHolidayEvent(std::make_shared<Ornavel::HolidayEvent>(
        4, WindowsTest::kNow, WindowsTest::kNow, std::vector<std::shared_ptr<Ornavel::ReceivedItem>>{}, true,
        Ornavel::HolidayEvent::SwapProductMap{}, std::vector<int>{}, 3.0f,
        Ornavel::E_HardCurrencyDiscountType::Discount50, false));
    SetQuests({{.group = 1, .gold = 50}});
    ASSERT_NO_FATAL_FAILURE(OpenQuests());
    EXPECT_FLOAT_EQ(Page()->RewardMultiplier(), 3.0f);
    // The shown count is the product, 50 × 3 = 150.
    EXPECT_EQ(Count(Row(1)), "150");
    EXPECT_EQ(DataManager::Instance()->DailyQuests().Get(1)->get()->ReceivedItems.front()->Count(), 50)
        << "the quest's own items are left as they are";

    struct Case {
        float multiplier;
        const char* shown;
    };
    // The fraction is cut off, not rounded: 1.5 counts as 1 and shows 50, and 2.5 counts as 2 and
    // shows 100. At 0.5 the whole part would be 0, yet the count stays at 50, so a factor never
    // falls below 1.
    const Case cases[] = {{1.5f, "50"}, {2.0f, "100"}, {2.5f, "100"}, {1.0f, "50"}, {0.5f, "50"}};
    Ornavel::Menu::DailyQuests::RewardButton* cell = Row(1)->GetRewardButton();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multiplier);
        // One cell is filled again and again, so each Init has to start from the item's own 50. If
        // it multiplied what it showed before, the step from 2.0 to 2.5 would give 200 instead of
        // 100.
        cell->Init(Row(1)->GetDailyQuest()->ReceivedItems, c.multiplier);
        EXPECT_EQ(Count(Row(1)), c.shown);
    }
}

TEST_F(DailyQuestsPageTest, ThePassButtonOpensTheSaleWindowWhileASaleRunsElseTheInfoWindow) {
    SetQuests({{.group = 1}, {.group = 2, .premium = true, .locked = true}});
    SetSeason(false);
    DataManager& store = *DataManager::Instance();
    store.SetBattleSeasonInfo(std::make_shared<Ornavel::BattleSeasonInfo>(
        7, Ornavel::BattleSeasonInfo::RewardMap{}, WindowsTest::kNow,
        Base::DateTime::FromUnixMilliseconds(4102444800000)));
    DataManager::ProductMap products;
    // In the first half the store holds just the regular pass product, so the button has no sale
    // to show and leads to the info window.
    products.Set(61, WindowsTest::MakeOffer({.id = 61,
                                             .group = Ornavel::E_ProductGroup::BattleSeasonPass,
                                             .isDonate = true,
                                             .donatePrice = 4.99f}));
    store.SetProducts(products);
    ASSERT_NO_FATAL_FAILURE(OpenQuests());
    Page()->BattleSeasonInfoButton()->Click();
    runner.RunFrames(5);
    EXPECT_NE(OpenWindow<Ornavel::UI::Window::BattleSeasonInfoWindow>(), nullptr);
    EXPECT_EQ(OpenWindow<Ornavel::UI::Window::BattleSeasonSaleInfoWindow>(), nullptr);
    // The info window is closed before the second half; otherwise the last check, that no info
    // window is open, would find this one.
    OpenWindow<Ornavel::UI::Window::BattleSeasonInfoWindow>()->Hide(false);
    runner.RunFrames(5);

    // The regular pass, 61, stays in the map beside the sale product, so the second click shows
    // that a running sale wins over it.
    products.Set(62, WindowsTest::MakeOffer({.id = 62,
                                             .group = Ornavel::E_ProductGroup::BattleSeasonPassSale,
                                             .isDonate = true,
                                             .donatePrice = 2.99f}));
    store.SetProducts(products);
    // The sale's end is the one its activation gave it; a running sale ends far ahead.
    store.BattleSeasonPassSaleProduct()->SetEndDate(Base::DateTime::FromUnixMilliseconds(4102444800000));
    // Makes sure the store really sees a running sale, so that a wrong window after the click
    // points to the button and not to the set-up.
    ASSERT_TRUE(store.IsBattleSeasonPassSaleAvailable());
    Page()->BattleSeasonInfoButton()->Click();
    runner.RunFrames(5);
    EXPECT_NE(OpenWindow<Ornavel::UI::Window::BattleSeasonSaleInfoWindow>(), nullptr);
    EXPECT_EQ(OpenWindow<Ornavel::UI::Window::BattleSeasonInfoWindow>(), nullptr);
}

// The daily quests tab counts the quests whose reward can be taken: complete, not taken and not
// locked behind the premium pass.
TEST_F(DailyQuestsPageTest, TheTabBadgeCountsTheQuestsWhoseRewardCanBeTaken) {
    // Each quest stands at 2 of 3, one step short, so a single progress call completes those of
    // its type. Groups 1 and 3 count played matches and group 2 counts wins.
    SetQuests({{.group = 1, .value = 2},
               {.group = 2, .value = 2, .type = E_DailyQuestType::WIN_MATCHES},
               {.group = 3, .value = 2, .premium = true, .locked = true}});
    SetSeason(false);
    server_.SetReply("user/daily_quests/reward",
                     FakeReply::Ok(R"({"received_items":[{"type":1,"type_id":1,"count":50}]})"));
    ASSERT_NO_FATAL_FAILURE(OpenQuests());
    static constexpr const char* kTabs =
        "Canvas/AdaptivePanel/MainScrollView/Content/QuestsPage/Tabs/TabButtons/";
    // The lookup has to find a badge even while it is inactive, as the achievements badge is
    // expected to be throughout. The lambda can use kTabs without capturing it because that is
    // static.
    const auto badge = [](const char* tab) {
        Engine::GameObject* found = Engine::GameObject::Find(std::string(kTabs) + tab + "/NoticeView", true);
        return found != nullptr ? found->GetComponent<Ornavel::UI::NumericNoticeView>() : nullptr;
    };
    Ornavel::UI::NumericNoticeView* quests = badge("DailyQuestsTabButton");
    Ornavel::UI::NumericNoticeView* achievements = badge("AchievementsTabButton");
    ASSERT_NE(quests, nullptr);
    ASSERT_NE(achievements, nullptr);

    DataManager& store = *DataManager::Instance();
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* count;
    };
    // The steps build on one another, so their order matters. Playing completes groups 1 and 3,
    // but 3 is locked: 1. Winning completes group 2: 2. Claiming group 1 takes one away: 1. The
    // premium pass unlocks the finished group 3: 2.
    const Step steps[] = {
        // Completes group 1 and the locked group 3.
        {"a match played", [&store] { store.AddDailyQuestProgress(E_DailyQuestType::PLAY_MATCHES, 1); }, "1"},
        {"a match won", [&store] { store.AddDailyQuestProgress(E_DailyQuestType::WIN_MATCHES, 1); }, "2"},
        {"a reward taken",
         [this, &store] {
             Row(1)->GetRewardButton()->GetButton()->Click();
             // The pointer is held across the wait, which relies on the claim marking this same
             // quest object as taken and not putting another in its place.
             const DailyQuest* quest = store.DailyQuests().Get(1)->get();
             ASSERT_TRUE(RunUntil([quest] { return quest->IsRewardReceived; }));
             runner.RunFrames(5);
         },
         "1"},
        {"the premium pass bought", [&store] { ASSERT_TRUE(store.ActivatePremium()); }, "2"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The ASSERTs within the steps end only their own lambda; this wrapper is what makes such
        // a failure stop the whole test.
        ASSERT_NO_FATAL_FAILURE(step.act());
        EXPECT_TRUE(quests->GetGameObject()->IsActiveSelf());
        EXPECT_EQ(quests->ValueText()->GetText(), step.count);
        EXPECT_FALSE(achievements->GetGameObject()->IsActiveSelf())
            << "the achievements tab counts achievements only";
    }
}

}  // namespace
}  // namespace MenuTest
