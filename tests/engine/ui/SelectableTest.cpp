/*
 * Checks how buttons, toggles and input fields react to calls and pointer input: which state they
 * enter, what they show and which events they raise. States change within the call itself, while a
 * colour fade needs runner steps with elapsed time. The button tests share a fixture with a known
 * set of colours; the toggle and input field tests build their own canvas. Reported values are
 * collected in vectors and compared in order, which also catches events from calls that should
 * stay silent.
 */
#include "engine/ui/widgets/Selectable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/loop/Time.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/ui/widgets/ToggleGroup.h"
#include "engine/ui/canvas/UiBuilder.h"

namespace {

using Engine::Color;
using Engine::Selectable;
using Engine::UiBuilder;

using State = Selectable::SelectionState;

// The three colours differ from one another, so the tint alone tells which of them is shown.
const Color kNormal = Color::FromBytes(43, 130, 224);
const Color kPressed = Color::FromBytes(34, 101, 174);
const Color kDisabled = Color::FromBytes(109, 109, 109);

void ExpectColor(Color actual, Color expected, const std::string& what) {
    // Fades are worked out in floats, so the channels are compared with a small tolerance.
    EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
}

// Recolours its image itself instead of tinting, as the game's colour buttons do.
class RecolouringButton : public Engine::Button {
public:
    // The states passed to DoStateTransition, oldest first, repeats included.
    std::vector<State> shown;

protected:
    // The state is recorded before the base class acts on it, so the list grows at the start of a
    // transition and not when its fade ends.
    void DoStateTransition(State state, bool instant) override {
        shown.push_back(state);
        Button::DoStateTransition(state, instant);
    }
};

class SelectableTest : public ::testing::Test {
protected:
    Engine::HeadlessRunner runner;
    // The initialisers run from top to bottom: the button needs the canvas, and the image is
    // fetched from the button.
    Engine::EventSystem* events = UiBuilder::CreateEventSystem();
    Engine::Canvas* canvas = UiBuilder::CreateCanvas();
    Engine::Button* button = UiBuilder::CreateButton(canvas->GetGameObject(), "Button", "OK");
    Engine::Image* image = button->GetComponent<Engine::Image>();

    void SetUp() override {
        Engine::ColorBlock colors;
        colors.normalColor = kNormal;
        // Highlighted and selected share the normal colour, so those states can't be told apart by
        // tint; the tests read CurrentSelectionState instead.
        colors.highlightedColor = kNormal;
        colors.pressedColor = kPressed;
        colors.selectedColor = kNormal;
        colors.disabledColor = kDisabled;
        colors.fadeDuration = 0.1f;
        button->SetColors(colors);
        runner.Step();
    }
};

TEST_F(SelectableTest, ButtonTintFadesBetweenNormalPressedAndDisabledOnUnscaledTime) {
    ExpectColor(image->TintColor(), kNormal, "normal at once");
    EXPECT_EQ(button->CurrentSelectionState(), State::Normal);

    button->SetInteractable(false);
    // The state switches at once; the tint follows over the 0.1 s set in the fixture.
    EXPECT_EQ(button->CurrentSelectionState(), State::Disabled);
    EXPECT_TRUE(image->IsFading());
    // The game is paused, yet the fade runs: half way after 0.05 s.
    Engine::Time::SetTimeScale(0.0f);
    runner.Step(0.05f);
    ExpectColor(image->TintColor(), Color::Lerp(kNormal, kDisabled, 0.5f), "half way");
    // The second 0.05 s completes the fade of 0.1 s.
    runner.Step(0.05f);
    ExpectColor(image->TintColor(), kDisabled, "disabled");

    int clicks = 0;
    button->onClick.Subscribe([&clicks] { ++clicks; });
    // Tries both routes, the direct call and a pointer click, as either could bypass the check for
    // a disabled button.
    button->Click();
    events->Click(UiBuilder::ScreenPointOf(button));
    EXPECT_EQ(clicks, 0) << "a disabled button takes no clicks";

    button->SetInteractable(true);
    events->PointerDown(UiBuilder::ScreenPointOf(button));
    EXPECT_EQ(button->CurrentSelectionState(), State::Pressed);
    // 0.2 s is longer than the fade, so the tint has arrived. The time scale is still 0 here.
    runner.Step(0.2f);
    ExpectColor(image->TintColor(), kPressed, "pressed");
    events->PointerUp(UiBuilder::ScreenPointOf(button));
    // The click is counted once the pointer is released over the button, and the two attempts made
    // while it was disabled have not been kept for later.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->CurrentSelectionState(), State::Selected) << "a tapped button stays selected";
}

TEST_F(SelectableTest, CanvasGroupsGateInteractionAndSubclassesChooseTheLook) {
    auto* group = canvas->GetGameObject()->AddComponent<Engine::CanvasGroup>();
    auto* custom = UiBuilder::CreatePanel(canvas->GetGameObject(), "Custom", {100, 100})
                       ->GetGameObject()
                       ->AddComponent<RecolouringButton>();
    // No frame is run in this test, so a change to the group has to reach the widgets below it
    // within the call.
    group->SetInteractable(false);
    EXPECT_EQ(button->CurrentSelectionState(), State::Disabled);
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(custom->shown.back(), State::Disabled);
    button->Click();

    // A group below that ignores its parents lets the button work again.
    auto* inner = button->GetGameObject()->AddComponent<Engine::CanvasGroup>();
    inner->SetIgnoreParentGroups(true);
    // The canvas's group is still switched off here; the button's own group alone brings it back.
    EXPECT_EQ(button->CurrentSelectionState(), State::Normal);
    group->SetInteractable(true);
    // The first entry dates from before the group was switched off. The exact match also shows
    // that the group on the button added no entry for this sibling, and that no state was sent
    // twice.
    EXPECT_EQ(custom->shown, (std::vector<State>{State::Normal, State::Disabled, State::Normal}));
}

TEST(ToggleTest, GroupKeepsOneOnAndReportsChanges) {
    Engine::HeadlessRunner runner;
    Engine::Canvas* canvas = UiBuilder::CreateCanvas();
    auto* group = canvas->GetGameObject()->AddComponent<Engine::ToggleGroup>();
    std::vector<std::string> log;
    std::vector<Engine::Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        std::string name = "T";
        name += std::to_string(i);
        auto* toggle = UiBuilder::CreatePanel(canvas->GetGameObject(), name, {50, 50})
                           ->GetGameObject()
                           ->AddComponent<Engine::Toggle>();
        toggle->SetGroup(group);
        // The index is captured by value because the loop changes it, and the log by reference so
        // that the toggles share one list.
        toggle->onValueChanged.Subscribe(
            [&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(toggle);
    }
    toggles[0]->SetIsOn(true);
    toggles[2]->SetIsOn(true);
    // The toggle being replaced reports before the new one does: 0 goes off, then 2 comes on.
    EXPECT_EQ(log, (std::vector<std::string>{"0+", "0-", "2+"}));
    // The group refuses this while switching off is not allowed. The refusal raises no event, as
    // the final count of three confirms.
    toggles[2]->SetIsOn(false);
    EXPECT_TRUE(toggles[2]->IsOn()) << "the last one on stays on";
    group->SetAllowSwitchOff(true);
    // Now the last toggle may go off, and this setter does it without adding to the log.
    toggles[2]->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(log.size(), 3u);
}

TEST(InputFieldTest, ValidatesByContentTypeAndLimitAndReportsEdits) {
    Engine::HeadlessRunner runner;
    Engine::Canvas* canvas = UiBuilder::CreateCanvas();
    Engine::InputField* field =
        UiBuilder::CreateInputField(canvas->GetGameObject(), "Field", {600, 100}, "Name");
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    field->onValueChanged.Subscribe([&changes](const std::string& text) { changes.push_back(text); });
    field->onEndEdit.Subscribe([&ends](const std::string& text) { ends.push_back(text); });

    struct Case {
        Engine::InputField::ContentType type;
        int limit;
        const char* input;
        const char* expected;
    };
    using Type = Engine::InputField::ContentType;
    // A limit of 0 means no limit. The limit counts characters and not bytes: five Cyrillic
    // letters remain, though they take ten bytes in UTF-8. A line break is dropped from the single
    // line, a minus is kept just at the front, the second decimal point goes, and the alphanumeric
    // type drops the underscore, the space and the accented letter.
    const Case cases[] = {
        {Type::Standard, 0, "Captain\nJack", "CaptainJack"}, {Type::Standard, 5, "Пиратский", "Пират"},
        {Type::IntegerNumber, 0, "-12a3-4", "-1234"},        {Type::DecimalNumber, 0, "3.1.4", "3.14"},
        {Type::Alphanumeric, 0, "ab_12 é", "ab12"},
    };
    for (const Case& c : cases) {
        // The type and limit are set before the text, since the text is filtered as it is set.
        field->SetContentType(c.type);
        field->SetCharacterLimit(c.limit);
        field->SetTextWithoutNotify(c.input);
        EXPECT_EQ(field->GetText(), c.expected) << c.input;
    }
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(field->TextComponent()->GetText(), "ab12");
    // The placeholder shows while the text is empty and hides once there is some.
    EXPECT_FALSE(field->Placeholder()->IsEnabled());

    // The last case left the alphanumeric type in force, with no limit, so the type is the one
    // setting to put back.
    field->SetContentType(Type::Standard);
    field->SetTextWithoutNotify("");
    EXPECT_TRUE(field->Placeholder()->IsEnabled());
    EXPECT_FALSE(field->Type("x")) << "typing needs focus";
    // The click goes through an event system, created here because focus comes from a pointer
    // press on the field.
    Engine::UiBuilder::CreateEventSystem()->Click(UiBuilder::ScreenPointOf(field));
    ASSERT_TRUE(field->IsFocused());
    field->Type("Hi");
    field->Backspace();
    // The line break isn't added to the text. It ends the edit, which reports the final text once
    // and drops the focus.
    field->Type("o\n");
    // A call to Type reports once for its whole string, so "Hi" gives one entry and not two.
    EXPECT_EQ(changes, (std::vector<std::string>{"Hi", "H", "Ho"}));
    EXPECT_EQ(ends, std::vector<std::string>{"Ho"});
    EXPECT_FALSE(field->IsFocused());
}

}  // namespace
