/*
 * Keeps the running totals of the round in play. Restart replaces the round data, debuffs and
 * remaining time, after which scored lines and the no-more-moves bonus add to the same attack and
 * defence. The debuff pointer is never left null by the constructor or Restart, so the lookups
 * dereference it unchecked.
 */
#include "game/Round.h"

#include <algorithm>
#include <utility>

namespace Ornavel::Game {

Round::Round(float roundTime, int rounMax)
    : debuffs_(std::make_shared<std::vector<E_ChipType>>()),
      roundTime_(roundTime),
      rounMax_(rounMax),
      timeLeft_(roundTime) {}

void Round::Restart(int number, E_ChipType luckyChipType, std::shared_ptr<std::vector<E_ChipType>> debuffs) {
    matchRoundData_ = Ornavel::MatchRoundData();
    matchRoundData_.SetNumber(number);
    matchRoundData_.SetLuckyChipType(luckyChipType);
    // The list is shared with the caller, not copied, so RemoveDebuff also changes the caller's
    // list.
    debuffs_ = debuffs ? std::move(debuffs) : std::make_shared<std::vector<E_ChipType>>();
    timeLeft_ = roundTime_;
}

bool Round::IsDebuffContains(E_ChipType type) const {
    return std::find(debuffs_->begin(), debuffs_->end(), type) != debuffs_->end();
}

void Round::RemoveDebuff(E_ChipType type) {
    const auto it = std::find(debuffs_->begin(), debuffs_->end(), type);
    // Takes out the first match only; a debuff listed twice is still reported as present
    // afterwards.
    if (it != debuffs_->end())
        debuffs_->erase(it);
}

void Round::ApplyChipMatchInfo(const ChipMatchInfo& info) {
    matchRoundData_.SetAttack(matchRoundData_.Attack() + info.attack);
    matchRoundData_.SetDefense(matchRoundData_.Defense() + info.defense);
    matchRoundData_.CollecteChip(info.chipType, info.chipCount);
    if (info.withCombo)
        matchRoundData_.AddChipsInRow(info.chipCount);
}

void Round::NoMoreSteps(int attack, int defense) {
    matchRoundData_.SetNoMoreSteps(matchRoundData_.NoMoreSteps() + 1);
    matchRoundData_.SetAttack(matchRoundData_.Attack() + attack);
    matchRoundData_.SetDefense(matchRoundData_.Defense() + defense);
}

}  // namespace Ornavel::Game
