#pragma once
// Pictures, names, colours, scales and views of a granted reward, by its kind. Stuff, chests,
// skins and the four cosmetic kinds go to the lookups of their catalogues; every other kind has a
// built-in picture, view and texts per kind number ("ReceivedItemIcons/ReceivedItemIcon_" + kind,
// "received_item_name_" + kind...). A missing picture, bundle or view is null and a missing
// catalogue entry falls back to the kind's own texts or white: never a crash.
#include <array>
#include <memory>
#include <string>

#include "data/stuff/E_ReceivedItemType.h"
#include "data/stuff/ReceivedItem.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Sprite.h"
#include "engine/scene/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/canvas/Color.h"

namespace Ornavel {

namespace UI {
class ReceivedItemView;
}  // namespace UI

class ReceivedItemResources {
public:
    // The kinds that count as customisation: the reward window then offers the customisation page.
    static constexpr std::array<E_ReceivedItemType, 4> CustomizationReceivedItemTypes = {
        E_ReceivedItemType::Frame, E_ReceivedItemType::Emotion, E_ReceivedItemType::Shell,
        E_ReceivedItemType::Location};

    static constexpr const char* kIconPathPrefix = "ReceivedItemIcons/ReceivedItemIcon_";
    static constexpr const char* kPriceIconPathPrefix = "PriceIcons/ReceivedItemIcon_";
    static constexpr const char* kViewPathPrefix = "ReceivedItemViews/ReceivedItemView_";

    static std::shared_ptr<const Engine::Sprite> GetIconSprite(const ReceivedItem& item);
    static std::shared_ptr<const Engine::Sprite> GetPriceIconSprite(const ReceivedItem& item);
    static std::string GetName(const ReceivedItem& item);
    static std::string GetGroupName(const ReceivedItem& item);
    static Engine::Color GetRarityNameColor(const ReceivedItem& item);
    static Engine::Vector3 GetScale(const ReceivedItem& item);
    // What the player holds now of the item's kind: experience, chests or stuff of the type.
    static int GetCurrentValue(const ReceivedItem& item);

    // A new copy of the kind's view template under the parent, placed, scaled and showing the
    // item (its `Set` already called); null when the kind has no view, or with a warning when
    // the template's root has no ReceivedItemView (the stray copy is destroyed again). The view
    // class belongs to the UI above this area: the caller's code makes the view type complete.
    template <typename TView = UI::ReceivedItemView>
    static TView* LoadReceivedItemView(const ReceivedItem& item, Engine::Transform* parent) {
        return LoadReceivedItemView<TView>(item, parent, Engine::Vector3(), Engine::Vector3::One());
    }
    template <typename TView = UI::ReceivedItemView>
    static TView* LoadReceivedItemView(const ReceivedItem& item, Engine::Transform* parent,
                                       Engine::Vector3 position) {
        return LoadReceivedItemView<TView>(item, parent, position, Engine::Vector3::One());
    }
    template <typename TView = UI::ReceivedItemView>
    static TView* LoadReceivedItemView(const ReceivedItem& item, Engine::Transform* parent,
                                       Engine::Vector3 position, Engine::Vector3 scale) {
        Engine::GameObject* copy = InstantiateReceivedItemView(item, parent);
        if (copy == nullptr) {
            return nullptr;
        }
        auto* itemView = copy->GetComponent<TView>();
        if (itemView == nullptr) {
            DestroyViewWithoutComponent(item, copy);
            return nullptr;
        }
        copy->GetTransform()->SetLocalPosition(position);
        copy->GetTransform()->SetLocalScale(scale);
        itemView->Set(item);
        return itemView;
    }

private:
    // A copy of the kind's view template under the parent; null when the kind has none.
    static Engine::GameObject* InstantiateReceivedItemView(const ReceivedItem& item, Engine::Transform* parent);
    // Warns that the copy carries no ReceivedItemView and destroys it.
    static void DestroyViewWithoutComponent(const ReceivedItem& item, Engine::GameObject* copy);
};

}  // namespace Ornavel
