/*
 * Applies a round's events to a shared totals object and a shared debuff list. Restart swaps in
 * both, and the scoring and debuff methods then change them in place, so other holders of those
 * objects see each change. Neither pointer is ever left null, which is why the methods dereference
 * them without a test.
 */
#include "game/rules/Round.h"

#include <algorithm>
#include <utility>

#include "base/Log.h"

namespace Ornavel::Game {

Round::Round(float roundTime, int rounMax)
    : debuffs_(std::make_shared<std::vector<E_ChipType>>()),
      roundTime_(roundTime),
      rounMax_(rounMax),
      matchRoundData_(std::make_shared<Ornavel::MatchRoundData>()),
      timeLeft_(roundTime) {}

void Round::Restart(int number, E_ChipType luckyChipType, std::shared_ptr<std::vector<E_ChipType>> debuffs) {
    matchRoundData_ = std::make_shared<Ornavel::MatchRoundData>();
    matchRoundData_->SetNumber(number);
    matchRoundData_->SetLuckyChipType(luckyChipType);
    debuffs_ = debuffs ? std::move(debuffs) : std::make_shared<std::vector<E_ChipType>>();
    timeLeft_ = roundTime_;
}

void Round::SetMatchRoundData(std::shared_ptr<Ornavel::MatchRoundData> data) {
    if (!data) {
        Base::Log::Error("Round", "SetMatchRoundData without data");
        return;
    }
    matchRoundData_ = std::move(data);
}

bool Round::IsDebuffContains(E_ChipType type) const {
    return std::find(debuffs_->begin(), debuffs_->end(), type) != debuffs_->end();
}

// Erases one entry only: a kind listed twice is still reported by IsDebuffContains after one call.
// A kind not listed changes nothing.
void Round::RemoveDebuff(E_ChipType type) {
    const auto it = std::find(debuffs_->begin(), debuffs_->end(), type);
    if (it != debuffs_->end())
        debuffs_->erase(it);
}

// Adds to the totals instead of replacing them: attack 10 and a line worth 3 give 13. The chips
// count as collected either way, but enter the in-a-row record only when withCombo is set.
void Round::ApplyChipMatchInfo(const ChipMatchInfo& info) {
    Ornavel::MatchRoundData& data = *matchRoundData_;
    data.SetAttack(data.Attack() + info.attack);
    data.SetDefense(data.Defense() + info.defense);
    data.CollecteChip(info.chipType, info.chipCount);
    if (info.withCombo)
        data.AddChipsInRow(info.chipCount);
}

void Round::NoMoreSteps(int attack, int defense) {
    Ornavel::MatchRoundData& data = *matchRoundData_;
    data.SetNoMoreSteps(data.NoMoreSteps() + 1);
    data.SetAttack(data.Attack() + attack);
    data.SetDefense(data.Defense() + defense);
}

}  // namespace Ornavel::Game
