/*
 * Shows one ReceivedItem as a selectable tab and carries the option id it stands for. Set stores
 * both and fills the icon and name, while ApplyState follows the tab's on state and switches only
 * the selection mark. CreateTemplate builds the objects and connects them to the component, so it
 * has to run before Set can draw anything.
 */
#include "windows/rewards/ReceivedItemChoiceTabButton.h"

#include <utility>

#include "data/stuff/ReceivedItem.h"
#include "data/stuff/ReceivedItemResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/windowing/WindowTemplate.h"

namespace Ornavel::UI::Window::SelectDraft {

void ReceivedItemChoiceTabButton::Set(int id, std::shared_ptr<ReceivedItem> receivedItem) {
    id_ = id;
    receivedItem_ = std::move(receivedItem);
    // The id and the empty item are stored even so; only the drawing is skipped, which leaves the
    // previous icon and name in place.
    if (receivedItem_ == nullptr) {
        return;
    }
    if (Engine::Image* image = iconImage_.Get()) {
        image->SetSprite(ReceivedItemResources::GetIconSprite(*receivedItem_));
        // The image takes the sprite's own size in place of the template's 180 by 180.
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
    // The mark lies over the whole button and would otherwise catch its taps.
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
