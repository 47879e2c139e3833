// The tick boxes (the owner toggles them; a finished edit with text clicks the box with input),
// the shine's endless sweep counted in fixed time steps, and the blackout whose top edge follows
// another rectangle after every frame's updates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/loop/Time.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/widgets/BgBlackout.h"
#include "ui/widgets/Checkbox.h"
#include "ui/widgets/CheckboxWithInput.h"
#include "ui/widgets/Shine.h"

namespace UiTest {
namespace {

namespace UI = Ornavel::UI;

class SmallWidgets : public ::testing::Test {
protected:
    template <class Box>
    Box* MakeBox() {
        Engine::GameObject* object = Engine::GameObject::Create("Checkbox", root_);
        auto* box = object->AddComponent<Box>();
        button_ = Engine::UiBuilder::CreateButton(object, "Button", "");
        checkmark_ = Engine::UiBuilder::CreatePanel(object, "Checkmark", {40, 40});
        box->SetParts(checkmark_, button_);
        return box;
    }
    // The owner's click action of the rate-app form: toggle the box.
    template <class Box>
    void ToggleOnClick(Box* box) {
        box->CustomAddListener([box, this] {
            ++clicks_;
            box->SetState(!box->IsChecked());
        });
    }
    void EndEdit(Engine::InputField* field, const std::string& text) {
        field->ActivateInputField();
        field->SetText(text);
        field->DeactivateInputField();
    }

    Engine::HeadlessRunner runner_;
    Engine::GameObject* root_ = Engine::GameObject::Create("Root");
    Engine::Button* button_ = nullptr;
    Engine::Image* checkmark_ = nullptr;
    int clicks_ = 0;
};

TEST_F(SmallWidgets, CheckboxStartsUntickedAndIsToggledOnlyByItsOwner) {
    UI::Checkbox* box = MakeBox<UI::Checkbox>();
    EXPECT_TRUE(box->IsChecked()) << "the template's checkmark is shown until the start hook";
    runner_.Step();
    EXPECT_FALSE(box->IsChecked());
    EXPECT_FALSE(checkmark_->GetGameObject()->IsActiveSelf());

    button_->Click();
    EXPECT_FALSE(box->IsChecked()) << "the box does not toggle itself";
    ToggleOnClick(box);
    button_->Click();
    EXPECT_TRUE(box->IsChecked());
    button_->Click();
    EXPECT_FALSE(box->IsChecked());
    box->SetState(true);
    EXPECT_TRUE(checkmark_->GetGameObject()->IsActiveSelf());

    // Destroying the box removes every click listener of its button, not only its own.
    button_->onClick.Subscribe([] {});
    Engine::Object::Destroy(box);
    EXPECT_FALSE(button_->onClick.HasListeners());
    button_->Click();
    EXPECT_EQ(clicks_, 2);
}

TEST_F(SmallWidgets, CheckboxWithInputClicksItselfWhenAnEditEndsWithText) {
    UI::CheckboxWithInput* box = MakeBox<UI::CheckboxWithInput>();
    Engine::InputField* field = Engine::UiBuilder::CreateInputField(box->GetGameObject(), "Input");
    box->SetInputField(field);
    runner_.Step();

    EndEdit(field, "too many ads");
    EXPECT_FALSE(box->IsChecked()) << "no action given yet";
    EXPECT_EQ(box->GetInputTextValue(), "too many ads");

    ToggleOnClick(box);
    EndEdit(field, "crashes");
    EXPECT_TRUE(box->IsChecked());
    EXPECT_EQ(clicks_, 1);
    EndEdit(field, "");
    EXPECT_EQ(clicks_, 1) << "an edit ending empty is no click";
    EXPECT_EQ(box->GetInputTextValue(), "");
    button_->Click();
    EXPECT_EQ(clicks_, 2) << "the button still clicks the box";
    EXPECT_FALSE(box->IsChecked());

    // The action given last runs on a finished edit, once.
    int laterClicks = 0;
    box->CustomAddListener([&laterClicks] { ++laterClicks; });
    EndEdit(field, "slow");
    EXPECT_EQ(laterClicks, 1);
    EXPECT_EQ(clicks_, 2);

    Engine::Object::Destroy(box);
    EXPECT_FALSE(button_->onClick.HasListeners());
    EXPECT_FALSE(field->onEndEdit.HasListeners());
    EndEdit(field, "after");
    EXPECT_EQ(laterClicks, 1);
}

TEST_F(SmallWidgets, ShineSweepsPastItsParentInFixedStepsThenWaitsAndRestarts) {
    const float previousFixedStep = Engine::Time::FixedDeltaTime();
    // A fixed step of a quarter and a frame of a tenth: the sweep is four frames whatever the frame
    // time, and the positions are exact.
    Engine::Time::SetFixedDeltaTime(0.25f);
    runner_.SetFrameSeconds(0.1f);
    Engine::RectTransform* bar = Engine::UiBuilder::CreateRect(root_, "Bar", {400, 50});
    Engine::RectTransform* rect = Engine::UiBuilder::CreateRect(bar->GetGameObject(), "Shine", {100, 50});
    rect->SetLocalPosition(Engine::Vector3(-70, 0, 0));
    auto* shine = rect->GetGameObject()->AddComponent<UI::Shine>();
    shine->SetMoveSpeed(1.0f);
    shine->Hide();

    std::vector<float> xs;
    shine->Show();
    xs.push_back(rect->LocalPosition().x);
    for (int frame = 0; frame < 10; ++frame) {
        runner_.Step();
        xs.push_back(rect->LocalPosition().x);
    }
    // Target 400 + 100 / 2; each step moves by the curve's share of what is left.
    const std::vector<float> sweep = {112.5f, 281.25f, 407.8125f, 450.0f};
    EXPECT_EQ(std::vector<float>(xs.begin(), xs.begin() + 4), sweep);
    // Then 0.5 s of scaled time at the end, and the next sweep from the left edge.
    EXPECT_EQ(std::vector<float>(xs.begin() + 4, xs.begin() + 9), std::vector<float>(5, 450.0f));
    EXPECT_EQ(xs[9], 112.5f);
    EXPECT_EQ(xs[10], 281.25f);

    // Shown again mid-sweep: one sweep from the start, not two at once.
    shine->Show();
    EXPECT_EQ(rect->LocalPosition().x, 112.5f);
    runner_.Step();
    EXPECT_EQ(rect->LocalPosition().x, 281.25f);

    shine->Hide();
    EXPECT_FALSE(rect->GetGameObject()->IsActiveSelf());
    rect->GetGameObject()->SetActive(true);
    runner_.Step();
    EXPECT_EQ(rect->LocalPosition().x, 281.25f) << "hiding stopped the sweep";
    Engine::Time::SetFixedDeltaTime(previousFixedStep);
}

// Moves its rectangle during the frame's updates.
class Mover : public Engine::Behaviour {
public:
    Engine::RectTransform* rect = nullptr;
    float y = 0.0f;

private:
    void Update() override { rect->SetAnchoredPosition(Engine::Vector2(0, y)); }
};

TEST_F(SmallWidgets, BlackoutTopEdgeFollowsTheTargetsAnchoredYInTheSameFrame) {
    Engine::RectTransform* screen = Engine::UiBuilder::CreateRect(root_, "Screen", {1080, 1920});
    Engine::RectTransform* backdrop = Engine::UiBuilder::CreateStretched(screen->GetGameObject(), "Backdrop");
    backdrop->SetOffsetMax(Engine::Vector2(-20, -10));
    backdrop->SetOffsetMin(Engine::Vector2(5, 30));
    auto* blackout = backdrop->GetGameObject()->AddComponent<UI::BgBlackout>();
    Engine::RectTransform* panel =
        Engine::UiBuilder::CreateRect(screen->GetGameObject(), "Panel", {1080, 400});
    blackout->SetParts(backdrop, panel);
    // Created after the blackout, so its update runs after the blackout's would.
    auto* mover = panel->GetGameObject()->AddComponent<Mover>();
    mover->rect = panel;

    for (const float y : {-300.0f, 250.0f, 0.0f}) {
        mover->y = y;
        runner_.Step();
        EXPECT_EQ(backdrop->OffsetMax(), Engine::Vector2(-20, y)) << y;
        EXPECT_EQ(backdrop->OffsetMin(), Engine::Vector2(5, 30));
    }
}

}  // namespace
}  // namespace UiTest
