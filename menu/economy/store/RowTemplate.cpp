/*
 * Builds small widget trees for list rows: a progress bar, a reward cell and a hidden mark. Each
 * function hangs new objects under the given parent and returns the part or parts a row needs to
 * fill in or show later. No state is kept between calls.
 */
#include "menu/economy/store/RowTemplate.h"

#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Color.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/windowing/WindowTemplate.h"
#include "ui/views/ReceivedItemSmallView.h"
#include "ui/views/ShipStatView.h"
#include "ui/look/Look.h"

namespace Ornavel::Menu::RowTemplate {

// The fill is a child of the back panel and starts at the same size, so it moves with it. Both
// have raycasts off, so the bar does not catch taps.
UI::ProgressFillView* CreateProgressBar(Engine::GameObject* parent, Engine::Vector2 size,
                                        Engine::Vector2 position) {
    Engine::Image* back = Engine::UiBuilder::CreatePanel(parent, "ProgressFillView", size,
                                                         Engine::Color::FromBytes(20, 30, 50), position);
    back->SetRaycastTarget(false);
    // The progress text is written over the bar: its fill is the progress green, on which white
    // reads (gold only rims it).
    Engine::Image* fill =
        Engine::UiBuilder::CreatePanel(back->GetGameObject(), "Fill", size, UI::Look::kButtonGreen);
    fill->SetRaycastTarget(false);
    auto* bar = back->GetGameObject()->AddComponent<UI::ProgressFillView>();
    bar->SetParts(back->GetRectTransform(), fill->GetRectTransform(), false);
    return bar;
}

// Offsets are from the cell's centre: the item row, 70 high at 50, spans 15 to 85, and the button,
// 90 high at -50, spans -95 to -5, which leaves a gap of 20 inside the 200 high cell.
RewardCell CreateRewardCell(Engine::GameObject* parent, Engine::Vector2 position) {
    RewardCell cell;
    cell.root =
        Engine::UiBuilder::CreateRect(parent, "RewardButton", {260.0f, 200.0f}, position)->GetGameObject();
    Engine::GameObject* items =
        Engine::UiBuilder::CreateRect(cell.root, "ReceivedItems", {260.0f, 70.0f}, {0.0f, 50.0f})
            ->GetGameObject();
    items->AddComponent<Engine::HorizontalLayoutGroup>();
    const auto small = Engine::Resources::Load<Engine::Template>(UI::ReceivedItemSmallView::kTemplatePath);
    // Stays null when the template does not load; the cell is still built and the group view is
    // handed the null.
    auto* first = small != nullptr ? small->Instantiate<UI::ReceivedItemSmallView>(items) : nullptr;
    cell.items = items->AddComponent<UI::ReceivedItemGroupSmallView>();
    cell.items->SetParts(first, items->GetTransform());
    cell.button = Engine::UiBuilder::CreateButton(cell.root, "Button", "", {240.0f, 90.0f}, {0.0f, -50.0f});
    cell.text = UI::Window::WindowTemplate::LabelOf(cell.button);
    return cell;
}

Engine::GameObject* CreateMark(Engine::GameObject* parent, const std::string& name, Engine::Vector2 size,
                               Engine::Vector2 position) {
    Engine::Image* image =
        Engine::UiBuilder::CreatePanel(parent, name, size, Engine::Color::FromBytes(90, 200, 90), position);
    image->SetRaycastTarget(false);
    // The caller must activate the returned object to make the mark appear.
    image->GetGameObject()->SetActive(false);
    return image->GetGameObject();
}

}  // namespace Ornavel::Menu::RowTemplate
