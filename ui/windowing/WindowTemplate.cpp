/*
 * Builds the object tree of a window template in steps: a root, then animator, background and
 * panel, then labels and buttons on the panel. The methods keep no state; each works on the object
 * it is given and returns the new part for the caller to wire up. DressDialog runs the middle
 * steps for a window already on its root, and CreateInputDialogBody fills the panel that came out
 * of it.
 */
#include "ui/windowing/WindowTemplate.h"

#include <utility>

#include "core/localization/LocalizedText.h"
#include "engine/scene/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/TextAnchor.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/windowing/DefaultAnimationWindow.h"

namespace Ornavel::UI::Window {

Engine::GameObject* WindowTemplate::CreateRoot(std::string name) {
    Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>(std::move(name));
    auto* rect = static_cast<Engine::RectTransform*>(root->GetTransform());
    // Anchors at 0 and 1 tie the corners to the parent's, and a zero size delta adds no margin, so
    // the root follows the parent's size.
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    root->AddComponent<Engine::CanvasGroup>();
    return root;
}

Engine::Animator* WindowTemplate::AddAnimator(Engine::GameObject* root, std::string_view controllerPath) {
    std::shared_ptr<const Engine::AnimatorController> controller =
        Engine::AnimatorController::Load(controllerPath);
    // Checked before the component is added, so a failed load leaves the root without an animator.
    if (!controller) {
        return nullptr;
    }
    auto* animator = root->AddComponent<Engine::Animator>();
    animator->SetController(std::move(controller));
    animator->SetUpdateMode(Engine::Animator::UpdateMode::UnscaledTime);
    animator->SetEnabled(false);
    return animator;
}

Engine::Image* WindowTemplate::CreateBackground(Engine::GameObject* root, Engine::Color color) {
    auto* image = Engine::UiBuilder::CreateStretched(root, "Background")
                      ->GetGameObject()
                      ->AddComponent<Engine::Image>();
    image->SetColor(color);
    return image;
}

Engine::RectTransform* WindowTemplate::CreatePanel(Engine::GameObject* root, Engine::Vector2 size) {
    return Engine::UiBuilder::CreatePanel(root, "Panel", size)->GetRectTransform();
}

// The window's look must already hold bgColor, since the background is painted from it here. The
// image and the panel are then stored in the look so that WindowLook::Apply can reach them.
// panelPosition is not set here: Apply moves the panel to whatever the look holds, so the template
// has to choose it. SetAnimator receives null when the controller does not load.
Engine::GameObject* WindowTemplate::DressDialog(DefaultAnimationWindow* window, Engine::Vector2 panelSize) {
    Engine::GameObject* root = window->GetGameObject();
    window->SetAnimator(AddAnimator(root, kDialogController));
    window->Look().bgImage = CreateBackground(root, window->Look().bgColor);
    Engine::RectTransform* panel = CreatePanel(root, panelSize);
    window->Look().panelTransform = panel;
    return panel->GetGameObject();
}

Engine::Text* WindowTemplate::CreateLabel(Engine::GameObject* parent, std::string name, Engine::Vector2 size,
                                          Engine::Vector2 position, int fontSize) {
    Engine::Text* text =
        Engine::UiBuilder::CreateText(parent, std::move(name), std::string(), size, fontSize);
    text->GetRectTransform()->SetAnchoredPosition(position);
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    text->SetColor(Engine::Color::Black());
    // A label must not take taps, or it would catch those meant for the control it lies on.
    text->SetRaycastTarget(false);
    return text;
}

Engine::Button* WindowTemplate::CreateButton(Engine::GameObject* parent, std::string name,
                                             std::string localizedKey, Engine::Vector2 size,
                                             Engine::Vector2 position) {
    Engine::Button* button =
        Engine::UiBuilder::CreateButton(parent, std::move(name), std::string(), size, position);
    if (!localizedKey.empty()) {
        // The component goes on the label's own object, beside the Text, so this relies on the
        // builder giving the button a child named "Text".
        auto* localized = LabelOf(button)->GetGameObject()->AddComponent<Core::LocalizedText>();
        localized->SetLocalizedKey(std::move(localizedKey));
    }
    return button;
}

Engine::Text* WindowTemplate::LabelOf(const Engine::Button* button) {
    Engine::GameObject* label = button->GetGameObject()->FindChild("Text");
    return label != nullptr ? label->GetComponent<Engine::Text>() : nullptr;
}

WindowTemplate::InputDialogParts WindowTemplate::CreateInputDialogBody(DefaultAnimationWindow* window,
                                                                       Engine::GameObject* panel) {
    InputDialogParts parts;
    parts.inputField = Engine::UiBuilder::CreateInputField(panel, "InputField", {760.0f, 110.0f});
    parts.inputField->GetGameObject()->GetComponent<Engine::RectTransform>()->SetAnchoredPosition(
        {0.0f, 40.0f});
    parts.inputField->SetLineType(Engine::InputField::LineType::SingleLine);
    // The buttons are 360 wide with centres 400 apart, which leaves a gap of 40. Their outer
    // edges, at -380 and 380, line up with the 760 wide field, so a change to one of these numbers
    // affects the others.
    parts.okButton = CreateButton(panel, "OkButton", "button_ok", {360.0f, 120.0f}, {200.0f, -180.0f});
    // Cancel is not among the returned parts, since the window itself handles it as a close
    // button.
    window->AddCloseButton(
        CreateButton(panel, "CancelButton", "button_cancel", {360.0f, 120.0f}, {-200.0f, -180.0f}));
    return parts;
}

}  // namespace Ornavel::UI::Window
