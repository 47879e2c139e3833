#pragma once
// Pictures, names and colours of a skin type. Skin pictures lie in the content bundles
// "skin_types/group_" + id / 20; backgrounds and glows by rarity are built-in pictures; names are
// texts of the current language (a missing text shows its key).
//
// The rarity name colours also colour the names of frames, emotions, shells and locations of the
// same rarity number. A rarity outside the table, or a skin type the catalogue lacks, gives white
// with a warning, so a label is never left uncoloured or the lookup thrown off by a reply that is
// newer than the client.
#include <array>
#include <memory>
#include <string>
#include <utility>

#include "data/E_SkinRarity.h"
#include "engine/Sprite.h"
#include "engine/ui/Color.h"

namespace Ornavel {

class SkinTypeResources {
public:
    static constexpr const char* BUNDLE_NAME = "skin_types/group_";
    static constexpr int SKIN_TYPE_COUNT_IN_GROUP = 20;

    static constexpr const char* kSmallBgPathPrefix = "SkinSmallBgs/SkinSmallBg_";

    using RarityColors = std::array<std::pair<E_SkinRarity, Engine::Color>, 5>;
    static constexpr RarityColors SKIN_RARITY_NAME_COLORS = {{
        {E_SkinRarity::Normal, Engine::Color::FromBytes(232, 232, 232)},
        {E_SkinRarity::Rare, Engine::Color::FromBytes(84, 224, 255)},
        {E_SkinRarity::Epic, Engine::Color::FromBytes(245, 80, 255)},
        {E_SkinRarity::Legendary, Engine::Color::FromBytes(255, 205, 105)},
        {E_SkinRarity::LegendaryUltraRare, Engine::Color::FromBytes(255, 103, 0)},
    }};

    // The number of the group bundle that holds the skin type's pictures.
    static int GetGroup(int skinTypeId);
    // The skin's small picture, shown in lists and rewards; null when its group bundle is not
    // loaded or lacks it.
    static std::shared_ptr<const Engine::Sprite> GetSmallSprite(int skinTypeId);
    static std::string GetName(int skinTypeId);
    // The background of small skin icons, shared by the icons of the cosmetics.
    static std::shared_ptr<const Engine::Sprite> GetSmallBg(E_SkinRarity skinRarity);
    static Engine::Color GetSkinRarityNameColor(E_SkinRarity skinRarity);
    // The colour of the rarity of the catalogue's skin type.
    static Engine::Color GetSkinRarityNameColor(int skinTypeId);
};

}  // namespace Ornavel
