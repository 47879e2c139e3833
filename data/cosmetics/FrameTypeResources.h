#pragma once
// Pictures, views, colours and collection names of a frame type; content in the bundles
// "frame_types2/group_" + id / 20.
#include <memory>

#include "data/cosmetics/E_FrameRarity.h"
#include "data/cosmetics/FrameType.h"
#include "data/cosmetics/GroupedCosmeticTypeResources.h"
#include "engine/scene/GameObject.h"

namespace Ornavel {

struct FrameTypeTraits {
    using Type = FrameType;
    using Rarity = E_FrameRarity;
    static constexpr const char* kKind = "Frame";
    static constexpr const char* kBundleName = "frame_types2/group_";
    static constexpr const char* kTypesName = "FrameTypes";
    static const Base::OrderedMap<int, std::shared_ptr<FrameType>>& Types();
};

class FrameTypeResources : public GroupedCosmeticTypeResources<FrameTypeTraits> {
public:
    // A new copy of the frame view "FrameType_{type}_View" without a parent, for the caller to
    // move under its frame holder; null when the view is missing.
    static Engine::GameObject* GetView(int typeId);
};

}  // namespace Ornavel
