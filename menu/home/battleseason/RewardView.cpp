/*
 * Shows the first item of a reward by loading an item view into a container, destroying the
 * previous one on each Set.
 */
#include "menu/home/battleseason/RewardView.h"

#include "data/seasons/BattleSeason.h"
#include "data/stuff/ReceivedItemResources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/views/ReceivedItemView.h"

namespace Ornavel::Menu::Home::BattleSeason {

void RewardView::Set(const std::shared_ptr<BattleSeasonReward>& reward) {
    if (UI::ReceivedItemView* previous = receivedItemView_.Get()) {
        Engine::Object::Destroy(previous->GetGameObject());
    }
    // Cleared before the checks below, so an early return leaves no reference to the destroyed
    // view.
    receivedItemView_ = nullptr;
    // A missing reward, an empty item list or a null first item leaves the container empty.
    // Further items are ignored.
    if (!reward || reward->ReceivedItems.empty() || !reward->ReceivedItems.front()) {
        return;
    }
    UI::ReceivedItemView* view =
        ReceivedItemResources::LoadReceivedItemView(*reward->ReceivedItems.front(), container_.Get());
    receivedItemView_ = view;
    // The loader's result and its name text are both checked, as either may be null.
    if (view != nullptr && view->NameText() != nullptr) {
        view->NameText()->GetGameObject()->SetActive(false);
    }
}

RewardView* RewardView::Create(Engine::GameObject* parent, const char* name, float x) {
    Engine::GameObject* root =
        Engine::UiBuilder::CreateRect(parent, name, {160.0f, 160.0f}, {x, 0.0f})->GetGameObject();
    auto* view = root->AddComponent<RewardView>();
    // The container fills the root, so loaded item views get its 160 by 160 area.
    view->container_ = Engine::UiBuilder::CreateStretched(root, "Container");
    return view;
}

}  // namespace Ornavel::Menu::Home::BattleSeason
