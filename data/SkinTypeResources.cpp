/*
 * Resolves a skin type id or a rarity to a picture, a name or a colour. Small skin pictures come
 * from the group bundle worked out from the id, backgrounds from built-in resources, and names
 * from the localization texts. The colour lookup by id only finds the rarity in the catalogue and
 * hands over to the lookup by rarity, so both share one table and one fallback.
 */
#include "data/SkinTypeResources.h"

#include "base/Log.h"
#include "core/bundles/BundleManager.h"
#include "core/localization/Localization.h"
#include "data/DataManager.h"
#include "engine/Resources.h"

namespace Ornavel {

namespace {

constexpr const char* kLogPrefix = "SkinTypeResources";

std::string GroupBundle(int skinTypeId) {
    return SkinTypeResources::BUNDLE_NAME + std::to_string(SkinTypeResources::GetGroup(skinTypeId));
}

}  // namespace

int SkinTypeResources::GetGroup(int skinTypeId) {
    // Integer division: ids 0 to 19 give group 0, and id 45 gives 2, hence the bundle
    // "skin_types/group_2".
    return skinTypeId / SKIN_TYPE_COUNT_IN_GROUP;
}

std::shared_ptr<const Engine::Sprite> SkinTypeResources::GetSmallSprite(int skinTypeId) {
    const Core::BundleManager* bundles = Core::BundleManager::Existing();
    // Without a bundle manager there is nothing to ask, so the caller gets null as for a missing
    // picture.
    if (bundles == nullptr) {
        return nullptr;
    }
    return bundles->GetAsset<Engine::Sprite>(GroupBundle(skinTypeId),
                                             "SkinType_" + std::to_string(skinTypeId) + "_SkinSmall");
}

std::string SkinTypeResources::GetName(int skinTypeId) {
    return Core::Localization::Instance()->Get("skin_type_name_" + std::to_string(skinTypeId));
}

std::shared_ptr<const Engine::Sprite> SkinTypeResources::GetSmallBg(E_SkinRarity skinRarity) {
    return Engine::Resources::Load<Engine::Sprite>(kSmallBgPathPrefix +
                                                   std::to_string(static_cast<int>(skinRarity)));
}

Engine::Color SkinTypeResources::GetSkinRarityNameColor(E_SkinRarity skinRarity) {
    for (const auto& [rarity, color] : SKIN_RARITY_NAME_COLORS) {
        if (rarity == skinRarity) {
            return color;
        }
    }
    Base::Log::Warning(kLogPrefix, "No name colour for E_SkinRarity " + ToString(skinRarity));
    return Engine::Color::White();
}

Engine::Color SkinTypeResources::GetSkinRarityNameColor(int skinTypeId) {
    const auto* skinType = DataManager::Instance()->SkinTypes().Get(skinTypeId);
    // Covers both an id that is absent and an entry whose pointer is empty.
    if (skinType == nullptr || !*skinType) {
        Base::Log::Warning(kLogPrefix, "Does not exist SkinTypes id: " + std::to_string(skinTypeId));
        return Engine::Color::White();
    }
    return GetSkinRarityNameColor((*skinType)->Rarity);
}

}  // namespace Ornavel
