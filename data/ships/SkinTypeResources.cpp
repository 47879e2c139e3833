/*
 * Finds the pictures, texts and colours that belong to a skin type id or to a rarity. Skin
 * pictures go through SkinAsset, which works out the group bundle and the asset name from the id,
 * while rarity pictures are loaded by a path ending in the rarity number. A colour asked for by id
 * first needs the rarity from the DataManager catalogue and then goes through the same table as a
 * colour asked for by rarity. Results are looked up afresh at each call; nothing is cached here.
 */
#include "data/ships/SkinTypeResources.h"

#include <cstdio>

#include "base/Log.h"
#include "core/bundles/BundleManager.h"
#include "core/localization/Localization.h"
#include "data/DataManager.h"
#include "engine/assets/Resources.h"

namespace Ornavel {

namespace {

constexpr const char* kLogPrefix = "SkinTypeResources";

// Skin type 45 lies in group 45 / 20 = 2, so its bundle is "skin_types/group_2".
std::string GroupBundle(int skinTypeId) {
    return SkinTypeResources::BUNDLE_NAME + std::to_string(SkinTypeResources::GetGroup(skinTypeId));
}

// The asset name is built from the full id, not from the position in the group: type 45 with the
// suffix "_Skin" is "SkinType_45_Skin".
template <class T>
std::shared_ptr<const T> SkinAsset(int skinTypeId, const char* suffix) {
    const Core::BundleManager* bundles = Core::BundleManager::Existing();
    // Without a bundle manager there is nowhere to look, so the caller gets null and must be ready
    // for it.
    if (bundles == nullptr) {
        return nullptr;
    }
    return bundles->GetAsset<T>(GroupBundle(skinTypeId), "SkinType_" + std::to_string(skinTypeId) + suffix);
}

std::shared_ptr<const Engine::Sprite> RaritySprite(const char* prefix, E_SkinRarity rarity) {
    return Engine::Resources::Load<Engine::Sprite>(prefix + std::to_string(static_cast<int>(rarity)));
}

// Searches by the rarity stored in each pair, so the order of the table's entries does not matter
// and the rarity's number is not used as an index.
Engine::Color FromTable(const SkinTypeResources::RarityColors& table, E_SkinRarity skinRarity) {
    for (const auto& [rarity, color] : table) {
        if (rarity == skinRarity) {
            return color;
        }
    }
    Base::Log::Warning(kLogPrefix, "No name colour for E_SkinRarity " + ToString(skinRarity));
    return Engine::Color::White();
}

}  // namespace

// Integer division drops the remainder: ids 0 to 19 give group 0, 20 to 39 give group 1. Changing
// the group size would send ids to other bundles, so it must match how the bundles are packed.
int SkinTypeResources::GetGroup(int skinTypeId) {
    return skinTypeId / SKIN_TYPE_COUNT_IN_GROUP;
}

std::shared_ptr<const Engine::Sprite> SkinTypeResources::GetSmallSprite(int skinTypeId) {
    return SkinAsset<Engine::Sprite>(skinTypeId, "_SkinSmall");
}

std::shared_ptr<const Engine::Sprite> SkinTypeResources::GetSprite(int skinTypeId) {
    return SkinAsset<Engine::Sprite>(skinTypeId, "_Skin");
}

// Asks for the same asset name as GetSprite; only the requested asset type differs.
std::shared_ptr<const Engine::Texture2D> SkinTypeResources::GetTexture(int skinTypeId) {
    return SkinAsset<Engine::Texture2D>(skinTypeId, "_Skin");
}

std::string SkinTypeResources::GetName(int skinTypeId) {
    return Core::Localization::Instance()->Get("skin_type_name_" + std::to_string(skinTypeId));
}

std::string SkinTypeResources::GetNameQuotes(int skinTypeId) {
    return Core::Localization::Instance()->Get("quotes", GetName(skinTypeId));
}

// The colour goes in as text for the localized pattern to place: a Normal skin, coloured (232,
// 232, 232), passes "E8E8E8".
std::string SkinTypeResources::GetNameWithRarityColor(int skinTypeId) {
    return Core::Localization::Instance()->Get("ship_skin_color_name", HexRgb(GetSkinRarityNameColor(skinTypeId)),
                                               GetName(skinTypeId));
}

std::string SkinTypeResources::GetRarityName(E_SkinRarity skinRarity) {
    return Core::Localization::Instance()->Get("skin_rarity_" + std::to_string(static_cast<int>(skinRarity)));
}

std::string SkinTypeResources::GetRarityNameWithGroup(E_SkinRarity skinRarity) {
    return Core::Localization::Instance()->Get("skin_rarity_with_group", GetRarityName(skinRarity));
}

std::shared_ptr<const Engine::Sprite> SkinTypeResources::GetBg(E_SkinRarity skinRarity) {
    return RaritySprite(kBgPathPrefix, skinRarity);
}

std::shared_ptr<const Engine::Sprite> SkinTypeResources::GetSmallBg(E_SkinRarity skinRarity) {
    return RaritySprite(kSmallBgPathPrefix, skinRarity);
}

std::shared_ptr<const Engine::Sprite> SkinTypeResources::GetGlow(E_SkinRarity skinRarity) {
    return RaritySprite(kGlowPathPrefix, skinRarity);
}

Engine::Color SkinTypeResources::GetSkinRarityNameColor(E_SkinRarity skinRarity) {
    return FromTable(SKIN_RARITY_NAME_COLORS, skinRarity);
}

Engine::Color SkinTypeResources::GetForLightBgSkinRarityNameColor(E_SkinRarity skinRarity) {
    return FromTable(SKIN_RARITY_NAME_FOR_LIGHT_BG_COLORS, skinRarity);
}

std::string SkinTypeResources::HexRgb(Engine::Color color) {
    // Six digits and the terminating zero. Each byte is padded to two digits, so (1, 92, 183)
    // gives "015CB7" and the length stays fixed.
    char digits[7];
    std::snprintf(digits, sizeof(digits), "%02X%02X%02X", color.RedByte(), color.GreenByte(), color.BlueByte());
    return digits;
}

Engine::Color SkinTypeResources::GetSkinRarityNameColor(int skinTypeId) {
    const auto* skinType = DataManager::Instance()->SkinTypes().Get(skinTypeId);
    // The lookup gives a pointer to a shared pointer, so both the entry itself and what it holds
    // are checked before the rarity is read.
    if (skinType == nullptr || !*skinType) {
        Base::Log::Warning(kLogPrefix, "Does not exist SkinTypes id: " + std::to_string(skinTypeId));
        return Engine::Color::White();
    }
    return GetSkinRarityNameColor((*skinType)->Rarity);
}

}  // namespace Ornavel
