// The achievements page over the menu and the fake game server: rows by type, the row's three
// states, the name with its second line, a claim and the scroll to the first reward waiting.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/quests/Achievement.h"
#include "data/DataManager.h"
#include "data/quests/E_AchievementTypeId.h"
#include "data/stuff/ReceivedItem.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/text/Text.h"
#include "menu/MenuFixture.h"
#include "menu/economy/quests/AchievementView.h"
#include "menu/economy/quests/AchievementsPage.h"
#include "ui/notices/NoticeView.h"
#include "support/FakeGameServer.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/views/ShipStatView.h"
#include "windows/rewards/RewardWindow.h"

namespace MenuTest {
namespace {

using Ornavel::Achievement;
using Ornavel::AchievementTask;
using Ornavel::AchievementType;
using Ornavel::DataManager;
using Ornavel::E_AchievementTypeId;
using Ornavel::Menu::AchievementsPage;
using Ornavel::Menu::AchievementView;
using TestSupport::FakeReply;

// Ends in a slash, so a tab button's name can be appended directly.
constexpr const char* kQuestTabs = "Canvas/AdaptivePanel/MainScrollView/Content/QuestsPage/Tabs/TabButtons/";

// The {0} stands for the target of the task that the row shows. Type 3 has a second line and types
// 7 and 11 have an empty one, so both forms of the name are covered. The button texts are in
// capitals here because the rows are expected to show them in lower case.
constexpr const char* kAchievementTexts =
    "button_get ~ GET\n"
    "button_reward ~ REWARD\n"
    "window_reward_title ~ Your reward\n"
    "window_reward_achievement ~ Achievement reward\n"
    "achievement_name_3 ~ Collect {0} defence\n"
    "achievement_addition_3 ~ in one round\n"
    "achievement_name_7 ~ Collect {0} extra rewards\n"
    "achievement_addition_7 ~ \n"
    "achievement_name_11 ~ Play {0} matches\n"
    "achievement_addition_11 ~ \n";

// Builds one task per target, in the order given, each with a single reward of a tenth of its
// target: 20, 50 and 100 give 2, 5 and 10. The order matters, because rewards are taken from the
// first task on.
std::shared_ptr<AchievementType> Ladder(E_AchievementTypeId type, std::vector<int> targets) {
    std::vector<std::shared_ptr<AchievementTask>> tasks;
    for (int target : targets) {
        tasks.push_back(std::make_shared<AchievementTask>(
            target,
            std::vector<std::shared_ptr<Ornavel::ReceivedItem>>{
                std::make_shared<Ornavel::ReceivedItem>(Ornavel::E_ReceivedItemType::Stuff, 1, target / 10)},
            "", ""));
    }
    return std::make_shared<AchievementType>(type, std::move(tasks));
}

class AchievementsPageTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that method, so it has to be checked
        // here before going on.
        if (HasFatalFailure()) {
            return;
        }
        Engine::Resources::RegisterAudioClip("Sounds/Click", 0.1f);
        SetTexts(std::string(kMenuTexts) + kAchievementTexts);
    }
    // The data store outlives the test: an achievement left with a reward waiting would light
    // the quests button's badge in later tests.
    void TearDown() override {
        DataManager::Instance()->SetAchievements({});
        MenuFixture::TearDown();
    }

    // Every type, from the last to the first so the map's order is not the display order; the
    // values and rewards taken are given per type, the rest have nothing reached.
    static void SetAchievements(const std::map<int, std::pair<int, int>>& progress) {
        DataManager::AchievementMap map;
        // Ids are 800 plus the type, so type 3 is record 803, the id that the claim test expects
        // in the request. Every type has the same targets of 20, 50 and 100, which lets a test
        // work out the state of a row from its value and rewards taken alone.
        for (int type = 15; type >= 1; --type) {
            const auto found = progress.find(type);
            const int value = found != progress.end() ? found->second.first : 0;
            const int taken = found != progress.end() ? found->second.second : 0;
            const auto kind = static_cast<E_AchievementTypeId>(type);
            map.Set(kind,
                    std::make_shared<Achievement>(800 + type, value, taken, Ladder(kind, {20, 50, 100})));
        }
        DataManager::Instance()->SetAchievements(map);
    }

    // Opens the quests page first and lets it settle, since the achievements tab is a button on
    // that page. The helper holds assertions of its own, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop when one of them fails. Achievements are set before this
    // call so that the page opens on them.
    void OpenAchievements() {
        ASSERT_NO_FATAL_FAILURE(ShowMenu());
        Tap("Canvas/AdaptivePanel/BottomMenu/Group/QuestsButton");
        ASSERT_NO_FATAL_FAILURE(MenuFixture::Settle());
        Tap(std::string(kQuestTabs) + "AchievementsTabButton");
        runner.RunFrames(30);
        ASSERT_TRUE(Page()->IsShow());
    }

    static AchievementsPage* Page() { return PageOf<AchievementsPage>(); }
    // Gives null for a type without a row. Tests look the row up again for each check and do not
    // hold on to it across a claim.
    static AchievementView* Row(int type) {
        const auto& rows = Page()->AchievementViews();
        const auto found = rows.find(type);
        return found != rows.end() ? found->second.Get() : nullptr;
    }
    // Looks only at the part's own active flag, not at its parents, and counts a missing part as
    // not shown.
    static bool Shows(const Engine::Component* part) {
        return part != nullptr && part->GetGameObject()->IsActiveSelf();
    }
    // A star counts as lit when it carries the view's "on" sprite; both kinds of star are images
    // in the same list.
    static int StarsOn(AchievementView* row) {
        int on = 0;
        for (const auto& star : row->GetStarsView()->StarImages()) {
            on += star->GetSprite() == row->GetStarsView()->OnSprite() ? 1 : 0;
        }
        return on;
    }
};

TEST_F(AchievementsPageTest, RowsFollowTheTypeOrderAndShowTheThreeStates) {
    // Type 3: 250 reached all three tasks, one taken: task 1 due. Type 7: 30 of the second task,
    // its first taken. Type 11: every task reached and taken.
    SetAchievements({{3, {250, 1}}, {7, {30, 1}}, {11, {100, 3}}});
    ASSERT_NO_FATAL_FAILURE(OpenAchievements());
    ASSERT_EQ(Page()->AchievementViews().size(), 15u);
    Engine::Transform* content = Page()->GetScrollRect()->Content();
    int previous = 0;
    // The keys must rise strictly from child to child, which also rules out two rows of one type.
    // Starting from 0 works because the lowest type is 1.
    for (int i = 0; i < content->GetGameObject()->GetChildCount(); ++i) {
        const auto* row = content->GetGameObject()->GetChild(i)->GetComponent<AchievementView>();
        ASSERT_NE(row, nullptr);
        EXPECT_GT(row->Key(), previous) << "ascending type order";
        previous = row->Key();
    }

    struct Case {
        int type;
        const char* name;
        bool bar;
        const char* progress;
        bool button;
        bool active;
        const char* buttonText;
        int stars;
        bool allDone;
    };
    // Stars follow the rewards taken, not the tasks reached: type 3 has reached all three targets
    // but shows one star. A row names the first task whose reward is not taken, so with one taken
    // the target is 50 for both type 3 and type 7. With all three taken, type 11 keeps the name of
    // its last task, 100, and loses its bar and button.
    const Case cases[] = {
        {3, "Collect 50 defence\n<size=35><color=#97E1FF>in one round</color></size>", true, "250/50", true,
         true, "get", 1, false},
        {7, "Collect 50 extra rewards", true, "30/50", true, false, "reward", 1, false},
        {11, "Play 100 matches", false, "", false, false, "", 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        AchievementView* row = Row(c.type);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->NameText()->GetText(), c.name);
        EXPECT_EQ(Shows(row->GetProgressFillView()), c.bar);
        EXPECT_EQ(Shows(row->GetRewardButton()), c.button);
        EXPECT_EQ(Shows(row->CompleteAllTasksGO()->GetTransform()), c.allDone);
        EXPECT_EQ(StarsOn(row), c.stars);
        // The progress text is compared only where the bar is expected, and the button's state and
        // text only where the button is.
        if (c.bar) {
            EXPECT_EQ(row->ProgressText()->GetText(), c.progress);
        }
        if (c.button) {
            EXPECT_EQ(row->GetRewardButton()->GetButton()->IsInteractable(), c.active);
            EXPECT_EQ(row->GetRewardButton()->GetText()->GetText(), c.buttonText) << "lower-cased";
        }
    }
    // 250 of 50 would be five times the bar, so the value has to be limited to 1.
    EXPECT_FLOAT_EQ(Row(3)->GetProgressFillView()->Value(), 1.0f) << "the bar is full past the target";
}

TEST_F(AchievementsPageTest, AClaimSendsTheRecordShowsTheRewardAndTheNextTaskFollows) {
    SetAchievements({{3, {250, 1}}});
    // The same answer serves both claims. The reward comes from the reply, so it need not match
    // the one in the task list.
    server_.SetReply("user/achievements/reward",
                     FakeReply::Ok(R"({"received_items":[{"type":1,"type_id":1,"count":5}]})"));
    ASSERT_NO_FATAL_FAILURE(OpenAchievements());
    std::vector<int> collected;
    // Records the task index passed with each reward, counted from 0. Task 0 is already taken at
    // the start, so the two claims must report 1 and then 2.
    const Engine::EventToken token = DataManager::onAchievementRewardCollected.Subscribe(
        [&](std::shared_ptr<Achievement>, int task, const auto&) { collected.push_back(task); });

    const char* expectedProgress[] = {"250/100", ""};
    for (int claim = 0; claim < 2; ++claim) {
        SCOPED_TRACE(claim);
        Row(3)->GetRewardButton()->GetButton()->Click();
        // The wait is in two parts: first the request has to arrive at the server, then the reply
        // has to be booked and announced. If either fails to happen, the test stops there instead
        // of checking a row that has not changed yet.
        ASSERT_TRUE(
            RunUntil([&] { return server_.RequestsTo("user/achievements/reward").size() == claim + 1u; }));
        ASSERT_TRUE(RunUntil([&] { return collected.size() == claim + 1u; }));
        runner.RunFrames(5);
        auto* reward = OpenWindow<Ornavel::UI::Window::RewardWindow>();
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(reward->MessageText()->GetText(), "Achievement reward");
        EXPECT_EQ(server_.RequestsTo("user/achievements/reward").back().QueryValue("achievement_id"), "803");
        // One reward was taken before the loop, so the first claim leads to two stars and the
        // second to three.
        EXPECT_EQ(StarsOn(Row(3)), claim + 2);
        if (claim == 0) {
            EXPECT_EQ(Row(3)->ProgressText()->GetText(), expectedProgress[0]) << "task 2 follows";
            EXPECT_TRUE(Row(3)->GetRewardButton()->GetButton()->IsInteractable());
        } else {
            EXPECT_TRUE(Shows(Row(3)->CompleteAllTasksGO()->GetTransform())) << "every reward taken";
        }
        // The reward window is put away before the next claim, so the next turn does not find this
        // one still open.
        reward->Hide(false);
        runner.RunFrames(5);
    }
    EXPECT_EQ(collected, (std::vector<int>{1, 2}));
    DataManager::onAchievementRewardCollected.Unsubscribe(token);
}

TEST_F(AchievementsPageTest, ARefusedClaimShowsTheErrorAndChangesNothing) {
    SetAchievements({{3, {250, 1}}});
    // The refusal has to leave everything as it was: one reward taken in the data store, one star
    // on the row and no reward window. The error window is waited for first, so these checks run
    // after the reply has been handled.
    server_.SetReply("user/achievements/reward", FakeReply::Refusal(602, "refused"));
    ASSERT_NO_FATAL_FAILURE(OpenAchievements());
    Row(3)->GetRewardButton()->GetButton()->Click();
    ASSERT_TRUE(RunUntil([] { return OpenWindow<Ornavel::UI::Window::ErrorWindow>() != nullptr; }));
    EXPECT_EQ(DataManager::Instance()
                  ->Achievements()
                  .Get(E_AchievementTypeId::COLLECT_DEFENSE_PER_ROUND)
                  ->get()
                  ->RewardReceiveCount(),
              1);
    EXPECT_EQ(StarsOn(Row(3)), 1);
    EXPECT_EQ(OpenWindow<Ornavel::UI::Window::RewardWindow>(), nullptr);
}

TEST_F(AchievementsPageTest, EachShowCentresTheFirstRowWithARewardOrShowsTheTop) {
    SetAchievements({});
    ASSERT_NO_FATAL_FAILURE(OpenAchievements());
    Engine::ScrollRect* scroll = Page()->GetScrollRect();
    // A normalized position of 1 is the top of the list and 0 the bottom.
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f) << "no reward waiting: the top";

    // Each step adds a reward waiting; the first one in type order is centred, which the clamp
    // keeps at the top for a row within the first screen.
    struct Case {
        E_AchievementTypeId progressed;
        int value;
        int centred;
        float position;
    };
    // A row's centre lies at (row - 0.5) * 240, and half of the 1400 high viewport is subtracted
    // to bring it to the middle. The range of the scroll is 3600 - 1400 = 2200. Row 12 gives 2760
    // - 700 = 2060, so the position is 1 - 2060 / 2200, about 0.064. Row 9 gives 1340, so about
    // 0.391. Row 3 would give 600 - 700 = -100, above the top, and is held at 1.
    const float rowTwelve = 1.0f - (11.5f * 240.0f - 700.0f) / (3600.0f - 1400.0f);
    const float rowNine = 1.0f - (8.5f * 240.0f - 700.0f) / (3600.0f - 1400.0f);
    // The steps build on each other, since progress from earlier ones stays. Each value reaches at
    // least the first target of 20. The third step adds a reward further down than row 9, so the
    // position must not change.
    const Case cases[] = {
        {E_AchievementTypeId::COLLECT_FIVE_IN_ROW, 20, 12, rowTwelve},
        {E_AchievementTypeId::MAKE_MATCH_COMBO, 60, 9, rowNine},
        {E_AchievementTypeId::SELL_SKINS, 20, 9, rowNine},
        {E_AchievementTypeId::COLLECT_DEFENSE_PER_ROUND, 20, 3, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.centred);
        DataManager::Instance()->AddAchievementProgress(c.progressed, c.value);
        // Centring happens when the page is shown, so the test leaves for the other tab and comes
        // back.
        Tap("Canvas/AdaptivePanel/MainScrollView/Content/QuestsPage/Tabs/TabButtons/DailyQuestsTabButton");
        runner.RunFrames(10);
        // Moves the list to the bottom while the page is away. Otherwise the third step, which
        // expects the same place as the second, would pass on a position left over from before.
        scroll->SetVerticalNormalizedPosition(0.0f);
        Tap("Canvas/AdaptivePanel/MainScrollView/Content/QuestsPage/Tabs/TabButtons/AchievementsTabButton");
        runner.RunFrames(10);
        // The expected positions are worked out from this height, so the test stops here if the
        // rows do not add up to it.
        ASSERT_FLOAT_EQ(scroll->Content()->Size().y, 3600.0f) << "fifteen rows of 240";
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), c.position, 1e-3f);
    }
}

// The achievements tab counts the achievements with a reward waiting, not the rewards: one
// achievement two tasks ahead counts once until both are taken.
TEST_F(AchievementsPageTest, TheTabBadgeCountsAchievementsWithARewardWaiting) {
    SetAchievements({});
    server_.SetReply("user/achievements/reward",
                     FakeReply::Ok(R"({"received_items":[{"type":1,"type_id":1,"count":5}]})"));
    ASSERT_NO_FATAL_FAILURE(OpenAchievements());
    const auto badge = [](const char* tab) {
        Engine::GameObject* found =
            Engine::GameObject::Find(std::string(kQuestTabs) + tab + "/NoticeView", true);
        return found != nullptr ? found->GetComponent<Ornavel::UI::NumericNoticeView>() : nullptr;
    };
    Ornavel::UI::NumericNoticeView* achievements = badge("AchievementsTabButton");
    Ornavel::UI::NumericNoticeView* quests = badge("DailyQuestsTabButton");
    ASSERT_NE(achievements, nullptr);
    ASSERT_NE(quests, nullptr);

    // Takes the reward due on the type's row and waits until it is booked.
    const auto claim = [this](E_AchievementTypeId type) {
        const std::shared_ptr<Achievement> held = *DataManager::Instance()->Achievements().Get(type);
        const int before = held->RewardReceiveCount();
        Row(static_cast<int>(type))->GetRewardButton()->GetButton()->Click();
        ASSERT_TRUE(RunUntil([&held, before] { return held->RewardReceiveCount() == before + 1; }));
        runner.RunFrames(5);
        OpenWindow<Ornavel::UI::Window::RewardWindow>()->Hide(false);
        runner.RunFrames(5);
    };
    using Type = E_AchievementTypeId;
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* count;  // null: hidden
    };
    // The value 60 reaches the targets 20 and 50, so the first type has two rewards waiting but
    // adds only 1 to the badge. Taking the first leaves the badge at 2, as the second is still
    // due. Only when both are taken does the type drop out, and with the last type gone the badge
    // is hidden instead of showing 0.
    const Step steps[] = {
        {"two tasks of one type reached",
         [] { DataManager::Instance()->AddAchievementProgress(Type::COLLECT_DEFENSE_PER_ROUND, 60); }, "1"},
        {"a task of another type reached",
         [] { DataManager::Instance()->AddAchievementProgress(Type::COLLECT_EXTRA_REWARDS, 20); }, "2"},
        {"the first of two rewards taken", [&] { claim(Type::COLLECT_DEFENSE_PER_ROUND); }, "2"},
        {"the second taken", [&] { claim(Type::COLLECT_DEFENSE_PER_ROUND); }, "1"},
        {"the other type's taken", [&] { claim(Type::COLLECT_EXTRA_REWARDS); }, nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // An ASSERT inside claim returns only from that lambda, so the failure has to be passed on
        // here to end the test.
        ASSERT_NO_FATAL_FAILURE(step.act());
        EXPECT_EQ(achievements->GetGameObject()->IsActiveSelf(), step.count != nullptr);
        if (step.count != nullptr) {
            EXPECT_EQ(achievements->ValueText()->GetText(), step.count);
        }
        EXPECT_FALSE(quests->GetGameObject()->IsActiveSelf()) << "the daily quests tab counts quests only";
    }
}

}  // namespace
}  // namespace MenuTest
