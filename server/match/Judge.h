#pragma once
// The verdict on one round of a server match. Each side's board totals are scaled by its ship,
// healed by the Heart buff, traded against the other side's attack, and the match ends when a
// ship sinks or the last round is played. A side played by the server (a bot) has no board to
// carry debuffs, so the Octopus and Parrot the player collected weaken it by a factor instead.
#include <optional>

#include "network/response/MatchRoundResult.h"

namespace Ornavel::Server::Match {

enum class MatchStatus : int { SearchOpponent = 1, Started = 2, Ended = 3, Disconnection = 4, Canceled = 5, Cheater = 6 };
enum class PlayerStatus : int { Live = 0, Win = 1, Loss = 2, Draw = 3 };

// What one side brings to every round of the match.
struct Side {
    int maxHp = 100;
    float attackModifier = 1.0f;   // the ship's modifiers at its level
    float defenseModifier = 1.0f;
    float heartHpPercent = 0.2f;   // share of the maximum hit points a Heart buff heals
    bool isBot = false;
};

// One side's totals of a round as reported (the board's attack and defence, the buffs collected).
struct Totals {
    int attack = 0;
    int defense = 0;
    bool heart = false;
    bool octopus = false;
    bool parrot = false;
};

inline constexpr float kBotDebuffMultiplier = 0.95f;

// Judges round `number` of `roundMax`. `previous` is the verdict of the round before, from side
// a's view (user = a), absent for the first round. The verdict is from side a's view; its reward
// fields (`received_items`, `reward_multiplier`) are left for the caller.
Network::Response::MatchRoundResult JudgeRound(const Side& a, const Side& b, const Totals& ta, const Totals& tb,
                                               int number, int roundMax,
                                               const std::optional<Network::Response::MatchRoundResult>& previous);

// The same verdict seen from the other side.
Network::Response::MatchRoundResult Mirror(const Network::Response::MatchRoundResult& result);

// Ends the match early: the side that stayed wins, the one that left loses; hit points unchanged.
Network::Response::MatchRoundResult Forfeit(const Network::Response::MatchRoundResult& last, bool aStayed,
                                            int aHp, int bHp);

// How a side's hit points end a match: the larger wins, equal draws.
PlayerStatus Compare(int mine, int theirs);

}  // namespace Ornavel::Server::Match
