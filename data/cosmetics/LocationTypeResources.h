#pragma once
// Pictures, views and colours of a location type. Every location lies in the single content
// bundle "location_types"; backgrounds and name colours are those of the skin rarity of the same
// number.
#include <memory>

#include "data/cosmetics/E_LocationRarity.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Sprite.h"
#include "engine/scene/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/canvas/Color.h"

namespace Ornavel {

class LocationTypeResources {
public:
    static constexpr const char* BUNDLE_NAME = "location_types";

    static std::shared_ptr<const Engine::Sprite> GetIconSprite(int typeId);
    static std::shared_ptr<const Engine::Sprite> GetBgSprite(E_LocationRarity rarity);

    // By type id the rarity is read from the catalogue of the data store.
    static Engine::Color GetRarityNameColor(int typeId);
    static Engine::Color GetRarityNameColor(E_LocationRarity rarity);

    // A copy of the battle backdrop "LocationType_{type}_View" under `parent`, placed and scaled;
    // null when the view is missing.
    static Engine::GameObject* GetView(int typeId, Engine::Transform* parent,
                                       Engine::Vector3 position = Engine::Vector3(),
                                       Engine::Vector3 scale = Engine::Vector3::One());
};

}  // namespace Ornavel
