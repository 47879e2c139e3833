#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/match/E_ChipType.h"

namespace Ornavel::Game {

// What a match behaviour decides for the coming round.
struct RoundSettings {
    RoundSettings(std::vector<E_ChipType> possibleBuffs,
                  std::shared_ptr<std::vector<E_ChipType>> activeDebuffs, bool isBoostEnabled,
                  std::vector<E_ChipType> bufferChipTypes)
        : PossibleBuffs(std::move(possibleBuffs)),
          ActiveDebuffs(activeDebuffs ? std::move(activeDebuffs)
                                      : std::make_shared<std::vector<E_ChipType>>()),
          IsBoostEnabled(isBoostEnabled),
          BufferChipTypes(std::move(bufferChipTypes)) {}

    // The buff kinds that may be placed on the board this round; a kind not listed never is.
    std::vector<E_ChipType> PossibleBuffs;
    // The debuffs the player suffers this round (OctopusBuff, ParrotBuff). The round takes this
    // very list, so a debuff lifted during the round (a boost, a skin's protection) is gone from
    // it too; never null.
    std::shared_ptr<std::vector<E_ChipType>> ActiveDebuffs;
    bool IsBoostEnabled;
    // Drawn before the seeded stream; empty except in the tutorial's first round.
    std::vector<E_ChipType> BufferChipTypes;

    std::string ToString() const;
};

}  // namespace Ornavel::Game
