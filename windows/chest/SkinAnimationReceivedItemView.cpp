/*
 * Fills the large card for a skin reward by looking up the item's type id in the skin catalogue
 * and passing the result to two labels and the skin widget. `Set` has to come before
 * `StartAnimation` for the card to show its item, and `StartAnimation` reports its end
 * immediately. `CreateTemplate` builds the parts that `Set` fills, and a part that is absent is
 * skipped.
 */
#include "windows/chest/SkinAnimationReceivedItemView.h"

#include <string>
#include <vector>

#include "base/Log.h"
#include "data/DataManager.h"
#include "data/ships/ShipTypeResources.h"
#include "data/ships/SkinTypeResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "ui/views/SkinView.h"
#include "ui/windowing/WindowTemplate.h"

namespace Ornavel::UI::Window::OpenChest {

void SkinAnimationReceivedItemView::Set(const std::shared_ptr<ReceivedItem>& receivedItem) {
    BaseAnimationReceivedItemView::Set(receivedItem);
    if (!receivedItem) {
        return;
    }
    const auto* found = DataManager::Instance()->SkinTypes().Get(receivedItem->TypeId());
    // Two checks, as the lookup gives a pointer to a stored shared pointer: the id may be absent,
    // or its entry may be null. Either way `skinType_` keeps its former value.
    if (found == nullptr || !*found) {
        Base::Log::Warning("SkinAnimationReceivedItemView",
                           "Does not exist SkinTypes id: " + std::to_string(receivedItem->TypeId()));
        return;
    }
    skinType_ = *found;
    if (Engine::Text* text = shipNameWithSkinText_.Get()) {
        text->SetText(ShipTypeResources::GetNameWithSkin(skinType_->ShipTypeId, skinType_->Id));
    }
    if (Engine::Text* text = skinRarityText_.Get()) {
        text->SetText(SkinTypeResources::GetRarityName(skinType_->Rarity));
        text->SetColor(SkinTypeResources::GetSkinRarityNameColor(skinType_->Rarity));
    }
    if (Menu::SkinView* view = skinView_.Get()) {
        const auto* skin = dynamic_cast<const SkinReceivedItem*>(receivedItem.get());
        // The properties belong to the received item, not to the skin type. An item of another
        // class that still names a known skin type gets an empty property list.
        view->Set(skinType_->Id, skinType_->Rarity,
                  skin != nullptr ? skin->PropertyTypes : std::vector<E_SkinPropertyType>{});
    }
}

void SkinAnimationReceivedItemView::StartAnimation() {
    BaseAnimationReceivedItemView::StartAnimation();
    // Comes after the base start, so the animation is begun before it is ended.
    EndAnimation();
}

Engine::GameObject* SkinAnimationReceivedItemView::CreateTemplate() {
    Engine::GameObject* root =
        Engine::GameObject::CreateWith<Engine::RectTransform>("SkinAnimationReceivedItemView");
    // The cast holds because `CreateWith` made the root with a `RectTransform`.
    static_cast<Engine::RectTransform*>(root->GetTransform())->SetSizeDelta({700.0f, 900.0f});
    auto* view = root->AddComponent<SkinAnimationReceivedItemView>();
    view->shipNameWithSkinText_ =
        WindowTemplate::CreateLabel(root, "ShipNameWithSkinText", {660.0f, 80.0f}, {0.0f, 380.0f}, 44);
    // The labels' positions are 70 apart, half of each height (40 + 30), so they stack without
    // overlap when centred on those positions.
    view->skinRarityText_ =
        WindowTemplate::CreateLabel(root, "SkinRarityText", {660.0f, 60.0f}, {0.0f, 310.0f}, 36);
    view->skinView_ = Menu::SkinView::Create(root, true);
    return root;
}

}  // namespace Ornavel::UI::Window::OpenChest
