/*
 * Decides a round from both sides' totals and the previous round's result. Work turns each side's
 * totals into effective attack, defence and healing, HpLeft sets one side's defence against the
 * other's attack, and Fill writes the outcome into the result. Hit points and last round's buffs
 * come in only through `previous`, so nothing is remembered here between calls. Mirror gives the
 * same round seen from the other side, and Forfeit closes a match that one side has left.
 */
#include "server/match/Judge.h"

#include <algorithm>
#include <cmath>

namespace Ornavel::Server::Match {

using Network::Response::MatchRoundResult;
using Network::Response::MatchUserResult;

namespace {

int Floor(float value) { return static_cast<int>(std::floor(value)); }

struct Worked {
    int hp = 0;
    int attack = 0;
    int defense = 0;
    int hpAdd = 0;
};

// `otherBefore` is the opponent's result of the previous round, null in the first, so a Parrot or
// Octopus takes effect one round after it was taken. Only a bot's values are cut here.
Worked Work(const Side& side, const Totals& totals, int hpBefore, const MatchUserResult* otherBefore) {
    Worked w;
    w.hp = hpBefore;
    w.attack = Floor(side.attackModifier * static_cast<float>(totals.attack));
    w.defense = Floor(side.defenseModifier * static_cast<float>(totals.defense));
    if (side.isBot && otherBefore != nullptr) {
        if (otherBefore->buff_parrot) {
            w.attack = Floor(static_cast<float>(w.attack) * kBotDebuffMultiplier);
            w.defense = Floor(static_cast<float>(w.defense) * kBotDebuffMultiplier);
        }
        // With both buffs the cut applies twice, rounding down each time: at a multiplier of 0.9,
        // 15 becomes 13 and then 11, not the 12 a single cut by 0.81 would give.
        if (otherBefore->buff_octopus) {
            w.attack = Floor(static_cast<float>(w.attack) * kBotDebuffMultiplier);
            w.defense = Floor(static_cast<float>(w.defense) * kBotDebuffMultiplier);
        }
    }
    if (totals.heart) {
        const int healed = Floor(side.heartHpPercent * static_cast<float>(side.maxHp));
        // Healing stops at the maximum: 90 of 100 hit points with a share of 0.2 gain 10, not 20.
        // The outer max keeps the gain from going negative when `hp` is already above the maximum.
        w.hpAdd = std::max(0, std::min(w.hp + healed, side.maxHp) - w.hp);
    }
    return w;
}

// Healing counts before damage: 50 hit points plus 10 healed, with defence 10 against attack 25,
// leave 45. Spare defence adds nothing, hence the early return.
int HpLeft(const Worked& self, const Worked& other) {
    const int healed = self.hp + self.hpAdd;
    if (other.attack - self.defense <= 0) return healed;
    return std::max(healed + self.defense - other.attack, 0);
}

MatchUserResult Fill(const Worked& w, const Totals& t, int hpLeft, PlayerStatus status) {
    MatchUserResult r;
    r.status = static_cast<int>(status);
    r.attack = w.attack;
    // The ship's share is what the effective value adds to the board total: 20 on the board and 24
    // in effect give 4. It turns negative when a modifier below 1 or a debuff lowers the value.
    r.ship_attack = w.attack - t.attack;
    r.cards_attack = 0;
    r.defense = w.defense;
    r.ship_defense = w.defense - t.defense;
    r.cards_defense = 0;
    r.dodge_attack = 0;
    r.buff_heart = t.heart;
    r.buff_octopus = t.octopus;
    r.buff_parrot = t.parrot;
    r.hp = w.hp;
    r.hp_left = hpLeft;
    r.hp_add = w.hpAdd;
    r.reward_multiplier = 0;
    return r;
}

// Draw and Live read the same from both sides, so they pass through unchanged.
PlayerStatus Opposite(PlayerStatus s) {
    switch (s) {
        case PlayerStatus::Win: return PlayerStatus::Loss;
        case PlayerStatus::Loss: return PlayerStatus::Win;
        default: return s;
    }
}

}  // namespace

PlayerStatus Compare(int mine, int theirs) {
    if (mine > theirs) return PlayerStatus::Win;
    if (mine < theirs) return PlayerStatus::Loss;
    return PlayerStatus::Draw;
}

MatchRoundResult JudgeRound(const Side& a, const Side& b, const Totals& ta, const Totals& tb, int number,
                            int roundMax, const std::optional<MatchRoundResult>& previous) {
    // Without a previous result both sides start at their full hit points.
    const int hpA = previous ? previous->user.hp_left : a.maxHp;
    const int hpB = previous ? previous->opponent.hp_left : b.maxHp;
    const Worked wa = Work(a, ta, hpA, previous ? &previous->opponent : nullptr);
    const Worked wb = Work(b, tb, hpB, previous ? &previous->user : nullptr);
    // Both results come from values worked out beforehand, so a side that sinks this round still
    // deals its full attack.
    const int leftA = HpLeft(wa, wb);
    const int leftB = HpLeft(wb, wa);

    MatchRoundResult result;
    PlayerStatus statusA = PlayerStatus::Live;
    // The match goes on only while both sides float and rounds remain; reaching `roundMax` ends it
    // even with both afloat.
    if (leftA > 0 && leftB > 0 && number < roundMax) {
        result.match_status = static_cast<int>(MatchStatus::Started);
    } else {
        result.match_status = static_cast<int>(MatchStatus::Ended);
        // At 0 against 0 the hit points left cannot separate the sides. For example, 10 + 0 + 12 =
        // 22 loses to 8 + 0 + 15 = 23.
        if (leftA == 0 && leftB == 0) {
            // Both sank: the healed hit points plus defence decide.
            statusA = Compare(wa.hp + wa.hpAdd + wa.defense, wb.hp + wb.hpAdd + wb.defense);
        } else {
            // Covers one side sunk as well as the last round with both afloat, where equal hit
            // points make a draw.
            statusA = Compare(leftA, leftB);
        }
    }
    result.user = Fill(wa, ta, leftA, statusA);
    result.opponent = Fill(wb, tb, leftB, Opposite(statusA));
    return result;
}

// Swapping is enough, because each side's half already carries its own status; the match status
// stays as it is.
MatchRoundResult Mirror(const MatchRoundResult& result) {
    MatchRoundResult m = result;
    std::swap(m.user, m.opponent);
    return m;
}

// Starts from the last round's halves, then clears attack, defence, healing and buffs so that the
// old round is not shown as played again. `hp` and `hp_left` get the same value, so the closing
// result shows no damage, and the side that stayed wins whatever the hit points are.
MatchRoundResult Forfeit(const MatchRoundResult& last, bool aStayed, int aHp, int bHp) {
    MatchRoundResult r;
    r.match_status = static_cast<int>(MatchStatus::Disconnection);
    r.user = last.user;
    r.opponent = last.opponent;
    r.user.hp = r.user.hp_left = aHp;
    r.opponent.hp = r.opponent.hp_left = bHp;
    r.user.hp_add = r.opponent.hp_add = 0;
    r.user.attack = r.user.defense = r.user.ship_attack = r.user.ship_defense = 0;
    r.opponent.attack = r.opponent.defense = r.opponent.ship_attack = r.opponent.ship_defense = 0;
    r.user.buff_heart = r.user.buff_octopus = r.user.buff_parrot = false;
    r.opponent.buff_heart = r.opponent.buff_octopus = r.opponent.buff_parrot = false;
    r.user.status = static_cast<int>(aStayed ? PlayerStatus::Win : PlayerStatus::Loss);
    r.opponent.status = static_cast<int>(aStayed ? PlayerStatus::Loss : PlayerStatus::Win);
    r.user.reward_multiplier = r.opponent.reward_multiplier = 0;
    r.received_items.clear();
    return r;
}

}  // namespace Ornavel::Server::Match
