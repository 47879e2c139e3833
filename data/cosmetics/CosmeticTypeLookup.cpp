/*
 * Builds asset and bundle names, fetches the content behind them and places copies of it, for the
 * cosmetic lookups. A caller first makes the two names, then passes them to the sprite or template
 * lookup, and hands a template that was found to PlaceCopy. Rarity numbers are cast to the skin
 * rarity, so the skin tables decide backgrounds and colours.
 */
#include "data/cosmetics/CosmeticTypeLookup.h"

#include "core/bundles/BundleManager.h"
#include "core/localization/Localization.h"
#include "data/ships/E_SkinRarity.h"
#include "data/ships/SkinTypeResources.h"

namespace Ornavel::CosmeticTypeLookup {

std::string AssetName(std::string_view kind, int typeId, std::string_view suffix) {
    std::string name(kind);
    name += "Type_";
    name += std::to_string(typeId);
    name += '_';
    name += suffix;
    return name;
}

std::string GroupBundleName(std::string_view prefix, int typeId, int countInGroup) {
    // The division truncates, so id 27 with 20 per group gives 1; countInGroup must not be zero.
    return std::string(prefix) + std::to_string(typeId / countInGroup);
}

std::shared_ptr<const Engine::Sprite> BundleSprite(const std::string& bundle, const std::string& asset) {
    const Core::BundleManager* bundles = Core::BundleManager::Existing();
    return bundles != nullptr ? bundles->GetAsset<Engine::Sprite>(bundle, asset) : nullptr;
}

std::shared_ptr<const Engine::Template> BundleTemplate(const std::string& bundle, const std::string& asset) {
    const Core::BundleManager* bundles = Core::BundleManager::Existing();
    if (bundles == nullptr) {
        return nullptr;
    }
    // The bundle is fetched apart from the asset to tell the two failures apart: a bundle that is
    // not loaded gives null silently, while a loaded one without the template also logs a warning.
    const std::shared_ptr<const Core::AssetBundle> loaded = bundles->GetAssetBundle(bundle);
    if (!loaded) {
        return nullptr;
    }
    std::shared_ptr<const Engine::Template> view = loaded->LoadAsset<Engine::Template>(asset);
    if (!view) {
        Base::Log::Warning("CosmeticTypeLookup", "No view " + asset + " in bundle " + bundle);
    }
    return view;
}

Engine::GameObject* PlaceCopy(const Engine::Template& source, Engine::Transform* parent,
                              Engine::Vector3 position, Engine::Vector3 scale) {
    Engine::GameObject* copy = source.Instantiate(parent);
    if (copy == nullptr) {
        return nullptr;
    }
    // The copy already hangs under its parent here, so position and scale are relative to that
    // parent.
    copy->GetTransform()->SetLocalPosition(position);
    copy->GetTransform()->SetLocalScale(scale);
    return copy;
}

std::shared_ptr<const Engine::Sprite> BgSprite(int rarity) {
    return SkinTypeResources::GetSmallBg(static_cast<E_SkinRarity>(rarity));
}

Engine::Color RarityNameColor(int rarity) {
    // A number the skin colour table lacks still gets a colour, as that lookup falls back to
    // white.
    return SkinTypeResources::GetSkinRarityNameColor(static_cast<E_SkinRarity>(rarity));
}

std::string CollectionName(int collection) {
    return Core::Localization::Instance()->Get("customization_collection_" + std::to_string(collection));
}

}  // namespace Ornavel::CosmeticTypeLookup
