/*
 * Builds resource paths and text keys for a chest type by appending its id to fixed prefixes, then
 * loads the sprite or looks up the text.
 */
#include "data/stuff/ChestTypeResources.h"

#include "core/localization/Localization.h"
#include "engine/assets/Resources.h"

namespace Ornavel {

std::string ChestTypeResources::GetIconPath(int chestTypeId) {
    return kIconPathPrefix + std::to_string(chestTypeId);
}

std::shared_ptr<const Engine::Sprite> ChestTypeResources::GetIconSprite(int chestTypeId) {
    // For id 3 the path is "ChestIcons/ChestIcon_3"; renaming the asset breaks this link.
    return Engine::Resources::Load<Engine::Sprite>(GetIconPath(chestTypeId));
}

std::string ChestTypeResources::GetName(int chestTypeId) {
    return Core::Localization::Instance()->Get("chest_type_name_" + std::to_string(chestTypeId));
}

std::string ChestTypeResources::GetDescription(int chestTypeId) {
    return Core::Localization::Instance()->Get("chest_type_description_" + std::to_string(chestTypeId));
}

}  // namespace Ornavel
