#pragma once
// Pictures, views, colours and collection names of an emotion type; content in the bundles
// "emotion_types2/group_" + id / 20.
#include <memory>

#include "data/cosmetics/E_EmotionItemType.h"
#include "data/cosmetics/E_EmotionRarity.h"
#include "data/cosmetics/EmotionType.h"
#include "data/cosmetics/GroupedCosmeticTypeResources.h"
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
    // and gives null.
    static UI::EmotionView* GetEmotionView(int typeId, E_EmotionItemType emotionItemType,
                                           Engine::Transform* parent,
                                           Engine::Vector3 position = Engine::Vector3(),
                                           Engine::Vector3 scale = Engine::Vector3::One());
};

}  // namespace Ornavel
