/*
 * Drives tab groups from set-up to clicks and checks what they report. Tabs are real buttons on a
 * canvas, clicked through the event system, while a group maps indices to tabs, keeps the active
 * and previous index, and notifies listeners. The fixture gathers those notifications in one list,
 * and the tests compare it with the tabs' on flags, their redraw counts and the number of tab
 * sounds played. The later tests add pages that are shown and hidden with their tabs, and a
 * selected mark that moves independently of the active tab. Groups are configured before the first
 * step, since that step starts them.
 */
#include "ui/pages/TabGroup.h"

#include <gtest/gtest.h>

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
#include "ui/pages/Page.h"
#include "ui/pages/PageTabGroup.h"
#include "ui/pages/SelectableTabButton.h"
#include "ui/pages/SelectableTabGroup.h"

namespace {

using Engine::Ref;
using Engine::UiBuilder;
using Ornavel::UI::Page;
using Ornavel::UI::PageTabGroup;
using Ornavel::UI::SelectableTabButton;
using Ornavel::UI::SelectableTabGroup;
using Ornavel::UI::TabButton;
using Ornavel::UI::TabGroup;

using Log = std::vector<std::string>;

// Counts its redraws, as a tab that draws its looks would redraw.
template <class TBase>
class CountingTab : public TBase {
public:
    int applied = 0;
    // The base version is not called, so a redraw request leaves no trace but the count.
    void ApplyState() override { ++applied; }
};
using LookTab = CountingTab<TabButton>;
using SelectTab = CountingTab<SelectableTabButton>;

// Writes its steps to a shared log ("1.Show"), calling the base so the page events are raised.
class LogPage : public Page {
public:
    std::string label;
    // Must be set before the page receives its first call, because the overrides write through it
    // without a check. The pages of a test share one log, which makes the order between pages
    // visible.
    std::shared_ptr<Log> log;

    // The entry is written before the base call, here and in the two overrides below, so the log
    // gives the order in which calls begin even if one runs inside another.
    void Init() override {
        log->push_back(label + ".Init");
        Page::Init();
    }
    void Show() override {
        log->push_back(label + ".Show");
        Page::Show();
    }
    void Hide() override {
        log->push_back(label + ".Hide");
        Page::Hide();
    }
};

// Three tabs side by side on a canvas; the group is added but not started, so each test sets
// it up as the editor would before the first frame.
class TabGroupTest : public ::testing::Test {
protected:
    Engine::HeadlessRunner runner;
    Engine::EventSystem* events = UiBuilder::CreateEventSystem();
    Engine::Canvas* canvas = UiBuilder::CreateCanvas();
    std::vector<int> changes;

    // The clip is registered before a test body runs, so that a tab click has a sound to play and
    // TabSounds can count it.
    void SetUp() override { Engine::Resources::RegisterAudioClip("Sounds/Click2", 0.1f); }

    template <class TTab>
    std::vector<TTab*> MakeTabs(int count) {
        std::vector<TTab*> tabs;
        for (int i = 0; i < count; ++i) {
            // Tabs are 300 wide and 350 apart, at x = -350, 0, 350 and so on, which leaves gaps of
            // 50. A click at the centre of one tab therefore cannot land on its neighbour.
            Engine::Button* button =
                UiBuilder::CreateButton(canvas->GetGameObject(), "Tab" + std::to_string(i), "Tab", {300, 100},
                                        {-350.0f + 350.0f * static_cast<float>(i), 0});
            auto* tab = button->GetGameObject()->template AddComponent<TTab>();
            tab->SetButton(button);
            tabs.push_back(tab);
        }
        return tabs;
    }

    template <class TGroup, class TTab>
    TGroup* MakeGroup(const std::vector<TTab*>& tabs, int defaultIndex) {
        // Adding the component does not start the group yet, so the default index and the map set
        // below are in place when the first step starts it.
        auto* group = Engine::GameObject::Create("Tabs")->AddComponent<TGroup>();
        group->SetDefaultTabIndex(defaultIndex);
        TabGroup::TabButtonMap map;
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            map.Set(static_cast<int>(i), Ref<TabButton>(tabs[i]));
        }
        group->SetTabButtons(map);
        // Subscribed before the group starts, so a notification sent during start-up would show in
        // changes too.
        group->onActiveTabChanged.Subscribe([this](int index) { changes.push_back(index); });
        return group;
    }

    // Goes through the event system at the tab's place on the screen rather than calling the
    // button directly, so the whole path from pointer to group is covered.
    void Click(const TabButton* tab) { events->Click(UiBuilder::ScreenPointOf(tab)); }

    // Looks the clip up by its short name, without the folder. The tests compare the total with
    // fixed numbers, so they rely on none having been played when they begin.
    static int TabSounds() { return Engine::AudioOutput::Headless()->CountPlayed("Click2"); }

    template <class TTab>
    static std::vector<bool> Looks(const std::vector<TTab*>& tabs) {
        std::vector<bool> on;
        for (const TTab* tab : tabs) {
            on.push_back(tab->IsOn());
        }
        return on;
    }
};

TEST_F(TabGroupTest, StartActivatesTheDefaultTabWithoutNotifying) {
    const auto tabs = MakeTabs<LookTab>(3);
    TabGroup* group = MakeGroup<TabGroup>(tabs, 1);
    runner.Step();

    EXPECT_TRUE(group->IsInit());
    EXPECT_EQ(Looks(tabs), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(group->ActiveTabIndex(), 1);
    // With no earlier tab to remember, the previous index starts out equal to the active one.
    EXPECT_EQ(group->PrevActiveTabIndex(), 1);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(TabSounds(), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tabs[i]->Index(), i);
    }
    // Every tab draws once at its start; only the tab that turned on draws again.
    EXPECT_EQ(tabs[0]->applied, 1);
    EXPECT_EQ(tabs[1]->applied, 2);
    EXPECT_EQ(tabs[2]->applied, 1);

    group->Init(2);
    EXPECT_EQ(group->ActiveTabIndex(), 1) << "a group initialises once";
}

TEST_F(TabGroupTest, ClickOnAnotherTabPlaysTheTabSoundMovesTheLookAndNotifiesOnce) {
    const auto tabs = MakeTabs<LookTab>(3);
    TabGroup* group = MakeGroup<TabGroup>(tabs, 1);
    runner.Step();

    Click(tabs[2]);
    EXPECT_EQ(TabSounds(), 1);
    // Ends the test here if nothing was played, because the next line reads through the pointer.
    ASSERT_NE(Engine::AudioOutput::Headless()->Last(), nullptr);
    EXPECT_EQ(Engine::AudioOutput::Headless()->Last()->clipPath, "Sounds/Click2");
    EXPECT_EQ(Looks(tabs), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(group->ActiveTabIndex(), 2);
    EXPECT_EQ(group->PrevActiveTabIndex(), 1);
    EXPECT_EQ(changes, std::vector<int>{2});
    EXPECT_EQ(tabs[0]->applied, 1) << "a tab already off is not redrawn";

    // The repeated click must leave the previous index at 1. If it were handled as a change from 2
    // to 2, the previous index would become 2.
    Click(tabs[2]);
    EXPECT_EQ(TabSounds(), 1) << "the active tab ignores clicks";
    EXPECT_EQ(changes, std::vector<int>{2});
    EXPECT_EQ(group->PrevActiveTabIndex(), 1);
}

TEST_F(TabGroupTest, UnavailableTabIgnoresClicksSilently) {
    const auto tabs = MakeTabs<LookTab>(3);
    TabGroup* group = MakeGroup<TabGroup>(tabs, 1);
    runner.Step();

    tabs[0]->SetIsAvailable(false);
    EXPECT_EQ(tabs[0]->applied, 2) << "a change of availability redraws";
    tabs[0]->SetIsAvailable(false);
    EXPECT_EQ(tabs[0]->applied, 2) << "the same value does not";
    Click(tabs[0]);
    EXPECT_EQ(TabSounds(), 0);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(Looks(tabs), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(group->ActiveTabIndex(), 1);

    // A tab destroyed since the group was set up reads as absent; the others switch on.
    Engine::Destroy(tabs[2]->GetGameObject());
    EXPECT_EQ(group->GetTabButton(2), nullptr);
    // Tab 0 is still unavailable, yet the plain group switches it on: availability stops clicks,
    // not a direct call. PageTabGroup differs and refuses such a tab with a warning.
    group->SetActiveTab(0, true);
    EXPECT_TRUE(tabs[0]->IsOn());
    EXPECT_EQ(changes, std::vector<int>{0});
}

TEST_F(TabGroupTest, TabsKeepTheOrderTheyWereSetUpIn) {
    const auto tabs = MakeTabs<LookTab>(3);
    auto* group = Engine::GameObject::Create("Tabs")->AddComponent<TabGroup>();
    // Has to come before the first step, which would otherwise initialise the group with its
    // default tab.
    group->SetIsAutoInit(false);
    TabGroup::TabButtonMap map;
    map.Set(2, Ref<TabButton>(tabs[2]));
    map.Set(0, Ref<TabButton>(tabs[0]));
    group->SetTabButtons(map);
    runner.Step();
    EXPECT_FALSE(group->IsInit()) << "without auto init the owner initialises";

    group->Init(0);
    group->AddTabButton(1, tabs[1]);
    EXPECT_EQ(tabs[1]->Index(), 1);
    // Tab 1 is offered under index 0, which tab 0 already holds, so the entry stays as it was.
    group->AddTabButton(0, tabs[1]);
    EXPECT_EQ(group->GetTabButton(0), tabs[0]) << "a taken index is refused";
    std::vector<int> keys;
    for (const auto& [index, tab] : group->TabButtons()) {
        keys.push_back(index);
    }
    // The keys come back in the order of insertion, not sorted: 2 and 0 from the map, then 1 added
    // later.
    EXPECT_EQ(keys, (std::vector<int>{2, 0, 1}));

    // First means first inserted, so index 2 becomes active although 0 is the lowest index.
    group->SetFirstActiveTab(true);
    EXPECT_EQ(group->ActiveTabIndex(), 2);
    group->onActiveTabChanged.Subscribe([this](int index) { changes.push_back(index); });
    runner.Step();
    Click(tabs[1]);
    EXPECT_EQ(changes, std::vector<int>{1}) << "a tab added at run time takes clicks";

    // UNACTIVE_INDEX is accepted as a target although no tab has it, and leaves the group with
    // every tab off.
    group->SetActiveTab(TabGroup::UNACTIVE_INDEX, false);
    EXPECT_EQ(Looks(tabs), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(group->ActiveTabIndex(), TabGroup::UNACTIVE_INDEX);
}

TEST_F(TabGroupTest, ARemovedTabNoLongerReachesTheGroupAndFreesItsIndex) {
    const auto tabs = MakeTabs<LookTab>(3);
    TabGroup* group = MakeGroup<TabGroup>(tabs, 0);
    runner.Step();

    EXPECT_TRUE(group->RemoveTabButton(1));
    EXPECT_FALSE(group->RemoveTabButton(1)) << "no longer a key";
    EXPECT_EQ(group->GetTabButton(1), nullptr);
    Click(tabs[1]);
    EXPECT_TRUE(changes.empty()) << "its clicks no longer reach the group";
    EXPECT_EQ(TabSounds(), 0);

    // The index is free for another tab, which then takes clicks once.
    group->AddTabButton(1, tabs[2]);
    EXPECT_EQ(group->GetTabButton(1), tabs[2]);
    // Tab 2 is now held under both index 1 and index 2, so clearing has to detach it from both. A
    // listener left behind would show up in the clicks below.
    group->ClearTabButtons();
    EXPECT_TRUE(group->TabButtons().Empty());
    for (const LookTab* tab : tabs) {
        Click(tab);
    }
    EXPECT_TRUE(changes.empty()) << "a cleared group hears no tab";
    // This tab was active under index 0 before the clear. Its click now reports 5, once and with
    // one sound, so neither the old index nor an old listener survives.
    group->AddTabButton(5, tabs[0]);
    Click(tabs[0]);
    EXPECT_EQ(changes, std::vector<int>{5});
    EXPECT_EQ(TabSounds(), 1);
}

// Tabs built at run time are added before the owner's Init, as the language and bot pickers do:
// each tab still reaches the group once, so removing it silences it.
TEST_F(TabGroupTest, ATabAddedBeforeInitIsHeardOnceAndRemovedForGood) {
    const auto tabs = MakeTabs<LookTab>(3);
    auto* group = Engine::GameObject::Create("Tabs")->AddComponent<TabGroup>();
    group->SetIsAutoInit(false);
    group->onActiveTabChanged.Subscribe([this](int index) { changes.push_back(index); });
    for (int i = 0; i < 3; ++i) {
        group->AddTabButton(i, tabs[static_cast<std::size_t>(i)]);
    }
    group->Init(0);
    // The second call must not subscribe to the tabs again, or the listener count checked below
    // would be 2.
    group->Init(0);
    runner.Step();
    for (const LookTab* tab : tabs) {
        EXPECT_EQ(tab->onClick.ListenerCount(), 1u);
    }
    EXPECT_TRUE(group->RemoveTabButton(2));
    Click(tabs[2]);
    EXPECT_TRUE(changes.empty()) << "a removed tab no longer reaches the group";
    Click(tabs[1]);
    EXPECT_EQ(changes, std::vector<int>{1});
    EXPECT_EQ(TabSounds(), 1);
}

TEST_F(TabGroupTest, PageTabGroupHidesTheOldPageBeforeShowingTheNewOne) {
    const auto tabs = MakeTabs<LookTab>(3);
    auto log = std::make_shared<Log>();
    PageTabGroup::PageMap pages;
    std::vector<LogPage*> pageList;
    for (int i = 0; i < 3; ++i) {
        auto* page = Engine::GameObject::Create("Page" + std::to_string(i))->AddComponent<LogPage>();
        // Label and log are filled in before the group's first step, which already calls Hide and
        // Show on the pages.
        page->label = std::to_string(i);
        page->log = log;
        pages.Set(i, Ref<Page>(page));
        pageList.push_back(page);
    }
    std::vector<Page*> shown;
    // The event belongs to the Page class and outlives this test, so the token is kept to
    // unsubscribe at the end. The handler refers to the local list and must not be called after
    // the test returns.
    const Engine::EventToken token =
        Page::onPageShowed.Subscribe([&shown](Page* page) { shown.push_back(page); });

    auto* group = MakeGroup<PageTabGroup>(tabs, 1);
    group->SetPages(pages);
    runner.Step();
    // At start the pages of the other tabs are hidden first, in index order, then the default page
    // is shown and initialised. Show is entered before Init.
    EXPECT_EQ(*log, (Log{"0.Hide", "2.Hide", "1.Show", "1.Init"}));
    EXPECT_EQ(shown, std::vector<Page*>{pageList[1]});
    EXPECT_FALSE(pageList[0]->IsShow());
    EXPECT_TRUE(pageList[1]->IsShow());

    log->clear();
    Click(tabs[2]);
    // Only the page being left is hidden. Page 0 was hidden at the start and gets no second call.
    EXPECT_EQ(*log, (Log{"1.Hide", "2.Show", "2.Init"}));
    EXPECT_EQ(TabSounds(), 1);
    EXPECT_EQ(changes, std::vector<int>{2});
    EXPECT_EQ(group->ActiveTabIndex(), 2);
    EXPECT_EQ(group->ActivePage(), pageList[2]);
    EXPECT_EQ(group->PrevPage(), pageList[1]);

    log->clear();
    group->SetActiveTab(2, false);
    EXPECT_TRUE(log->empty()) << "a page already initialised and shown is not shown again";

    // An unavailable tab is refused with the warning and nothing changes.
    tabs[0]->SetIsAvailable(false);
    CoreTest::LogCapture capture;
    group->SetActiveTab(0, true);
    EXPECT_TRUE(capture.Contains("Enabled TabButton index: 0"));
    EXPECT_TRUE(log->empty());
    EXPECT_EQ(group->ActiveTabIndex(), 2);
    EXPECT_EQ(changes, std::vector<int>{2});

    // A page shown again after a hide keeps its content: it is not initialised twice.
    log->clear();
    Click(tabs[1]);
    EXPECT_EQ(*log, (Log{"2.Hide", "1.Show"}));
    Page::onPageShowed.Unsubscribe(token);
}

TEST_F(TabGroupTest, SelectingMovesOnlyTheSelectedMark) {
    const auto tabs = MakeTabs<SelectTab>(4);
    // The default tab 1 is active and no tab is selected yet, so the two states can be told apart
    // when the mark goes to tab 3.
    auto* group = MakeGroup<SelectableTabGroup>(tabs, 1);
    std::vector<int> selected;
    group->onSelectTabChenged.Subscribe([&selected](int index) { selected.push_back(index); });
    runner.Step();
    EXPECT_EQ(group->SelectTabIndex(), TabGroup::UNACTIVE_INDEX);

    // Redraws from start-up are already in the count, so the check below compares with this value
    // instead of a fixed number.
    const int before = tabs[0]->applied;
    group->SetSelectTab(3);
    EXPECT_EQ(group->SelectTabIndex(), 3);
    EXPECT_EQ(selected, std::vector<int>{3});
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tabs[i]->IsSelect(), i == 3) << i;
    }
    // Tab 0 was unselected before and after, and is still redrawn once. The on state works
    // differently: there, a tab whose state does not change is not redrawn.
    EXPECT_EQ(tabs[0]->applied, before + 1) << "setting the mark always redraws";
    EXPECT_EQ(group->ActiveTabIndex(), 1);
    EXPECT_EQ(Looks(tabs), (std::vector<bool>{false, true, false, false}));
    EXPECT_TRUE(changes.empty());
}

}  // namespace
