/*
 * Fills one ingredient line in two separate steps. Init stores the kind and sets its icon, while
 * UpdateContent rewrites only the figures, so amounts can be refreshed without touching the
 * sprite. CreateTemplate builds both widgets and stores them in the refs those methods read.
 */
#include "windows/inventory/PriceStuffView.h"

#include "base/Format.h"
#include "data/stuff/StuffTypeResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/windowing/WindowTemplate.h"

namespace Ornavel::UI::Window::CraftFolio {

void PriceStuffView::Init(E_StuffTypeId stuffTypeId) {
    stuffTypeId_ = stuffTypeId;
    if (Engine::Image* image = iconImage_.Get()) {
        image->SetSprite(StuffTypeResources::GetIconSprite(stuffTypeId));
    }
}

void PriceStuffView::UpdateContent(int count, int total) {
    if (Engine::Text* text = valueText_.Get()) {
        // The held amount goes in first, so the arguments run opposite to the parameters. Needing
        // 5 with 3 held gives 3/5 in the deficit format; 5 held is no deficit, as the test is
        // strict.
        text->SetText(Base::Format(total < count ? deficitTextFormat : normalTextFormat, total, count));
    }
}

Engine::GameObject* PriceStuffView::CreateTemplate() {
    Engine::GameObject* root =
        Engine::UiBuilder::CreateRect(nullptr, "PriceStuffView", {200.0f, 220.0f})->GetGameObject();
    auto* element = root->AddComponent<Engine::LayoutElement>();
    element->SetPreferredWidth(200.0f);
    element->SetPreferredHeight(220.0f);
    auto* view = root->AddComponent<PriceStuffView>();
    Engine::Image* icon = Engine::UiBuilder::CreatePanel(root, "IconImage", {140.0f, 140.0f},
                                                         Engine::Color::White(), {0.0f, 30.0f});
    icon->SetRaycastTarget(false);
    view->iconImage_ = icon;
    Engine::Text* value = WindowTemplate::CreateLabel(root, "ValueText", {200.0f, 60.0f}, {0.0f, -75.0f}, 34);
    // Both formats carry colour tags, which would show as literal characters without rich text.
    value->SetSupportRichText(true);
    value->SetColor(Engine::Color::White());
    view->valueText_ = value;
    return root;
}

}  // namespace Ornavel::UI::Window::CraftFolio
