/*
 * Renders round settings as one line of text for reading, with the kinds of each list joined by a
 * bar.
 */
#include "game/rules/RoundSettings.h"

#include "data/match/RecordText.h"

namespace Ornavel::Game {
namespace {

// The bar goes before each kind but the first, so three kinds get two bars and an empty list gives
// empty text.
std::string Kinds(const std::vector<E_ChipType>& kinds) {
    std::string text;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (i > 0)
            text += "|";
        text += Game::ToString(kinds[i]);
    }
    return text;
}

}  // namespace

std::string RoundSettings::ToString() const {
    return "[RoundSettings] PossibleBuffs: " + Kinds(PossibleBuffs) +
           ", ActiveDebuffs: " + (ActiveDebuffs ? Kinds(*ActiveDebuffs) : std::string()) +
           ", IsBoostEnabled: " + RecordText::Bool(IsBoostEnabled) +
           ", BufferChipTypes: " + Kinds(BufferChipTypes);
}

}  // namespace Ornavel::Game
