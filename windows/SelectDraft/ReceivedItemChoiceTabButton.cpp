/*
 * Builds one selectable tab that shows a received item's icon and name, with a tinted mark drawn
 * over it while the tab is on. CreateTemplate makes the objects and stores the child references,
 * Set later writes an item into them, and ApplyState copies the on/off state to the mark.
 */
#include "windows/SelectDraft/ReceivedItemChoiceTabButton.h"

#include <utility>

#include "data/ReceivedItem.h"
#include "data/ReceivedItemResources.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "ui/WindowTemplate.h"

namespace Ornavel::UI::Window::SelectDraft {

// A null item is still stored along with the id, but the widgets are left alone, so the icon and
// name keep what they showed before.
void ReceivedItemChoiceTabButton::Set(int id, std::shared_ptr<ReceivedItem> receivedItem) {
    id_ = id;
    receivedItem_ = std::move(receivedItem);
    if (receivedItem_ == nullptr) {
        return;
    }
    if (Engine::Image* image = iconImage_.Get()) {
        image->SetSprite(ReceivedItemResources::GetIconSprite(*receivedItem_));
        // Must follow SetSprite, since the size is taken from the sprite just assigned.
        image->SetNativeSize();
    }
    if (Engine::Text* text = nameText_.Get()) {
        text->SetText(ReceivedItemResources::GetName(*receivedItem_));
    }
}

void ReceivedItemChoiceTabButton::ApplyState() {
    if (Engine::GameObject* mark = selectGO_.Get()) {
        mark->SetActive(IsOn());
    }
}

Engine::GameObject* ReceivedItemChoiceTabButton::CreateTemplate() {
    Engine::Button* button =
        Engine::UiBuilder::CreateButton(nullptr, "ReceivedItemChoiceTabButton", "", {260.0f, 320.0f});
    Engine::GameObject* root = button->GetGameObject();
    auto* tab = root->AddComponent<ReceivedItemChoiceTabButton>();
    tab->SetButton(button);
    Engine::Image* mark = Engine::UiBuilder::CreatePanel(root, "SelectGO", {260.0f, 320.0f},
                                                         Engine::Color::FromBytes(255, 205, 105, 128));
    // The mark is as large as the root, 260 by 320, so it must let presses through to the button.
    mark->SetRaycastTarget(false);
    mark->GetGameObject()->SetActive(false);
    tab->selectGO_ = mark->GetGameObject();
    tab->iconImage_ = Engine::UiBuilder::CreatePanel(root, "IconImage", {180.0f, 180.0f},
                                                     Engine::Color::White(), {0.0f, 40.0f});
    tab->iconImage_->SetRaycastTarget(false);
    tab->nameText_ = WindowTemplate::CreateLabel(root, "NameText", {240.0f, 80.0f}, {0.0f, -110.0f}, 28);
    return root;
}

}  // namespace Ornavel::UI::Window::SelectDraft
