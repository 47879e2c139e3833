// The reward window's six layouts with their glows and the customization button, the
// multi-reward window's pages, and the newbie, rank, level-up windows shown through the window
// manager on the scene Main.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "RewardFixture.h"
#include "data/seasons/Season.h"
#include "data/stuff/UsedStuff.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "ui/views/UsedStuffView.h"
#include "support/LogCapture.h"
#include "ui/WindowTestFixture.h"
#include "ui/views/RankView.h"
#include "ui/views/ReceivedItemView.h"
#include "ui/views/ShipStatView.h"
#include "windows/rewards/MultiRewardWindow.h"
#include "windows/offers/NewbieBonusWindow.h"
#include "windows/rewards/RankChangeWindow.h"
#include "windows/rewards/RewardWindow.h"
#include "windows/rewards/UserLevelUpWindow.h"

namespace WindowsTest {
namespace {

using Ornavel::UI::Window::BaseWindow;
using Ornavel::UI::Window::MultiRewardWindow;
using Ornavel::UI::Window::NewbieBonusWindow;
using Ornavel::UI::Window::RankChangeWindow;
using Ornavel::UI::Window::RewardWindow;
using Ornavel::UI::Window::UserLevelUpWindow;

// Frame and Shell make the cosmetic kinds used to bring up the customization button; the second
// constructor argument is fixed, so tests vary the type alone.
ItemPtr Frame(int typeId) {
    return std::make_shared<Ornavel::FrameReceivedItem>(typeId, 70);
}
ItemPtr Shell(int typeId) {
    return std::make_shared<Ornavel::ShellReceivedItem>(typeId, 80);
}
// The counts run from 1 to `count`, so the number on a view tells which item it is: Golds(3) gives
// 1, 2, 3. A count of 0 gives an empty list.
Items Golds(int count) {
    Items items;
    for (int i = 1; i <= count; ++i) {
        items.push_back(Gold(i));
    }
    return items;
}

// The three vectors run in parallel, one entry per item view. Both flags start as true and are
// turned off by a counterexample, so empty content leaves them true; a test has to check `glows`
// as well.
struct Placed {
    std::vector<Engine::Vector3> positions;
    std::vector<Engine::Vector3> scales;
    std::vector<std::string> counts;
    int glows = 0;
    bool glowsBehind = true;
    bool glowsAtItems = true;
};

// The item views and glows under the reward window's content, in child order.
Placed Contents(const RewardWindow* window) {
    Placed placed;
    Engine::GameObject* content = window->Content()->GetGameObject();
    bool seenItem = false;
    std::vector<Engine::Vector3> glowsAt;
    std::vector<Engine::Vector3> backgroundsAt;
    for (int i = 0; i < content->GetChildCount(); ++i) {
        Engine::GameObject* child = content->GetChild(i);
        // A child is told apart by its component: one without a ReceivedItemView is counted as a
        // glow, so any other object put under the content would be counted too.
        if (auto* view = child->GetComponent<Ornavel::UI::ReceivedItemView>()) {
            seenItem = true;
            placed.positions.push_back(child->GetTransform()->LocalPosition());
            placed.scales.push_back(child->GetTransform()->LocalScale());
            placed.counts.push_back(view->CountText()->GetText());
            // World positions are used here and for the glows because a background sits under its
            // item view while a glow sits directly under the content; their local positions have
            // different origins.
            backgroundsAt.push_back(view->BgImage()->GetTransform()->Position());
        } else {
            ++placed.glows;
            glowsAt.push_back(child->GetTransform()->Position());
            // Once false it stays false. With the children glow, item, glow, the first glow keeps
            // it true and the second, coming after an item, turns it off.
            placed.glowsBehind = placed.glowsBehind && !seenItem;
        }
    }
    // Each glow was moved to the front when made, so the first item's glow is the last of them.
    std::reverse(glowsAt.begin(), glowsAt.end());
    // Different numbers of glows and backgrounds already count as a mismatch. The flag is also in
    // the loop's condition, so the loop is then skipped and no index runs past the shorter list.
    placed.glowsAtItems = glowsAt.size() == backgroundsAt.size();
    for (std::size_t i = 0; placed.glowsAtItems && i < glowsAt.size(); ++i) {
        const Engine::Vector3 d = glowsAt[i] - backgroundsAt[i];
        // Compares x and y with a tolerance of 0.01, since world positions come out of float
        // arithmetic; z is left out. The first pair that is apart ends the loop.
        placed.glowsAtItems = std::abs(d.x) < 0.01f && std::abs(d.y) < 0.01f;
    }
    return placed;
}

class RewardWindowsTest : public WindowTest::MainScene {
protected:
    void RegisterExtras() override {
        RegisterRewardSounds();
        RegisterItemViews();
        // The newbie bonus test expects the icon to take exactly this size, 40 by 30, so both
        // places change together.
        Engine::Resources::RegisterSprite("StuffIcons/StuffIcon_60", 40, 30);
        // Rank views are found by a number at the end of the path. The rank test uses ranks 1 and
        // 2, which this range covers.
        for (int number = 1; number <= 3; ++number) {
            Engine::Resources::RegisterTemplate("RankViews/RankView_" + std::to_string(number), [] {
                Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("RankView");
                root->AddComponent<Ornavel::UI::RankView>();
                return root;
            });
        }
    }
    void SetUp() override {
        MainScene::SetUp();
        // The reward texts are appended to the common window texts and handed over as one table,
        // so both sets of keys can be resolved.
        Ornavel::Core::Localization::Instance()->SetLanguage("EN",
                                                             std::string(WindowTest::kTexts) + kRewardTexts);
        catalogue_ = std::make_unique<RewardCatalogue>();
        // With 0.05 seconds a frame, the 10 frames in Close are half a second and the 100 steps in
        // UntilStopped are five seconds. A longer hide animation would need more frames in Close.
        runner.SetFrameSeconds(0.05f);
    }
    void TearDown() override {
        // Goes in the reverse order of SetUp: the store gets its earlier members back before the
        // scene is torn down.
        catalogue_.reset();
        MainScene::TearDown();
    }

    // Loaded as an opener does: its close request hides it with animation.
    template <class T>
    T* Load() {
        T* window = Manager()->template LoadWindow<T>();
        EXPECT_NE(window, nullptr);
        if (window != nullptr) {
            // The handler holds a Ref instead of the raw pointer, so a close request that arrives
            // after the window is destroyed does nothing.
            window->onCloseButtonClicked.Subscribe([ref = Engine::Ref<T>(window)] {
                if (ref) {
                    ref->Hide(true);
                }
            });
        }
        return window;
    }
    static bool ButtonShown(const RewardWindow* window) {
        // Reads the button's own active flag, so the answer does not depend on whether its parents
        // are active.
        return window->CustomizationButton()->GetGameObject()->IsActiveSelf();
    }
    bool UntilStopped(const BaseWindow* window) {
        // The bound of 100 steps turns an animation that never ends into a false result instead of
        // a hanging test; callers assert on the result.
        for (int i = 0; i < 100 && !window->IsStopped(); ++i) {
            runner.Step();
        }
        return window->IsStopped();
    }
    // Presses the window's first close button and lets its hide run out.
    void Close(BaseWindow* window) {
        // The close buttons are wired before the window's first frame.
        runner.Step();
        // Needs a window with at least one close button. The click starts the hide and the frames
        // after it finish it, so the window may be destroyed on return and its pointer must not be
        // used again; tests that check this keep a Ref.
        window->CloseButtons().front()->Click();
        runner.RunFrames(10);
    }

    // Held by pointer so that the catalogue exists from SetUp to TearDown, inside the life of the
    // scene, and not for the whole life of the fixture object.
    std::unique_ptr<RewardCatalogue> catalogue_;
};

TEST_F(RewardWindowsTest, TheItemsTakeTheLayoutAndScaleOfTheirCountEachOnAGlowBehindIt) {
    using V = Engine::Vector3;
    struct Case {
        int count;
        std::vector<V> positions;
        float scale;
    };
    // Up to three items stand in one row at y -20. From four on there are two rows, at 65 and
    // -295, with neighbours 270 apart and each row centred on x 0: five items give -135 and 135
    // above, then -270, 0 and 270 below. One or two items are enlarged to 1.2.
    const Case cases[] = {
        {1, {{0, -20, 0}}, 1.2f},
        {2, {{-168, -20, 0}, {168, -20, 0}}, 1.2f},
        {3, {{-284, -20, 0}, {0, -20, 0}, {284, -20, 0}}, 1.0f},
        {4, {{-135, 65, 0}, {135, 65, 0}, {-135, -295, 0}, {135, -295, 0}}, 1.0f},
        {5, {{-135, 65, 0}, {135, 65, 0}, {-270, -295, 0}, {0, -295, 0}, {270, -295, 0}}, 1.0f},
        {6, {{-270, 65, 0}, {0, 65, 0}, {270, 65, 0}, {-270, -295, 0}, {0, -295, 0}, {270, -295, 0}}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        auto* window = Load<RewardWindow>();
        window->Show("Chest of {0}", "You got " + std::to_string(c.count), Golds(c.count), true);
        // The title is expected exactly as given, so a placeholder in it is not filled in by the
        // window.
        EXPECT_EQ(window->TitleText()->GetText(), "Chest of {0}");
        EXPECT_EQ(window->MessageText()->GetText(), "You got " + std::to_string(c.count));
        const Placed placed = Contents(window);
        EXPECT_EQ(placed.positions, c.positions);
        EXPECT_EQ(placed.scales, std::vector<V>(c.positions.size(), V(c.scale, c.scale, c.scale)));
        // Golds numbers its items from 1, so a first view showing "1" means the views follow the
        // order of the list.
        EXPECT_EQ(placed.counts.front(), "1");
        EXPECT_EQ(placed.glows, c.count);
        EXPECT_TRUE(placed.glowsBehind) << "every glow lies before every item view";
        EXPECT_TRUE(placed.glowsAtItems) << "each glow sits where its item's background is";
        EXPECT_FALSE(ButtonShown(window)) << "no cosmetic item";
        Close(window);
    }
}

TEST_F(RewardWindowsTest, NoItemsOrMoreThanSixShowOnlyTitleAndMessageWithAWarning) {
    // These counts lie just outside the layouts, which cover 1 to 6.
    for (int count : {0, 7}) {
        SCOPED_TRACE(count);
        // Made anew in each round, so the warning found below was logged for this count and not
        // for the one before.
        TestSupport::LogCapture log;
        auto* window = Load<RewardWindow>();
        Items items = Golds(count);
        if (count > 0) {
            // Puts a cosmetic item into the list of seven while the button is allowed. The button
            // staying hidden then shows that the items are not searched when there is no layout
            // for them. The guard is needed because back() on an empty list is undefined.
            items.back() = Frame(4);
        }
        window->Show("Title", "Message", items, true);
        EXPECT_TRUE(log.Contains("Not key in itemPositions: " + std::to_string(count)));
        EXPECT_EQ(window->Content()->GetGameObject()->GetChildCount(), 0);
        EXPECT_EQ(window->TitleText()->GetText(), "Title");
        EXPECT_FALSE(ButtonShown(window)) << "the button keeps its template state";
        Close(window);
    }
}

TEST_F(RewardWindowsTest, TheCustomizationButtonNamesTheLastCosmeticKindWhenAllowed) {
    struct Case {
        const char* name;
        Items items;
        bool allowed;
        bool shown;
    };
    // Frame comes first and Shell last, with a gold item between them, so the reported kind tells
    // the last cosmetic item from the first. The second case changes just the permission, and the
    // third has permission but nothing cosmetic.
    const Case cases[] = {
        {"frame then shell, allowed", {Frame(4), Gold(5), Shell(2)}, true, true},
        {"frame then shell, not allowed", {Frame(4), Gold(5), Shell(2)}, false, false},
        {"no cosmetic", {Gold(5)}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* window = Load<RewardWindow>();
        WindowTest::EventLog log;
        // The handler refers to `log`, which ends with this round; the hide below drops the
        // subscription before that.
        window->onCustomizationButtonClicked.Subscribe([&log](Ornavel::E_ReceivedItemType kind) {
            log.Add("customization " + Ornavel::ToString(kind));
        });
        window->Show("Title", "Message", c.items, c.allowed);
        EXPECT_EQ(ButtonShown(window), c.shown);
        // The button's click is wired by the first frame, as in Close, so one step must pass
        // before pressing it.
        runner.Step();
        if (c.shown) {
            const int clicks = Clicks();
            window->CustomizationButton()->Click();
            EXPECT_EQ(Clicks(), clicks + 1);
            EXPECT_EQ(log.Names(), std::vector<std::string>{"customization Shell"});
        }
        // A hide without animation, checked before the next step while the window object can still
        // be read.
        window->Hide(false);
        EXPECT_FALSE(window->onCustomizationButtonClicked.HasListeners()) << "the hide drops its subscribers";
        runner.Step();
    }
}

TEST_F(RewardWindowsTest, TheRewardSoundPlaysAtTheShowAnimationsEventAndTheSingleItemFormWrapsIt) {
    auto* window = Load<RewardWindow>();
    // Passes a single item instead of a list; the position checked further down is that of the
    // one-item layout.
    window->Show("Title", "Message", Gold(9), true);
    EXPECT_TRUE(window->IsAnimation()) << "always shown with its animation";
    // The count is 0 right after Show and 1 once the window has stopped, so the sound is tied to a
    // point in the animation and plays once.
    EXPECT_EQ(Audio().CountPlayed("Reward"), 0);
    ASSERT_TRUE(UntilStopped(window));
    EXPECT_EQ(Audio().CountPlayed("Reward"), 1);
    EXPECT_EQ(Contents(window).positions, std::vector<Engine::Vector3>{Engine::Vector3(0, -20, 0)});
    // A second show of an open window is ignored: no second set of items.
    window->Show("Again", "Message", Golds(2), true);
    // Had the second show been accepted, the title would read "Again" and there would be at least
    // two positions.
    EXPECT_EQ(window->TitleText()->GetText(), "Title");
    EXPECT_EQ(Contents(window).positions.size(), 1u);
}

TEST_F(RewardWindowsTest, TheMultiRewardWindowShowsPagesOfSixOneAtATimeThenHidesItself) {
    struct Case {
        int count;
        std::vector<std::vector<std::string>> pages;
        std::vector<float> scales;
    };
    // Seven items split into 6 and 1, and the page with one item uses the larger scale of its own
    // layout. Twelve fill two pages exactly, with no empty third one. No items means no page at
    // all.
    const Case cases[] = {
        {7, {{"1", "2", "3", "4", "5", "6"}, {"7"}}, {1.0f, 1.2f}},
        {12, {{"1", "2", "3", "4", "5", "6"}, {"7", "8", "9", "10", "11", "12"}}, {1.0f, 1.0f}},
        {0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        MultiRewardWindow* multi = Manager()->LoadWindow<MultiRewardWindow>();
        // Tells whether the window still exists. The loop tests it before calling through `multi`,
        // which dangles once the window has gone.
        const Engine::Ref<MultiRewardWindow> held(multi);
        Items items = Golds(c.count);
        if (c.count > 0) {
            // A cosmetic item on the first page makes the check for a hidden button mean
            // something. Its count is set to 1 so that the page still reads 1 to 6.
            items.front() = Frame(4);
            items.front()->SetCount(1);
        }
        multi->Show("Season", "Rewards", items);
        std::vector<std::vector<std::string>> pages;
        std::vector<float> scales;
        // Closing a page brings up the next or ends the window, so the loop normally ends by
        // itself; the guard stops it after five pages if it does not.
        for (int guard = 0; guard < 5 && held && multi->IsActive(); ++guard) {
            RewardWindow* page = multi->CurrentPage();
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->TitleText()->GetText(), "Season");
            EXPECT_FALSE(ButtonShown(page)) << "never a customization button on a page";
            const Placed placed = Contents(page);
            pages.push_back(placed.counts);
            scales.push_back(placed.scales.front().x);
            // The two are the multi-reward window itself and its current page; a second page
            // opened early would make it three.
            EXPECT_EQ(Manager()->TurnCount(), 2) << "one page at a time";
            Close(page);
        }
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(scales, c.scales);
        runner.Step();
        EXPECT_FALSE(held) << "hidden and gone after its last page";
    }
}

TEST_F(RewardWindowsTest, TheRankWindowShowsTheIncreaseOverTheRankBelowWhenThereIsOne) {
    // The fifth argument is the experience shown for a rank. Rank 2 has 80 and rank 1 has 50, so
    // the increase is 30; rank 1 has nothing below it, so its increase is hidden.
    Ornavel::SeasonInfo::RankMap ranks;
    ranks.Set(1, std::make_shared<Ornavel::Rank>(1, 0, 99, 5, 50, Items{}));
    ranks.Set(2, std::make_shared<Ornavel::Rank>(2, 100, 199, 5, 80, Items{}));
    // Show receives the new rank alone, so the season with the rank below has to be in the store
    // before it. The catalogue puts the earlier season back in TearDown.
    Ornavel::DataManager::Instance()->SetSeasonInfo(
        std::make_shared<Ornavel::SeasonInfo>(4, ranks, Base::DateTime(), Base::DateTime()));
    struct Case {
        int number;
        const char* name;
        const char* exp;
        const char* increase;
    };
    for (const Case& c : {Case{2, "Bosun", "80", "30"}, Case{1, "Cabin boy", "50", nullptr}}) {
        SCOPED_TRACE(c.number);
        auto* window = Load<RankChangeWindow>();
        window->Show(*ranks.Get(c.number), true);
        EXPECT_EQ(window->RankNameText()->GetText(), c.name);
        EXPECT_EQ(window->ExpText()->GetText(), c.exp);
        EXPECT_EQ(window->AddExpText()->GetGameObject()->IsActiveSelf(), c.increase != nullptr);
        if (c.increase != nullptr) {
            EXPECT_EQ(window->AddExpText()->GetText(), c.increase);
        }
        Engine::GameObject* container = window->RankContainer()->GetGameObject();
        // Stops the test on any other number, because the lines below take child 0.
        ASSERT_EQ(container->GetChildCount(), 1);
        EXPECT_NE(container->GetChild(0)->GetComponent<Ornavel::UI::RankView>(), nullptr);
        EXPECT_EQ(container->GetChild(0)->GetTransform()->LocalPosition(), Engine::Vector3());
        EXPECT_EQ(container->GetChild(0)->GetTransform()->LocalScale(), Engine::Vector3::One());
        ASSERT_TRUE(UntilStopped(window));
        Close(window);
    }
    // One sound for each of the two windows; waiting until each has stopped lets the sound's point
    // in the animation pass before the close.
    EXPECT_EQ(Audio().CountPlayed("Reward"), 2);
}

TEST_F(RewardWindowsTest, TheLevelUpRowsShowTheGainOfTheNewLevelAgainstTheLastShipAtThirty) {
    const auto& brig = catalogue_->Brig();
    const auto& frigate = catalogue_->Frigate();
    auto* window = Load<UserLevelUpWindow>();
    // The catalogue's player is still at level 12, so 13 is the level just reached and the rows
    // compare the two.
    window->Show(13, true);
    EXPECT_EQ(window->LevelText()->GetText(), "13");
    struct Row {
        Ornavel::UI::ShipChangeStatView* view;
        int before;
        int after;
        int max;
    };
    // The expected values come from the ships' own formulas instead of written numbers. The brig
    // is the current ship, and the maximum is the frigate, last in the store, at the new user
    // level with 30 as the second argument.
    const Row rows[] = {
        {window->HpShipChangeStatView(), brig->GetHpWithUserLevel(12), brig->GetHpWithUserLevel(13),
         frigate->GetHpWithUserLevel(13, 30)},
        {window->SeatsShipChangeStatView(), brig->GetSeatsWithUserLevel(12), brig->GetSeatsWithUserLevel(13),
         frigate->GetSeatsWithUserLevel(13, 30)},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.view->StatText()->GetText(), std::to_string(row.after)) << "the new value is shown";
        EXPECT_TRUE(row.view->AddText()->GetGameObject()->IsActiveSelf());
        // Both rows expect a gain of exactly 1, which depends on the brig's stats and level in the
        // catalogue; changing those can break this line while the computed values still match.
        EXPECT_EQ(row.view->AddText()->GetText(), "+1");
        EXPECT_EQ(row.view->AddText()->GetColor(), Engine::Color::FromBytes(0, 255, 0, 255));
        // One bar stands at the old value and the other at the new one, both as a share of the
        // same maximum. The casts matter: dividing the ints would give 0 for any value below the
        // maximum.
        EXPECT_FLOAT_EQ(row.view->GetProgressFillView()->Value(),
                        static_cast<float>(row.before) / static_cast<float>(row.max));
        EXPECT_FLOAT_EQ(row.view->AfterProgressFillView()->Value(),
                        static_cast<float>(row.after) / static_cast<float>(row.max));
    }
    ASSERT_TRUE(UntilStopped(window));
    EXPECT_EQ(Audio().CountPlayed("Reward"), 1);
}

TEST_F(RewardWindowsTest, TheNewbieBonusShowsItsPotionsIconAndTheMatchesLeft) {
    auto* window = Load<NewbieBonusWindow>();
    // The potion is passed in directly, so the shown count of 2 comes from this argument and not
    // from the store.
    window->Show(Ornavel::UsedStuff(E_StuffTypeId::PotionNewbie, 2), true);
    Ornavel::Game::UI::UsedStuffView* view = window->GetUsedStuffView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->IconImage()->GetSprite());
    // The icon takes the size of the sprite registered in RegisterExtras.
    EXPECT_EQ(view->IconImage()->GetRectTransform()->SizeDelta(), Engine::Vector2(40.0f, 30.0f));
    EXPECT_EQ(view->CountText()->GetText(), "2");
    ASSERT_TRUE(UntilStopped(window));
    // Taken before the close, because afterwards the raw pointer can no longer be asked whether
    // the window exists.
    const Engine::Ref<NewbieBonusWindow> held(window);
    Close(window);
    EXPECT_FALSE(held) << "closed through its OK button, hidden and gone";
}

TEST_F(RewardWindowsTest, EveryPlainShowIsRefused) {
    std::vector<BaseWindow*> windows{Load<RewardWindow>(), Manager()->LoadWindow<MultiRewardWindow>(),
                                     Load<NewbieBonusWindow>(), Load<UserLevelUpWindow>(),
                                     Load<RankChangeWindow>()};
    // Calling through the base pointer reaches the Show that takes just the animation flag and so
    // carries no content to display. Each window gets its own log capture, so one refusal cannot
    // stand in for another.
    for (BaseWindow* window : windows) {
        TestSupport::LogCapture log;
        window->Show(true);
        EXPECT_TRUE(log.Contains("Use another Show"));
        EXPECT_FALSE(window->IsActive());
    }
}

}  // namespace
}  // namespace WindowsTest
