#include "data/cosmetics/EmotionTypeResources.h"

#include "data/DataManager.h"
#include "engine/scene/Object.h"
#include "ui/views/EmotionView.h"

namespace Ornavel {

const Base::OrderedMap<int, std::shared_ptr<EmotionType>>& EmotionTypeTraits::Types() {
    return DataManager::Instance()->EmotionTypes();
}

UI::EmotionView* EmotionTypeResources::GetEmotionView(int typeId, E_EmotionItemType emotionItemType,
                                                      Engine::Transform* parent, Engine::Vector3 position,
                                                      Engine::Vector3 scale) {
    const std::string asset =
        AssetOf(typeId, std::to_string(static_cast<int>(emotionItemType)) + "_View");
    const std::shared_ptr<const Engine::Template> view = CosmeticTypeLookup::BundleTemplate(BundleOf(typeId), asset);
    if (!view) {
        return nullptr;
    }
    Engine::GameObject* copy = CosmeticTypeLookup::PlaceCopy(*view, parent, position, scale);
    if (copy == nullptr) {
        return nullptr;
    }
    auto* emotionView = copy->GetComponent<UI::EmotionView>();
    if (emotionView == nullptr) {
        // Nobody would hold the stray copy; it goes rather than stay in the scene.
        Base::Log::Warning("EmotionTypeResources", "No EmotionView on " + asset);
        Engine::Destroy(copy);
    }
    return emotionView;
}

}  // namespace Ornavel
