/*
 * Builds and fills a small view with an icon and a count. Create returns it hidden, Set fills it
 * from the first received item, and turning it visible is left to the owner, so it can be filled
 * before it appears.
 */
#include "menu/searchopponent/ExtraRewardsView.h"

#include <string>

#include "data/stuff/ReceivedItem.h"
#include "data/stuff/ReceivedItemResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"

namespace Ornavel::Menu::SearchOpponent {

void ExtraRewardsView::SetParts(Engine::Image* iconImage, Engine::Text* countText) {
    iconImage_ = Engine::Ref<Engine::Image>(iconImage);
    countText_ = Engine::Ref<Engine::Text>(countText);
}

void ExtraRewardsView::Set(const std::vector<std::shared_ptr<ReceivedItem>>& receivedItems) {
    // A null first item is treated like an empty list: the icon and count from the last call stay.
    if (receivedItems.empty() || receivedItems.front() == nullptr) {
        return;
    }
    const ReceivedItem& item = *receivedItems.front();
    if (Engine::Text* text = countText_.Get()) {
        text->SetText(std::to_string(item.Count()));
        // A count of 1 hides the label, while 3 shows "3".
        text->GetGameObject()->SetActive(item.Count() > 1);
    }
    if (Engine::Image* image = iconImage_.Get()) {
        image->SetSprite(ReceivedItemResources::GetIconSprite(item));
        // The icon takes its sprite's own size, so the 160 by 160 given in Create is only a
        // starting size.
        image->SetNativeSize();
    }
}

ExtraRewardsView* ExtraRewardsView::Create(Engine::GameObject* parent) {
    Engine::GameObject* root =
        Engine::UiBuilder::CreateRect(parent, "ExtraRewardsView", {220.0f, 220.0f}, {0.0f, -380.0f})
            ->GetGameObject();
    auto* view = root->AddComponent<ExtraRewardsView>();
    auto* icon = Engine::UiBuilder::CreateRect(root, "IconImage", {160.0f, 160.0f})
                     ->GetGameObject()
                     ->AddComponent<Engine::Image>();
    Engine::Text* count = Engine::UiBuilder::CreateText(root, "CountText", "", {200.0f, 60.0f}, 40);
    count->GetRectTransform()->SetAnchoredPosition({0.0f, -90.0f});
    view->SetParts(icon, count);
    // Set does not activate the view; the search page does so from an animation event.
    root->SetActive(false);
    return view;
}

}  // namespace Ornavel::Menu::SearchOpponent
