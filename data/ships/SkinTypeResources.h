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

#include "data/ships/E_SkinRarity.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/canvas/Color.h"
#include "engine/ui/canvas/Texture2D.h"

namespace Ornavel {

class SkinTypeResources {
public:
    static constexpr const char* BUNDLE_NAME = "skin_types/group_";
    static constexpr int SKIN_TYPE_COUNT_IN_GROUP = 20;

    static constexpr const char* kBgPathPrefix = "SkinBgs/SkinBg_";
    static constexpr const char* kSmallBgPathPrefix = "SkinSmallBgs/SkinSmallBg_";
    static constexpr const char* kGlowPathPrefix = "SkinGlows/SkinGlow_";

    using RarityColors = std::array<std::pair<E_SkinRarity, Engine::Color>, 5>;
    static constexpr RarityColors SKIN_RARITY_NAME_COLORS = {{
        {E_SkinRarity::Normal, Engine::Color::FromBytes(232, 232, 232)},
        {E_SkinRarity::Rare, Engine::Color::FromBytes(84, 224, 255)},
        {E_SkinRarity::Epic, Engine::Color::FromBytes(245, 80, 255)},
        {E_SkinRarity::Legendary, Engine::Color::FromBytes(255, 205, 105)},
        {E_SkinRarity::LegendaryUltraRare, Engine::Color::FromBytes(255, 103, 0)},
    }};
    static constexpr RarityColors SKIN_RARITY_NAME_FOR_LIGHT_BG_COLORS = {{
        {E_SkinRarity::Normal, Engine::Color::FromBytes(105, 128, 133)},
        {E_SkinRarity::Rare, Engine::Color::FromBytes(1, 92, 183)},
        {E_SkinRarity::Epic, Engine::Color::FromBytes(246, 80, 255)},
        {E_SkinRarity::Legendary, Engine::Color::FromBytes(255, 119, 0)},
        {E_SkinRarity::LegendaryUltraRare, Engine::Color::FromBytes(255, 119, 0)},
    }};

    // The number of the group bundle that holds the skin type's pictures.
    static int GetGroup(int skinTypeId);
    // The skin's small picture, shown in lists and rewards; null when its group bundle is not
    // loaded or lacks it.
    static std::shared_ptr<const Engine::Sprite> GetSmallSprite(int skinTypeId);
    // The skin's full picture "SkinType_{id}_Skin"; as a texture it is painted on the battle ship.
    static std::shared_ptr<const Engine::Sprite> GetSprite(int skinTypeId);
    static std::shared_ptr<const Engine::Texture2D> GetTexture(int skinTypeId);
    static std::string GetName(int skinTypeId);
    // "quotes" with the skin name.
    static std::string GetNameQuotes(int skinTypeId);
    // "ship_skin_color_name": {0} the rarity name colour as RRGGBB, {1} skin name.
    static std::string GetNameWithRarityColor(int skinTypeId);
    // "skin_rarity_" + rarity number.
    static std::string GetRarityName(E_SkinRarity skinRarity);
    // "skin_rarity_with_group" with the rarity name.
    static std::string GetRarityNameWithGroup(E_SkinRarity skinRarity);
    static std::shared_ptr<const Engine::Sprite> GetBg(E_SkinRarity skinRarity);
    // The background of small skin icons, shared by the icons of the cosmetics.
    static std::shared_ptr<const Engine::Sprite> GetSmallBg(E_SkinRarity skinRarity);
    static std::shared_ptr<const Engine::Sprite> GetGlow(E_SkinRarity skinRarity);
    static Engine::Color GetSkinRarityNameColor(E_SkinRarity skinRarity);
    // The colour of the rarity of the catalogue's skin type.
    static Engine::Color GetSkinRarityNameColor(int skinTypeId);
    static Engine::Color GetForLightBgSkinRarityNameColor(E_SkinRarity skinRarity);

    // Six upper-case hexadecimal digits RRGGBB of the colour, as the rich-text names take it.
    static std::string HexRgb(Engine::Color color);
};

}  // namespace Ornavel
