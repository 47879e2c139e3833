#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Vector3.h"

namespace Ornavel {

// The layout of one ship class in the battle scene and in interface views. Authored with the
// content and loaded read-only from the "ship_types" bundle; the server never sends it.
class ShipData {
public:
    ShipData() = default;
    ShipData(Engine::Vector3 shipPosition, Engine::Vector3 skinStartPosition,
             Engine::Vector3 skinMiddlePosition, Engine::Vector3 skinEndPosition, Engine::Vector3 skinScale,
             Engine::Vector3 skinUiScale, std::vector<Engine::Vector3> canonPositions);

    // Local position of the ship in the battle scene; mirrored for the left side.
    Engine::Vector3 ShipPosition() const { return shipPosition_; }
    // The skin picture sits here at full hit points and moves towards the middle position as
    // hit points fall, reaching it at zero.
    Engine::Vector3 SkinStartPosition() const { return skinStartPosition_; }
    Engine::Vector3 SkinMiddlePosition() const { return skinMiddlePosition_; }
    // Where the skin picture moves when the ship sinks.
    Engine::Vector3 SkinEndPosition() const { return skinEndPosition_; }
    Engine::Vector3 SkinScale() const { return skinScale_; }
    // Scale of the skin picture in pages, windows and player cards.
    Engine::Vector3 SkinUiScale() const { return skinUiScale_; }
    // Where shots leave from.
    const std::vector<Engine::Vector3>& CanonPositions() const { return canonPositions_; }

    // The layout as the content bundle carries it: an object with the seven fields by their names
    // ("shipPosition", ..., "canonPositions"), each vector an array of three numbers. Nothing when
    // a field is missing or malformed.
    static std::optional<ShipData> FromAssetJson(const nlohmann::json& json);

    // The log text, vectors as "(x, y, z)" with two decimals; the cannon list is not written.
    std::string ToString() const;

private:
    Engine::Vector3 shipPosition_;
    Engine::Vector3 skinStartPosition_;
    Engine::Vector3 skinMiddlePosition_;
    Engine::Vector3 skinEndPosition_;
    Engine::Vector3 skinScale_;
    Engine::Vector3 skinUiScale_;
    std::vector<Engine::Vector3> canonPositions_;
};

}  // namespace Ornavel
