// The three tab-button styles inside a tab group: on and off looks follow the active tab, an
// unavailable tab keeps its look and ignores taps, and the menu style takes new values at run
// time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/scene/Object.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "menu/bars/StyleBgTabButton.h"
#include "menu/bars/StyleMenuTabButton.h"
#include "ui/pages/TabGroup.h"

namespace {

using Engine::UiBuilder;
using Ornavel::Menu::StyleBgTabButton;
using Ornavel::Menu::StyleMenuTabButton;
using Ornavel::Menu::StyleMenuTabButtonData;
using Ornavel::Menu::StyleTextTabButton;
using Ornavel::UI::TabButton;
using Ornavel::UI::TabGroup;

// The two colours differ in every channel but alpha, so a label left in the wrong state cannot
// compare equal to the expected one.
constexpr Engine::Color kOnColor{1.0f, 0.8f, 0.1f, 1.0f};
constexpr Engine::Color kOffColor{0.4f, 0.4f, 0.5f, 1.0f};

class StyleTabButtonsTest : public ::testing::Test {
public:
    // Members initialise in declaration order, so the runner exists before the event system and
    // canvas are created, and all three exist before SetUp runs.
    Engine::HeadlessRunner runner;
    Engine::EventSystem* events = UiBuilder::CreateEventSystem();
    Engine::Canvas* canvas = UiBuilder::CreateCanvas();

    void SetUp() override {
        Engine::Resources::RegisterAudioClip("Sounds/Click2", 0.1f);
        Engine::Resources::RegisterSprite("Tabs/On", 10, 10);
        Engine::Resources::RegisterSprite("Tabs/Off", 12, 10);
        Engine::Resources::RegisterSprite("Tabs/OnGold", 14, 10);
        // These handles go into every tab and are later compared by pointer, so a look is
        // recognised by sprite identity, not by size or name.
        onSprite = Engine::Resources::Load<Engine::Sprite>("Tabs/On");
        offSprite = Engine::Resources::Load<Engine::Sprite>("Tabs/Off");
    }

    std::shared_ptr<const Engine::Sprite> onSprite;
    std::shared_ptr<const Engine::Sprite> offSprite;

    // Two tabs of one style, the first on; each tab's look reads "on" or "off" from its parts.
    struct Pair {
        // The three vectors run in parallel: index i means the same tab in each, and it is also
        // that tab's key in the group.
        std::vector<TabButton*> tabs;
        std::vector<Engine::Image*> bgs;
        // Holds null for a background-style tab, which is never given a label.
        std::vector<Engine::Text*> names;
    };

    // The signature does not depend on T, so every instantiation fits one member-pointer type and
    // can sit in a table of cases.
    template <class T>
    Pair MakeTabs(TabGroup* group) {
        Pair pair;
        TabGroup::TabButtonMap map;
        for (int i = 0; i < 2; ++i) {
            // Tab centres land at x = -150 and x = 150. With a width of 200 that leaves a gap of
            // 100, so a click aimed at one tab cannot hit the other.
            Engine::Button* button = UiBuilder::CreateButton(
                group->GetGameObject(), "Tab" + std::to_string(i), "", {200, 100}, {-150.0f + 300.0f * i, 0});
            auto* bg = button->GetGameObject()->GetComponent<Engine::Image>();
            auto* name = button->GetGameObject()->GetComponentInChildren<Engine::Text>();
            auto* tab = button->GetGameObject()->AddComponent<T>();
            tab->SetButton(button);
            // The two SetParts overloads take different arguments, so the choice must be made at
            // compile time; a plain if would fail to build for one style or the other. The text
            // style takes the else branch, as the menu style does.
            if constexpr (std::is_base_of_v<StyleBgTabButton, T>) {
                tab->SetParts(bg, onSprite, offSprite);
                pair.names.push_back(nullptr);
            } else {
                tab->SetParts(bg, name, StyleMenuTabButtonData{onSprite, offSprite, kOnColor, kOffColor});
                pair.names.push_back(name);
            }
            pair.tabs.push_back(tab);
            pair.bgs.push_back(bg);
            map.Set(i, Engine::Ref<TabButton>(tab));
        }
        // The group receives the tabs only after both have their button and parts, so it never
        // drives a half-built tab.
        group->SetTabButtons(map);
        return pair;
    }

    // Reduces a tab to one word. With a label, sprite and colour must agree: the on sprite with
    // kOffColor gives "mixed", which fails either expectation, so a half-finished switch is
    // caught. Without a label the sprite alone decides, and "none" means it is neither of the two.
    std::string Look(const Pair& pair, int i) const {
        const bool on = pair.bgs[i]->GetSprite() == onSprite;
        const bool off = pair.bgs[i]->GetSprite() == offSprite;
        if (pair.names[i] != nullptr) {
            if (on && pair.names[i]->GetColor() == kOnColor) {
                return "on";
            }
            if (off && pair.names[i]->GetColor() == kOffColor) {
                return "off";
            }
            return "mixed";
        }
        return on ? "on" : off ? "off" : "none";
    }
};

TEST_F(StyleTabButtonsTest, EachStyleFollowsTheActiveTabAndKeepsItsLookWhenUnavailable) {
    struct Case {
        const char* name;
        Pair (StyleTabButtonsTest::*make)(TabGroup*);
    };
    const std::vector<Case> cases{{"background", &StyleTabButtonsTest::MakeTabs<StyleBgTabButton>},
                                  {"menu", &StyleTabButtonsTest::MakeTabs<StyleMenuTabButton>},
                                  {"text", &StyleTabButtonsTest::MakeTabs<StyleTextTabButton>}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* group = UiBuilder::CreateRect(canvas->GetGameObject(), c.name, {800, 200})
                          ->GetGameObject()
                          ->AddComponent<TabGroup>();
        const Pair pair = (this->*c.make)(group);
        // No tab is selected explicitly, so the checks below also cover the group turning on tab 0
        // by itself.
        runner.Step();
        EXPECT_EQ(Look(pair, 0), "on");
        EXPECT_EQ(Look(pair, 1), "off");

        events->Click(UiBuilder::ScreenPointOf(pair.tabs[1]->GetButton()));
        runner.Step();
        EXPECT_EQ(group->ActiveTabIndex(), 1);
        EXPECT_EQ(Look(pair, 0), "off");
        EXPECT_EQ(Look(pair, 1), "on");

        // Unavailable: the on tab stays on, the off tab stays off and ignores the tap.
        pair.tabs[0]->SetIsAvailable(false);
        // No frame runs before the next two checks, so a change of look caused by SetIsAvailable
        // itself would show here.
        pair.tabs[1]->SetIsAvailable(false);
        EXPECT_EQ(Look(pair, 0), "off");
        EXPECT_EQ(Look(pair, 1), "on");
        events->Click(UiBuilder::ScreenPointOf(pair.tabs[0]->GetButton()));
        runner.Step();
        EXPECT_EQ(group->ActiveTabIndex(), 1);
        EXPECT_EQ(Look(pair, 0), "off");
        // Each case builds its tabs at the same offsets on the shared canvas, so the old group is
        // destroyed and a frame run before the next case clicks there.
        Engine::Destroy(group->GetGameObject());
        runner.Step();
    }
}

TEST_F(StyleTabButtonsTest, TheMenuStyleRedrawsItsCurrentStateWithNewValues) {
    auto* group = UiBuilder::CreateRect(canvas->GetGameObject(), "Group", {800, 200})
                      ->GetGameObject()
                      ->AddComponent<TabGroup>();
    const Pair pair = MakeTabs<StyleMenuTabButton>(group);
    runner.Step();
    const auto gold = Engine::Resources::Load<Engine::Sprite>("Tabs/OnGold");
    constexpr Engine::Color kGoldColor{0.9f, 0.7f, 0.0f, 1.0f};
    constexpr Engine::Color kGreyColor{0.2f, 0.2f, 0.2f, 1.0f};
    for (TabButton* tab : pair.tabs) {
        // The downcast is valid because MakeTabs built these tabs as StyleMenuTabButton. The off
        // sprite stays the same, so on tab 1 only the label colour can reveal the new data.
        static_cast<StyleMenuTabButton*>(tab)->ApplyData(
            StyleMenuTabButtonData{gold, offSprite, kGoldColor, kGreyColor});
    }
    // Checked without stepping the runner: ApplyData has to redraw at once, each tab in the state
    // it already had, tab 0 on and tab 1 off.
    EXPECT_EQ(pair.bgs[0]->GetSprite(), gold);
    EXPECT_EQ(pair.names[0]->GetColor(), kGoldColor);
    EXPECT_EQ(pair.bgs[1]->GetSprite(), offSprite);
    EXPECT_EQ(pair.names[1]->GetColor(), kGreyColor);
    // Swapping the active tab shows the data was stored and not just painted once: tab 1 must pick
    // up the gold sprite and tab 0 the grey label, neither of which it has shown before.
    group->SetActiveTab(1, false);
    EXPECT_EQ(pair.bgs[1]->GetSprite(), gold) << "the new values stay";
    EXPECT_EQ(pair.names[0]->GetColor(), kGreyColor);
}

}  // namespace
