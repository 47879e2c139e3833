#pragma once
// Layouts, outlines, damage masks and names of ship classes. Ship class content lies in the
// single bundle "ship_types" (a bundle that is not loaded, or an asset it lacks, gives null);
// names are texts of the current language (a missing text shows its key).
#include <memory>
#include <string>

#include "engine/assets/Sprite.h"
#include "engine/ui/canvas/Color.h"
#include "engine/ui/canvas/Texture2D.h"

namespace Ornavel {

class ShipData;

class ShipTypeResources {
public:
    static constexpr const char* BUNDLE_NAME = "ship_types";
    // The ship name of a boss in the match.
    static constexpr Engine::Color BOSS_COLOR = Engine::Color::FromBytes(33, 30, 30, 255);

    static std::shared_ptr<const ShipData> GetShipData(int shipTypeId);
    static std::shared_ptr<const Engine::Sprite> GetOutlineIcon(int shipTypeId);
    static std::shared_ptr<const Engine::Sprite> GetOutlineMiniIcon(int shipTypeId);
    // The overlay shown once the hit points fall below 70 %.
    static std::shared_ptr<const Engine::Texture2D> GetDamageMask30(int shipTypeId);
    // The overlay shown once the hit points fall below 30 %.
    static std::shared_ptr<const Engine::Texture2D> GetDamageMask70(int shipTypeId);

    // "ship_type_name_" + id.
    static std::string GetName(int shipTypeId);
    // "ship_name_level": {0} ship name, {1} level.
    static std::string GetName(int shipTypeId, int shipLevel);
    // "ship_name_lvl_skin": {0} ship name, {1} level, {2} the skin's rarity name colour as
    // RRGGBB, {3} skin name.
    static std::string GetName(int shipTypeId, int shipLevel, int skinTypeId);
    // "skin_name_lvl": {0} skin name, {1} level.
    static std::string GetNameSkin(int skinTypeId, int shipLevel);
    // "ship_name_skin": {0} ship name, {1} skin name.
    static std::string GetNameWithSkin(int shipTypeId, int skinTypeId);
    // "ship_name_skin_two_line" with the ship name and the skin name.
    static std::string GetNameWithSkinTwoLine(int shipTypeId, int skinTypeId);
    // "ship_boss_lvl": {0} level.
    static std::string GetBossNameWithLevel(int level);
};

}  // namespace Ornavel
