#pragma once
// The picture and texts of a chest type: the built-in sprite "ChestIcons/ChestIcon_" + id and the
// texts "chest_type_name_" + id and "chest_type_description_" + id (a missing text shows its key).
#include <memory>
#include <string>

#include "engine/assets/Sprite.h"

namespace Ornavel {

class ChestTypeResources {
public:
    static constexpr const char* kIconPathPrefix = "ChestIcons/ChestIcon_";

    static std::string GetIconPath(int chestTypeId);
    static std::shared_ptr<const Engine::Sprite> GetIconSprite(int chestTypeId);
    static std::string GetName(int chestTypeId);
    static std::string GetDescription(int chestTypeId);
};

}  // namespace Ornavel
