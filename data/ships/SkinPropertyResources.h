#pragma once
// Grades, colours, names and badges of skin properties. The grade of each property is a fixed
// table; a property outside it (a number the server added after this client) is graded
// Rarity_0 with a warning, so its badge still shows.
#include <array>
#include <string>

#include "data/ships/E_SkinPropertyRarity.h"
#include "data/ships/E_SkinPropertyType.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/Color.h"

namespace Ornavel {

class SkinPropertyResources {
public:
    static constexpr const char* kTemplatePathPrefix = "SkinProperties/SkinProperty_";

    // Indexed by the grade's number.
    static constexpr std::array<Engine::Color, 6> SkinPropertyRarityColors = {
        Engine::Color::FromBytes(211, 248, 250), Engine::Color::FromBytes(0, 207, 255),
        Engine::Color::FromBytes(255, 218, 0),   Engine::Color::FromBytes(83, 248, 0),
        Engine::Color::FromBytes(244, 80, 255),  Engine::Color::FromBytes(255, 103, 0),
    };

    static E_SkinPropertyRarity GetSkinPropertyRarity(E_SkinPropertyType skinPropertyType);
    static Engine::Color GetSkinPropertyColor(E_SkinPropertyType skinPropertyType);
    // "skin_property_type_" + the property's number.
    static std::string GetSkinPropertyName(E_SkinPropertyType skinPropertyType);
    // A copy of the property's badge under `parent` with every graphic in it, children included,
    // coloured by its grade; null when the badge template is missing.
    static Engine::GameObject* GetSkinProperty(E_SkinPropertyType skinPropertyType, Engine::Transform* parent);
};

}  // namespace Ornavel
