#pragma once
#include <memory>
#include <vector>

#include "game/board/ChipMatchInfo.h"
#include "data/match/E_BoostType.h"
#include "data/match/E_ChipType.h"
#include "data/match/MatchRoundData.h"

namespace Ornavel::Game {

// The state of the round being played on the device. The board owns the one Round of a match,
// restarts it before every round and feeds it as lines are scored, boosts used and buffs
// collected; during a round the totals only grow and the debuffs only shrink.
//
// The round's totals are one shared MatchRoundData object: the match controller hands that very
// object to the Match when the round ends, so the Match sees what the Round still adds until
// the next Restart, which starts a new object and leaves the handed-over one alone.
class Round {
public:
    Round(float roundTime, int rounMax);

    // Starts round `number`: fresh totals, the given lucky kind, and `debuffs` as the round's own
    // debuff list (the same list object, not a copy; null counts as none). The totals handed to
    // the match before are not touched.
    void Restart(int number, E_ChipType luckyChipType, std::shared_ptr<std::vector<E_ChipType>> debuffs);

    // Never null.
    const std::shared_ptr<Ornavel::MatchRoundData>& MatchRoundData() const { return matchRoundData_; }
    // A null data is refused with an error; the round keeps its totals.
    void SetMatchRoundData(std::shared_ptr<Ornavel::MatchRoundData> data);
    float TimeLeft() const { return timeLeft_; }
    void SetTimeLeft(float timeLeft) { timeLeft_ = timeLeft; }

    E_ChipType LuckyChipType() const { return matchRoundData_->LuckyChipType(); }
    int Number() const { return matchRoundData_->Number(); }
    int Attack() const { return matchRoundData_->Attack(); }
    int Defense() const { return matchRoundData_->Defense(); }
    // The match's last round.
    bool IsFinal() const { return Number() == rounMax_; }

    bool IsBoostUsed(E_BoostType type) const { return matchRoundData_->UsedBoosts().Contains(type); }
    void UseBoost(E_BoostType type) { matchRoundData_->UseBoost(type); }
    bool IsBuffCollected(E_ChipType type) const { return matchRoundData_->CollectedChips().Contains(type); }
    void CollectBuff(E_ChipType type) { matchRoundData_->CollecteChip(type, 1); }
    bool IsDebuffContains(E_ChipType type) const;
    // Removes the first occurrence, also from the settings' list the round was started with.
    void RemoveDebuff(E_ChipType type);

    void ApplyChipMatchInfo(const ChipMatchInfo& info);
    // The board ran out of moves and grants its bonus.
    void NoMoreSteps(int attack, int defense);
    // A cascade ended with this combo value.
    void SetCombo(int value) { matchRoundData_->AddCombo(value); }

private:
    std::shared_ptr<std::vector<E_ChipType>> debuffs_;
    float roundTime_;
    int rounMax_;
    std::shared_ptr<Ornavel::MatchRoundData> matchRoundData_;
    float timeLeft_;
};

}  // namespace Ornavel::Game
