#pragma once
// What the four cosmetic lookups (emotions, frames, shells, locations) share: asset and bundle
// names, reading pictures and view templates from the loaded content bundles, placing view
// copies, and the rarity colours, backgrounds and collection names they take over from the skins.
//
// Pictures and templates are nothing while their bundle is not loaded or lacks the asset. A view
// template missing from a loaded bundle is reported once per lookup with a warning, as it means
// the content is out of step with the client. A type id the catalogue lacks colours its name
// white, with a warning.
#include <memory>
#include <string>
#include <string_view>

#include "base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Sprite.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/canvas/Color.h"

namespace Ornavel::CosmeticTypeLookup {

// `kind` + "Type_" + id + "_" + `suffix`: "EmotionType_7_Icon".
std::string AssetName(std::string_view kind, int typeId, std::string_view suffix);
// `prefix` + id / `countInGroup`: "emotion_types2/group_1".
std::string GroupBundleName(std::string_view prefix, int typeId, int countInGroup);

std::shared_ptr<const Engine::Sprite> BundleSprite(const std::string& bundle, const std::string& asset);
std::shared_ptr<const Engine::Template> BundleTemplate(const std::string& bundle, const std::string& asset);

// A copy of the template under `parent` (null: a root of the scene taking new objects) with that
// local placement; null when nothing was built.
Engine::GameObject* PlaceCopy(const Engine::Template& source, Engine::Transform* parent,
                              Engine::Vector3 position, Engine::Vector3 scale);

// The small skin background and the skin rarity name colour of the same rarity number.
std::shared_ptr<const Engine::Sprite> BgSprite(int rarity);
Engine::Color RarityNameColor(int rarity);
// "customization_collection_" + number, in the current language.
std::string CollectionName(int collection);

// The name colour of the catalogue type's rarity; `mapName` names the catalogue in the warning
// ("EmotionTypes").
template <class TypeMap>
Engine::Color RarityNameColorOf(const TypeMap& types, int typeId, std::string_view mapName) {
    const auto* type = types.Get(typeId);
    if (type == nullptr || !*type) {
        Base::Log::Warning("CosmeticTypeLookup",
                           "Does not exist " + std::string(mapName) + " id: " + std::to_string(typeId));
        return Engine::Color::White();
    }
    return RarityNameColor(static_cast<int>((*type)->Rarity));
}

}  // namespace Ornavel::CosmeticTypeLookup
