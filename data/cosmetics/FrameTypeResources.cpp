/*
 * Supplies the frame catalogue to the shared lookups and builds unparented copies of frame views.
 */
#include "data/cosmetics/FrameTypeResources.h"

#include "data/DataManager.h"

namespace Ornavel {

const Base::OrderedMap<int, std::shared_ptr<FrameType>>& FrameTypeTraits::Types() {
    return DataManager::Instance()->FrameTypes();
}

Engine::GameObject* FrameTypeResources::GetView(int typeId) {
    const std::shared_ptr<const Engine::Template> view =
        CosmeticTypeLookup::BundleTemplate(BundleOf(typeId), AssetOf(typeId, "View"));
    // The cast gives the null a pointer type, selecting the parent parameter that takes a
    // GameObject.
    return view ? view->Instantiate(static_cast<Engine::GameObject*>(nullptr)) : nullptr;
}

}  // namespace Ornavel
