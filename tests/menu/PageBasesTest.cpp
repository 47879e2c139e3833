/*
 * Runs the three page base classes on a headless engine with pages, tab buttons and a tab group
 * built in code instead of loaded from a scene. MakeGroup wires tabs and pages by index, each test
 * hands the group to an owning page, and a frame runs before anything is shown. Pages made from
 * LogPage write their calls to one list shared through the fixture, so a test can compare the
 * order of calls across the owner and its tabs. Other checks use the active tab index and the
 * number of click sounds played.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioOutput.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "menu/pages/PageWithPageTabGroup.h"
#include "menu/pages/SinglePage.h"
#include "menu/pages/SinglePageWithPageTabGroup.h"
#include "ui/pages/PageTabGroup.h"
#include "ui/pages/TabButton.h"

namespace {

using Engine::Ref;
using Engine::UiBuilder;
using Ornavel::Menu::PageWithPageTabGroup;
using Ornavel::Menu::SinglePage;
using Ornavel::Menu::SinglePageWithPageTabGroup;
using Ornavel::UI::Page;
using Ornavel::UI::PageTabGroup;
using Ornavel::UI::TabButton;
using Ornavel::UI::TabGroup;

using Log = std::vector<std::string>;

// Logs focus steps ("1.Focus") so the calls a switch makes can be compared as a list.
template <class TBase>
class LogPage : public TBase {
public:
    // MakePage fills both fields right after AddComponent. The overrides use log without a null
    // check, so it must be set before the first Show or focus call.
    std::string label;
    std::shared_ptr<Log> log;

    void Show() override {
        // Logged before the base call, so an owner's entry comes ahead of those of the tab pages
        // its base shows: "outer.Show", then "0.Show".
        log->push_back(label + ".Show");
        TBase::Show();
    }
    void OnFocus() override {
        log->push_back(label + ".Focus");
        TBase::OnFocus();
    }
    void OnUnFocus() override {
        log->push_back(label + ".UnFocus");
        TBase::OnUnFocus();
    }
};

class PageBasesTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the runner exists before the event system and
    // canvas are created, and it is destroyed after the members below it.
    Engine::HeadlessRunner runner;
    Engine::EventSystem* events = UiBuilder::CreateEventSystem();
    Engine::Canvas* canvas = UiBuilder::CreateCanvas();
    std::shared_ptr<Log> log = std::make_shared<Log>();

    void SetUp() override { Engine::Resources::RegisterAudioClip("Sounds/Click2", 0.1f); }

    // A running total, not a count per press, so the tests compare it with 0, 1, 2 as presses add
    // up.
    static int ClickSounds() { return Engine::AudioOutput::Headless()->CountPlayed("Click2"); }

    Engine::Button* MakeButton(const std::string& name, float x) {
        return UiBuilder::CreateButton(canvas->GetGameObject(), name, name, {200, 100}, {x, 0});
    }

    template <class TPage>
    TPage* MakePage(const std::string& label) {
        auto* page = Engine::GameObject::Create("Page" + label)->AddComponent<TPage>();
        page->label = label;
        page->log = log;
        return page;
    }

    // Tabs 0..count-1, each with a page of type TTabPage; the group is not auto-initialised,
    // as its owning page initialises it.
    template <class TTabPage>
    PageTabGroup* MakeGroup(int count, int defaultIndex, std::vector<TabButton*>& tabs,
                            std::vector<TTabPage*>& pages) {
        auto* group = Engine::GameObject::Create("Tabs")->AddComponent<PageTabGroup>();
        group->SetIsAutoInit(false);
        group->SetDefaultTabIndex(defaultIndex);
        TabGroup::TabButtonMap buttons;
        PageTabGroup::PageMap pageMap;
        for (int i = 0; i < count; ++i) {
            // For three tabs x is -400, -100 and 200, so each button has its own place on the
            // canvas.
            Engine::Button* button =
                MakeButton("Tab" + std::to_string(i), -400.0f + 300.0f * static_cast<float>(i));
            auto* tab = button->GetGameObject()->AddComponent<TabButton>();
            tab->SetButton(button);
            tabs.push_back(tab);
            // Tab button and page share the key i in their two maps, which is what pairs tab i
            // with page i.
            buttons.Set(i, Ref<TabButton>(tab));
            auto* page = MakePage<TTabPage>(std::to_string(i));
            pages.push_back(page);
            pageMap.Set(i, Ref<Page>(page));
        }
        group->SetTabButtons(buttons);
        group->SetPages(pageMap);
        return group;
    }
};

TEST_F(PageBasesTest, BackPressesTheBackButtonAndDoesNothingWithoutOne) {
    auto* without = MakePage<LogPage<SinglePage>>("plain");
    auto* with = MakePage<LogPage<SinglePage>>("back");
    with->SetBackButton(MakeButton("BackButton", 0));
    int backs = 0;
    // One counter serves both pages: the first would add 1 and the second adds 10, so 10 and then
    // 20 prove that only the page with a button raised its event.
    without->onBackButtonClicked.Subscribe([&backs] { ++backs; });
    with->onBackButtonClicked.Subscribe([&backs] { backs += 10; });
    runner.Step();

    without->Back();
    EXPECT_EQ(backs, 0);
    EXPECT_EQ(ClickSounds(), 0);

    with->Back();
    EXPECT_EQ(backs, 10);
    EXPECT_EQ(ClickSounds(), 1);
    // This press goes through the event system at the button's screen point, whereas the one above
    // calls Back directly.
    events->Click(UiBuilder::ScreenPointOf(with->BackButtonRef()));
    EXPECT_EQ(backs, 20) << "the key and a press are the same action";
    EXPECT_EQ(ClickSounds(), 2);
}

// The outer page gets no back button of its own, yet its event is expected once when the inner
// page goes back, and that single call plays two click sounds.
TEST_F(PageBasesTest, BackInsideATabPageLeavesTheWholePageWithTwoClicks) {
    std::vector<TabButton*> tabs;
    std::vector<LogPage<SinglePage>*> pages;
    PageTabGroup* group = MakeGroup(2, 0, tabs, pages);
    pages[1]->SetBackButton(MakeButton("InnerBack", 0));
    auto* outer = MakePage<LogPage<SinglePageWithPageTabGroup>>("outer");
    outer->SetPageTabGroup(group);
    int outerBacks = 0;
    outer->onBackButtonClicked.Subscribe([&outerBacks] { ++outerBacks; });
    runner.Step();
    outer->Show();
    group->SetActiveTab(1, true);

    pages[1]->Back();
    EXPECT_EQ(outerBacks, 1);
    EXPECT_EQ(ClickSounds(), 2);
}

TEST_F(PageBasesTest, SinglePageWithTabsReopensOnItsDefaultTab) {
    std::vector<TabButton*> tabs;
    std::vector<LogPage<Page>*> pages;
    PageTabGroup* group = MakeGroup(3, 0, tabs, pages);
    auto* outer = MakePage<LogPage<SinglePageWithPageTabGroup>>("outer");
    outer->SetPageTabGroup(group);
    std::vector<int> changes;
    group->onActiveTabChanged.Subscribe([&changes](int index) { changes.push_back(index); });
    runner.Step();

    outer->Show();
    EXPECT_EQ(group->ActiveTabIndex(), 0);
    EXPECT_TRUE(pages[0]->IsShow());

    // Default tab still active: shown again, no switch.
    outer->Hide();
    log->clear();
    outer->Show();
    // Comparing the whole list also proves that no focus or unfocus call was made on reopening.
    EXPECT_EQ(*log, (Log{"outer.Show", "0.Show"}));
    EXPECT_TRUE(changes.empty());

    // Switching focuses the new tab page and unfocuses the old one.
    log->clear();
    group->SetActiveTab(2, true);
    // The order counts here: the new page is shown before the old one loses focus, and gains focus
    // last.
    EXPECT_EQ(*log, (Log{"2.Show", "0.UnFocus", "2.Focus"}));

    // Back on the default tab without notification.
    outer->Hide();
    log->clear();
    // Drops whatever the switch to tab 2 reported, so the empty check below speaks for the
    // reopening alone.
    changes.clear();
    outer->Show();
    EXPECT_EQ(group->ActiveTabIndex(), 0);
    EXPECT_TRUE(pages[0]->IsShow());
    EXPECT_FALSE(pages[2]->IsShow());
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(*log, (Log{"outer.Show", "0.Show"}));
}

TEST_F(PageBasesTest, ShowNextTabPageSkipsUnavailableTabsAndWraps) {
    struct Case {
        int active;
        std::vector<bool> available;
        int expected;
    };
    // From 0 with tab 1 unavailable the next is 2; from 2 the search wraps to 0; with all
    // available 0 goes to 1; and when 1 is the only available tab it stays active.
    const std::vector<Case> cases = {
        {0, {true, false, true}, 2},
        {2, {true, false, true}, 0},
        {0, {true, true, true}, 1},
        {1, {false, true, false}, 1},
    };
    for (const Case& c : cases) {
        std::vector<TabButton*> tabs;
        std::vector<LogPage<Page>*> pages;
        // The starting tab is passed as the group's default, so Show opens on it and no separate
        // switch is needed.
        PageTabGroup* group = MakeGroup(3, c.active, tabs, pages);
        auto* page = MakePage<LogPage<PageWithPageTabGroup>>("store");
        page->SetPageTabGroup(group);
        runner.Step();
        page->Show();
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            tabs[i]->SetIsAvailable(c.available[i]);
        }
        page->ShowNextTabPage();
        EXPECT_EQ(group->ActiveTabIndex(), c.expected) << "from " << c.active;
        // Each case builds its own objects under the same names, so the old ones are destroyed and
        // a frame is run before the next case starts.
        Engine::GameObject::Destroy(page->GetGameObject());
        Engine::GameObject::Destroy(group->GetGameObject());
        for (TabButton* tab : tabs) {
            Engine::GameObject::Destroy(tab->GetGameObject());
        }
        for (auto* tabPage : pages) {
            Engine::GameObject::Destroy(tabPage->GetGameObject());
        }
        runner.Step();
    }
}

TEST_F(PageBasesTest, ReturnDefaultPageOnUnFocusSwitchesBackWithoutFocusCalls) {
    for (const bool returnDefault : {false, true}) {
        std::vector<TabButton*> tabs;
        std::vector<LogPage<Page>*> pages;
        PageTabGroup* group = MakeGroup(3, 0, tabs, pages);
        auto* page = MakePage<LogPage<PageWithPageTabGroup>>("store");
        page->SetPageTabGroup(group);
        page->SetIsReturnDefaultPage(returnDefault);
        runner.Step();
        page->Show();
        // Moves off the default tab, so that the two settings end on different tabs: 1 when it is
        // kept, 0 when it is returned to.
        page->ShowTabPage(1);

        log->clear();
        page->OnUnFocus();
        page->Hide();
        const int expectedTab = returnDefault ? 0 : 1;
        const std::string unfocused = std::to_string(expectedTab) + ".UnFocus";
        EXPECT_EQ(group->ActiveTabIndex(), expectedTab) << returnDefault;
        // Entries are counted rather than compared as a list, so Show entries in between do not
        // matter.
        EXPECT_EQ(std::count(log->begin(), log->end(), "store.UnFocus"), 1);
        EXPECT_EQ(std::count(log->begin(), log->end(), unfocused), 1) << returnDefault;
        // With the return switched on, page 1 was active but must get no unfocus call; the one
        // call goes to page 0, which is active by then.
        EXPECT_EQ(std::count(log->begin(), log->end(), "1.UnFocus"), returnDefault ? 0 : 1);

        log->clear();
        page->Show();
        EXPECT_TRUE(pages[expectedTab]->IsShow()) << returnDefault;
        Engine::GameObject::Destroy(page->GetGameObject());
        Engine::GameObject::Destroy(group->GetGameObject());
        runner.Step();
    }
}

}  // namespace
