/*
 * Reads a ship layout from JSON and prints it. FromAssetJson passes each vector through VectorOf,
 * which checks shape and number types before converting, and builds a ShipData only when every
 * part is valid. A single bad vector therefore yields an empty result, not a half-filled layout.
 * ToString formats the stored vectors through VectorText.
 */
#include "data/ships/ShipData.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "base/Format.h"

namespace Ornavel {
namespace {

std::string VectorText(Engine::Vector3 v) {
    return Base::Format("({0:F2}, {1:F2}, {2:F2})", v.x, v.y, v.z);
}

// A missing key, a value that is not an array, a length other than three and a non-numeric part
// all give the same empty result. Integers pass as numbers, so [1, 2, 3] is accepted.
std::optional<Engine::Vector3> VectorOf(const nlohmann::json& json, const char* key) {
    const auto found = json.find(key);
    if (found == json.end() || !found->is_array() || found->size() != 3) {
        return std::nullopt;
    }
    for (const auto& part : *found) {
        if (!part.is_number()) {
            return std::nullopt;
        }
    }
    return Engine::Vector3((*found)[0].get<float>(), (*found)[1].get<float>(), (*found)[2].get<float>());
}

}  // namespace

std::optional<ShipData> ShipData::FromAssetJson(const nlohmann::json& json) {
    if (!json.is_object()) {
        return std::nullopt;
    }
    const auto ship = VectorOf(json, "shipPosition");
    const auto start = VectorOf(json, "skinStartPosition");
    const auto middle = VectorOf(json, "skinMiddlePosition");
    const auto end = VectorOf(json, "skinEndPosition");
    const auto scale = VectorOf(json, "skinScale");
    const auto uiScale = VectorOf(json, "skinUiScale");
    const auto canons = json.find("canonPositions");
    // This test has to come before the dereferences below. An empty cannon array passes it and
    // gives a layout without cannon positions.
    if (!ship || !start || !middle || !end || !scale || !uiScale || canons == json.end() || !canons->is_array()) {
        return std::nullopt;
    }
    std::vector<Engine::Vector3> canonPositions;
    for (std::size_t i = 0; i < canons->size(); ++i) {
        // VectorOf looks a vector up by key, while a cannon position is a bare array element.
        // Wrapping it in an object under "v" puts it through the same checks.
        const nlohmann::json holder = {{"v", (*canons)[i]}};
        const auto canon = VectorOf(holder, "v");
        if (!canon) {
            return std::nullopt;
        }
        canonPositions.push_back(*canon);
    }
    // Six neighbouring arguments share one type, so a swapped pair would still compile; the order
    // must match the constructor's.
    return ShipData(*ship, *start, *middle, *end, *scale, *uiScale, std::move(canonPositions));
}

ShipData::ShipData(Engine::Vector3 shipPosition, Engine::Vector3 skinStartPosition,
                   Engine::Vector3 skinMiddlePosition, Engine::Vector3 skinEndPosition,
                   Engine::Vector3 skinScale, Engine::Vector3 skinUiScale,
                   std::vector<Engine::Vector3> canonPositions)
    : shipPosition_(shipPosition),
      skinStartPosition_(skinStartPosition),
      skinMiddlePosition_(skinMiddlePosition),
      skinEndPosition_(skinEndPosition),
      skinScale_(skinScale),
      skinUiScale_(skinUiScale),
      canonPositions_(std::move(canonPositions)) {}

std::string ShipData::ToString() const {
    return Base::Format("[ShipData] shipPosition: {0}, skinStartPosition: {1}, skinMiddlePosition: {2}, ",
                        VectorText(shipPosition_), VectorText(skinStartPosition_),
                        VectorText(skinMiddlePosition_)) +
           Base::Format("skinEndPosition: {0}, skinScale: {1}, skinUiScale: {2}",
                        VectorText(skinEndPosition_), VectorText(skinScale_), VectorText(skinUiScale_));
}

}  // namespace Ornavel
