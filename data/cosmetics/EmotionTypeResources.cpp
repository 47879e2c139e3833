/*
 * Finds the template of an emotion's reaction, places a copy of it, and removes a copy that turns
 * out to lack its view component.
 */
#include "data/cosmetics/EmotionTypeResources.h"

#include "base/Log.h"
#include "data/DataManager.h"
#include "engine/scene/Object.h"

namespace Ornavel {

const Base::OrderedMap<int, std::shared_ptr<EmotionType>>& EmotionTypeTraits::Types() {
    return DataManager::Instance()->EmotionTypes();
}

Engine::GameObject* EmotionTypeResources::PlaceEmotionView(int typeId, E_EmotionItemType emotionItemType,
                                                          Engine::Transform* parent, Engine::Vector3 position,
                                                          Engine::Vector3 scale, std::string& asset) {
    // Type 7 with Win gives "EmotionType_7_2_View". The name is set before the lookup, so the
    // caller can still name the asset in a later warning.
    asset = AssetOf(typeId, std::to_string(static_cast<int>(emotionItemType)) + "_View");
    const std::shared_ptr<const Engine::Template> view = CosmeticTypeLookup::BundleTemplate(BundleOf(typeId), asset);
    if (!view) {
        return nullptr;
    }
    return CosmeticTypeLookup::PlaceCopy(*view, parent, position, scale);
}

// The copy is gone after this call, so the caller must not use it again.
void EmotionTypeResources::DestroyViewWithoutComponent(const std::string& asset, Engine::GameObject* copy) {
    Base::Log::Warning("EmotionTypeResources", "No EmotionView on " + asset);
    Engine::Destroy(copy);
}

}  // namespace Ornavel
