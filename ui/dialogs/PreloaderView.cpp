/*
 * A spinner with a caption, shown and hidden at once by switching its game object on and off.
 * Create builds the parts under a given parent and links the caption that SetText writes to.
 */
#include "ui/dialogs/PreloaderView.h"

#include "engine/assets/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/TextAnchor.h"

namespace Ornavel::UI {

void PreloaderView::Show() {
    GetGameObject()->SetActive(true);
}

void PreloaderView::Show(const std::string& text) {
    // Plain Show() keeps the caption of the last SetText, so this overload replaces it.
    Show();
    SetText(text);
}

void PreloaderView::SetText(const std::string& value) {
    // Without a label the text is dropped and not kept for a label set later.
    if (Engine::Text* text = text_.Get()) {
        text->SetText(value);
    }
}

void PreloaderView::SetTextLabel(Engine::Text* text) {
    text_ = text;
}

void PreloaderView::Hide() {
    GetGameObject()->SetActive(false);
}

PreloaderView* PreloaderView::Create(Engine::GameObject* parent) {
    Engine::RectTransform* rect = Engine::UiBuilder::CreateRect(parent, "PreloaderView", {400.0f, 300.0f});
    Engine::GameObject* object = rect->GetGameObject();
    Engine::Image* spinner = Engine::UiBuilder::CreatePanel(object, "Spinner", {160.0f, 160.0f},
                                                            Engine::Color::White(), {0.0f, 60.0f});
    spinner->SetRaycastTarget(false);
    spinner->SetSprite(Engine::Resources::Load<Engine::Sprite>("UI/Spinner"));
    spinner->SetPreserveAspect(true);
    Engine::Text* text = Engine::UiBuilder::CreateText(object, "Text", "", {400.0f, 60.0f}, 36);
    text->GetRectTransform()->SetAnchoredPosition({0.0f, -90.0f});
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    auto* view = object->AddComponent<PreloaderView>();
    view->text_ = text;
    // Create does not call Hide, so a view that should start hidden needs that call from its
    // creator.
    return view;
}

}  // namespace Ornavel::UI
