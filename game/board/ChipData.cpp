/*
 * Formats a cell record as one line of text with its flags spelled True or False; a null record
 * still prints all its fields.
 */
#include "game/board/ChipData.h"

namespace Ornavel::Game {
namespace {

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

std::string ChipData::ToString() const {
    return std::string("[ChipData] isNull: ") + BoolText(isNull) + ", isAvailable: " + BoolText(isAvailable) +
           ", isTrigger: " + BoolText(isTrigger) + " chipType: " + Game::ToString(chipType) +
           ", chipStatus: " + Game::ToString(chipStatus);
}

}  // namespace Ornavel::Game
