#pragma once
// Pictures, views, colours and collection names of an emotion type; content in the bundles
// "emotion_types2/group_" + id / 20.
#include <memory>
#include <string>

#include "data/cosmetics/E_EmotionItemType.h"
#include "data/cosmetics/E_EmotionRarity.h"
#include "data/cosmetics/EmotionType.h"
#include "data/cosmetics/GroupedCosmeticTypeResources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/math/Vector3.h"

namespace Ornavel {

namespace UI {
class EmotionView;
}  // namespace UI

struct EmotionTypeTraits {
    using Type = EmotionType;
    using Rarity = E_EmotionRarity;
    static constexpr const char* kKind = "Emotion";
    static constexpr const char* kBundleName = "emotion_types2/group_";
    static constexpr const char* kTypesName = "EmotionTypes";
    static const Base::OrderedMap<int, std::shared_ptr<EmotionType>>& Types();
};

class EmotionTypeResources : public GroupedCosmeticTypeResources<EmotionTypeTraits> {
public:
    // A copy of the reaction bubble "EmotionType_{type}_{kind}_View" under `parent`, placed and
    // scaled. Null when the view is missing; a copy without an EmotionView is destroyed again
    // and gives null. The view class belongs to the UI above this area: the caller's code makes
    // the view type complete.
    template <class TView = UI::EmotionView>
    static TView* GetEmotionView(int typeId, E_EmotionItemType emotionItemType, Engine::Transform* parent,
                                 Engine::Vector3 position = Engine::Vector3(),
                                 Engine::Vector3 scale = Engine::Vector3::One()) {
        std::string asset;
        Engine::GameObject* copy = PlaceEmotionView(typeId, emotionItemType, parent, position, scale, asset);
        if (copy == nullptr) {
            return nullptr;
        }
        auto* emotionView = copy->GetComponent<TView>();
        if (emotionView == nullptr) {
            DestroyViewWithoutComponent(asset, copy);
        }
        return emotionView;
    }

private:
    // A placed copy of the bubble's template, whose asset name goes to `asset`; null when the
    // template is missing.
    static Engine::GameObject* PlaceEmotionView(int typeId, E_EmotionItemType emotionItemType,
                                                Engine::Transform* parent, Engine::Vector3 position,
                                                Engine::Vector3 scale, std::string& asset);
    // Nobody would hold the stray copy; it goes rather than stay in the scene, with a warning.
    static void DestroyViewWithoutComponent(const std::string& asset, Engine::GameObject* copy);
};

}  // namespace Ornavel
