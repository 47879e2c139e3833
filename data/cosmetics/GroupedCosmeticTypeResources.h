#pragma once
// The lookups that emotions, frames and shells share: their content lies in bundles of 20 type
// ids each (the kind's bundle prefix followed by id / 20), icons are "<Kind>Type_{id}_Icon",
// backgrounds and name colours are those of the skin rarity of the same number, and collections
// are named "customization_collection_" + number. Each kind's lookup class derives from this
// with its traits and adds its own view.
//
// Traits: `Type` (catalogue record), `Rarity`, `kKind` ("Emotion"), `kBundleName`,
// `kTypesName` (the catalogue's name in warnings) and `Types()`, the store's catalogue map.
#include <memory>
#include <string>
#include <string_view>

#include "base/OrderedMap.h"
#include "data/cosmetics/CosmeticTypeLookup.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/canvas/Color.h"

namespace Ornavel {

template <class Traits>
class GroupedCosmeticTypeResources {
public:
    using Type = typename Traits::Type;
    using Rarity = typename Traits::Rarity;

    static constexpr const char* BUNDLE_NAME = Traits::kBundleName;
    static constexpr int TYPE_COUNT_IN_GROUP = 20;

    // The number of the group bundle that holds the type's content.
    static int GetGroup(int typeId) { return typeId / TYPE_COUNT_IN_GROUP; }
    static std::shared_ptr<const Engine::Sprite> GetIconSprite(int typeId) {
        return CosmeticTypeLookup::BundleSprite(BundleOf(typeId), AssetOf(typeId, "Icon"));
    }
    static std::shared_ptr<const Engine::Sprite> GetBgSprite(Rarity rarity) {
        return CosmeticTypeLookup::BgSprite(static_cast<int>(rarity));
    }

    // By type id the rarity is read from the catalogue of the data store.
    static Engine::Color GetRarityNameColor(int typeId) {
        return CosmeticTypeLookup::RarityNameColorOf(Traits::Types(), typeId, Traits::kTypesName);
    }
    static Engine::Color GetRarityNameColor(const Type& type) { return GetRarityNameColor(type.Rarity); }
    static Engine::Color GetRarityNameColor(Rarity rarity) {
        return CosmeticTypeLookup::RarityNameColor(static_cast<int>(rarity));
    }

    static std::string GetCollectionName(const Type& type) { return GetCollectionName(type.Group); }
    static std::string GetCollectionName(int collection) { return CosmeticTypeLookup::CollectionName(collection); }

protected:
    static std::string BundleOf(int typeId) {
        return CosmeticTypeLookup::GroupBundleName(BUNDLE_NAME, typeId, TYPE_COUNT_IN_GROUP);
    }
    static std::string AssetOf(int typeId, std::string_view suffix) {
        return CosmeticTypeLookup::AssetName(Traits::kKind, typeId, suffix);
    }
};

}  // namespace Ornavel
