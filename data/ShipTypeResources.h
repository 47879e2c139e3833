#pragma once
// Names of ship classes, alone and with a skin, as texts of the current language (a missing text
// shows its key). Ship class content lies in the single bundle "ship_types".
#include <string>

namespace Ornavel {

class ShipTypeResources {
public:
    static constexpr const char* BUNDLE_NAME = "ship_types";

    // "ship_type_name_" + id.
    static std::string GetName(int shipTypeId);
    // "ship_name_skin_two_line" with the ship name and the skin name.
    static std::string GetNameWithSkinTwoLine(int shipTypeId, int skinTypeId);
};

}  // namespace Ornavel
