/*
 * Looks up the content and the display names of ship classes by id. Pictures and layouts go
 * through ShipAsset, which builds the asset name and asks the bundle manager for it. Names go
 * through Texts() to the localization, and the longer forms pass already translated ship and skin
 * names as arguments into another text. Nothing is cached here, so each call asks again.
 */
#include "data/ships/ShipTypeResources.h"

#include "core/bundles/BundleManager.h"
#include "core/localization/Localization.h"
#include "data/ships/ShipData.h"
#include "data/ships/SkinTypeResources.h"

namespace Ornavel {

namespace {

// T selects the asset type to ask for and the suffix completes the name: id 7 with "Outline" looks
// for "ShipType_7_Outline".
template <class T>
std::shared_ptr<const T> ShipAsset(int shipTypeId, const char* suffix) {
    const Core::BundleManager* bundles = Core::BundleManager::Existing();
    // Without a bundle manager the result is null, the same as for an absent asset, so callers
    // need one check for both.
    if (bundles == nullptr) {
        return nullptr;
    }
    return bundles->GetAsset<T>(ShipTypeResources::BUNDLE_NAME,
                                "ShipType_" + std::to_string(shipTypeId) + "_" + suffix);
}

Core::Localization* Texts() {
    return Core::Localization::Instance();
}

}  // namespace

std::shared_ptr<const ShipData> ShipTypeResources::GetShipData(int shipTypeId) {
    return ShipAsset<ShipData>(shipTypeId, "ShipData");
}

std::shared_ptr<const Engine::Sprite> ShipTypeResources::GetOutlineIcon(int shipTypeId) {
    return ShipAsset<Engine::Sprite>(shipTypeId, "Outline");
}

std::shared_ptr<const Engine::Sprite> ShipTypeResources::GetOutlineMiniIcon(int shipTypeId) {
    return ShipAsset<Engine::Sprite>(shipTypeId, "OutlineMini");
}

std::shared_ptr<const Engine::Texture2D> ShipTypeResources::GetDamageMask30(int shipTypeId) {
    // The number in the name counts damage, not what is left: 30 lost of 100 matches the 70 %
    // limit on hit points.
    return ShipAsset<Engine::Texture2D>(shipTypeId, "DamageMask_30");
}

std::shared_ptr<const Engine::Texture2D> ShipTypeResources::GetDamageMask70(int shipTypeId) {
    return ShipAsset<Engine::Texture2D>(shipTypeId, "DamageMask_70");
}

std::string ShipTypeResources::GetName(int shipTypeId) {
    return Texts()->Get("ship_type_name_" + std::to_string(shipTypeId));
}

std::string ShipTypeResources::GetName(int shipTypeId, int shipLevel) {
    // The second argument is a level. A skin type id passed here would compile and be shown as a
    // level; GetNameWithSkin is the form that takes a skin.
    return Texts()->Get("ship_name_level", GetName(shipTypeId), shipLevel);
}

std::string ShipTypeResources::GetName(int shipTypeId, int shipLevel, int skinTypeId) {
    // The arguments fill the placeholders by position, so their order is bound to the translated
    // texts in each language. The colour goes in as text for the pattern to place around the skin
    // name.
    return Texts()->Get("ship_name_lvl_skin", GetName(shipTypeId), shipLevel,
                        SkinTypeResources::HexRgb(SkinTypeResources::GetSkinRarityNameColor(skinTypeId)),
                        SkinTypeResources::GetName(skinTypeId));
}

std::string ShipTypeResources::GetNameSkin(int skinTypeId, int shipLevel) {
    // The skin comes first and the level second, and no ship type is involved.
    return Texts()->Get("skin_name_lvl", SkinTypeResources::GetName(skinTypeId), shipLevel);
}

std::string ShipTypeResources::GetNameWithSkin(int shipTypeId, int skinTypeId) {
    return Texts()->Get("ship_name_skin", GetName(shipTypeId), SkinTypeResources::GetName(skinTypeId));
}

std::string ShipTypeResources::GetNameWithSkinTwoLine(int shipTypeId, int skinTypeId) {
    // Takes the same arguments as GetNameWithSkin; only the text key differs, so the line break is
    // left to the translation.
    return Texts()->Get("ship_name_skin_two_line", GetName(shipTypeId), SkinTypeResources::GetName(skinTypeId));
}

std::string ShipTypeResources::GetBossNameWithLevel(int level) {
    return Texts()->Get("ship_boss_lvl", level);
}

}  // namespace Ornavel
