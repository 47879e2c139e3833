#pragma once
#include <array>
#include <string_view>

#include "base/OrderedMap.h"
#include "data/match/E_BoostType.h"
#include "data/match/E_ChipType.h"

namespace Ornavel {

// The player's own totals of one round, built on the device while the round is played and sent
// to the game server when it ends.
class MatchRoundData {
public:
    // One field of the round form: its wire name and its integer value.
    struct RoundField {
        std::string_view name;
        int value;
    };
    static constexpr std::size_t kRoundFieldCount = 28;

    MatchRoundData() = default;

    Game::E_ChipType LuckyChipType() const { return luckyChipType_; }
    void SetLuckyChipType(Game::E_ChipType type) { luckyChipType_ = type; }
    // From 1.
    int Number() const { return number_; }
    void SetNumber(int number) { number_ = number; }
    int Attack() const { return attack_; }
    void SetAttack(int attack) { attack_ = attack; }
    int Defense() const { return defense_; }
    void SetDefense(int defense) { defense_ = defense; }
    // How many times the board ran out of moves.
    int NoMoreSteps() const { return noMoreSteps_; }
    void SetNoMoreSteps(int count) { noMoreSteps_ = count; }

    // A kind or value is a key only once it has been counted.
    const Base::OrderedMap<Game::E_BoostType, int>& UsedBoosts() const { return usedBoosts_; }
    // Buff chips included.
    const Base::OrderedMap<Game::E_ChipType, int>& CollectedChips() const { return collectedChips_; }
    // Combo value -> how many cascade waves reached it.
    const Base::OrderedMap<int, int>& Combos() const { return combos_; }
    // Line length -> how many lines of that length were collected.
    const Base::OrderedMap<int, int>& ChipsInRow() const { return chipsInRow_; }

    void UseBoost(Game::E_BoostType type);
    void CollecteChip(Game::E_ChipType type, int count);
    void AddCombo(int value);
    void AddChipsInRow(int value);

    int GetUsedBoostCount() const;
    int GetUsedBoostCount(Game::E_BoostType type) const;
    int GetCollectedChipCount(Game::E_ChipType type) const;
    // The largest combo value reached, 0 when none.
    int GetComboMax() const;
    int GetComboCountOrMore(int combo) const;
    int GetChipsInRowCountOrMore(int chipsInRow) const;
    // Over the five buff kinds.
    int GetCollectedBuffChipsCount() const;

    // The 28 fields of the round form, in the order in which they are sent and signed.
    std::array<RoundField, kRoundFieldCount> GetRoundFields(int matchId) const;

private:
    Game::E_ChipType luckyChipType_ = Game::E_ChipType::Wheel;
    int number_ = 0;
    int attack_ = 0;
    int defense_ = 0;
    int noMoreSteps_ = 0;
    Base::OrderedMap<Game::E_BoostType, int> usedBoosts_;
    Base::OrderedMap<Game::E_ChipType, int> collectedChips_;
    Base::OrderedMap<int, int> combos_;
    Base::OrderedMap<int, int> chipsInRow_;
};

}  // namespace Ornavel
