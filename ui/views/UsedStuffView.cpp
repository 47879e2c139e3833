/*
 * Builds a view for one used stuff and fills it from a `UsedStuff`. `Create` makes the icon, a
 * black count plate and the number on it, and wires them through `SetParts`; `Init` then writes
 * the sprite and the number. The view keeps no link to the `UsedStuff`, so a changed count shows
 * only after another `Init`.
 */
#include "ui/views/UsedStuffView.h"

#include <string>

#include "data/stuff/StuffTypeResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"

namespace Ornavel::Game::UI {

void UsedStuffView::SetParts(Engine::Image* iconImage, Engine::Image* countImage, Engine::Text* countText) {
    iconImage_ = iconImage;
    countImage_ = countImage;
    countText_ = countText;
}

void UsedStuffView::Init(const UsedStuff& usedStuff) {
    if (Engine::Image* icon = iconImage_.Get()) {
        icon->SetSprite(StuffTypeResources::GetIconSprite(usedStuff.StuffTypeId));
        // Resizes to the sprite just set, so the order of these two calls matters.
        icon->SetNativeSize();
    }
    if (Engine::Text* text = countText_.Get()) {
        // Zero is printed like any other count; the view does not hide itself.
        text->SetText(std::to_string(usedStuff.LeftCount));
    }
}

UsedStuffView* UsedStuffView::Create(Engine::GameObject* parent) {
    Engine::RectTransform* rect = Engine::UiBuilder::CreateRect(parent, "UsedStuffView", {160.0f, 160.0f});
    auto* view = rect->GetGameObject()->AddComponent<UsedStuffView>();
    Engine::RectTransform* iconRect =
        Engine::UiBuilder::CreateRect(rect->GetGameObject(), "IconImage", {140.0f, 140.0f});
    auto* icon = iconRect->GetGameObject()->AddComponent<Engine::Image>();
    icon->SetRaycastTarget(false);
    Engine::Image* countImage = Engine::UiBuilder::CreatePanel(
        rect->GetGameObject(), "CountImage", {80.0f, 48.0f}, Engine::Color::Black(), {46.0f, -55.0f});
    countImage->SetRaycastTarget(false);
    // A child of the count plate, so it moves and hides along with it.
    Engine::Text* count =
        Engine::UiBuilder::CreateText(countImage->GetGameObject(), "CountText", "", {80.0f, 48.0f}, 30);
    count->SetRaycastTarget(false);
    view->SetParts(icon, countImage, count);
    return view;
}

}  // namespace Ornavel::Game::UI
