/*
 * Looks up icons, backgrounds, name colours and views of location types through the shared
 * cosmetic helpers. Unlike the grouped cosmetics, it passes one fixed bundle name, so the type id
 * shapes only the asset name.
 */
#include "data/cosmetics/LocationTypeResources.h"

#include "data/cosmetics/CosmeticTypeLookup.h"
#include "data/DataManager.h"

namespace Ornavel {

namespace {

constexpr const char* kKind = "Location";

}  // namespace

std::shared_ptr<const Engine::Sprite> LocationTypeResources::GetIconSprite(int typeId) {
    // Type 3 asks for "LocationType_3_Icon".
    return CosmeticTypeLookup::BundleSprite(BUNDLE_NAME, CosmeticTypeLookup::AssetName(kKind, typeId, "Icon"));
}

std::shared_ptr<const Engine::Sprite> LocationTypeResources::GetBgSprite(E_LocationRarity rarity) {
    return CosmeticTypeLookup::BgSprite(static_cast<int>(rarity));
}

Engine::Color LocationTypeResources::GetRarityNameColor(int typeId) {
    // The catalogue name only serves the warning given when the id is not found, in which case the
    // colour is white.
    return CosmeticTypeLookup::RarityNameColorOf(DataManager::Instance()->LocationTypes(), typeId,
                                                 "LocationTypes");
}

Engine::Color LocationTypeResources::GetRarityNameColor(E_LocationRarity rarity) {
    return CosmeticTypeLookup::RarityNameColor(static_cast<int>(rarity));
}

Engine::GameObject* LocationTypeResources::GetView(int typeId, Engine::Transform* parent,
                                                   Engine::Vector3 position, Engine::Vector3 scale) {
    const std::shared_ptr<const Engine::Template> view =
        CosmeticTypeLookup::BundleTemplate(BUNDLE_NAME, CosmeticTypeLookup::AssetName(kKind, typeId, "View"));
    // The view pointer keeps the template alive while it is being copied.
    return view ? CosmeticTypeLookup::PlaceCopy(*view, parent, position, scale) : nullptr;
}

}  // namespace Ornavel
