/*
 * Keeps the placement of a ship and its skin as fixed vectors and prints them. The list of canon
 * positions is moved in and is left out of the printed text.
 */
#include "data/ShipData.h"

#include <utility>

#include "base/Format.h"

namespace Ornavel {
namespace {

// Two decimals on each axis keep the text short: (1, 2.5, 0) becomes "(1.00, 2.50, 0.00)".
std::string VectorText(Engine::Vector3 v) {
    return Base::Format("({0:F2}, {1:F2}, {2:F2})", v.x, v.y, v.z);
}

}  // namespace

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

// The text is made by two format calls, and the placeholders start again from {0} in the second.
// The first part must keep its closing comma and space, which separate the halves.
std::string ShipData::ToString() const {
    return Base::Format("[ShipData] shipPosition: {0}, skinStartPosition: {1}, skinMiddlePosition: {2}, ",
                        VectorText(shipPosition_), VectorText(skinStartPosition_),
                        VectorText(skinMiddlePosition_)) +
           Base::Format("skinEndPosition: {0}, skinScale: {1}, skinUiScale: {2}",
                        VectorText(skinEndPosition_), VectorText(skinScale_), VectorText(skinUiScale_));
}

}  // namespace Ornavel
