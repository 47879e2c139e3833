/*
 * Replaces the opening of a training match with a fixed one and hands the later rounds back to the
 * training rules. Before round 1 GetRoundSettings supplies the chip script, and after it
 * GetMatchRoundResult returns a prepared result. The inherited sending routine stores that result
 * like any other, so round 2 starts from its hit points and buff flags.
 */
#include "game/match/TutorialMatchBehavior.h"

#include <algorithm>

#include "data/player/PlayerInfo.h"
#include "game/rules/Round.h"

namespace Ornavel::Game::MatchBehavior {

namespace {

using K = E_ChipType;

constexpr int kFirstRoundPlayerDamage = 5;
constexpr int kFirstRoundBotDamage = 40;

}  // namespace

const std::array<E_ChipType, 96> TutorialMatchBehavior::kFirstRoundChipScript{
    K::Revolver, K::Shield,   K::Shield, K::Barrel,   K::Wheel,  K::Bomb,     K::Revolver, K::Revolver,
    K::Bomb,     K::Bomb,     K::Blades, K::Barrel,   K::Shield, K::Shield,   K::Blades,   K::Wheel,
    K::Barrel,   K::Cannon,   K::Bomb,   K::Revolver, K::Bomb,   K::Cannon,   K::Cannon,   K::Bomb,
    K::Wheel,    K::Revolver, K::Blades, K::Wheel,    K::Shield, K::Cannon,   K::Wheel,    K::Blades,
    K::Cannon,   K::Shield,   K::Wheel,  K::Shield,   K::Cannon, K::Barrel,   K::Shield,   K::Blades,
    K::Revolver, K::Blades,   K::Barrel, K::Blades,   K::Blades, K::Revolver, K::Revolver, K::Bomb,
    K::Cannon,   K::Cannon,   K::Shield, K::Barrel,   K::Wheel,  K::Blades,   K::Wheel,    K::Barrel,
    K::Barrel,   K::Wheel,    K::Bomb,   K::Blades,   K::Shield, K::Barrel,   K::Shield,   K::Barrel,
    K::Bomb,     K::Cannon,   K::Wheel,  K::Revolver, K::Bomb,   K::Bomb,     K::Shield,   K::Wheel,
    K::Shield,   K::Shield,   K::Bomb,   K::Barrel,   K::Barrel, K::Revolver, K::Wheel,    K::Revolver,
    K::Barrel,   K::Bomb,     K::Bomb,   K::Revolver, K::Bomb,   K::Barrel,   K::Barrel,   K::Shield,
    K::Wheel,    K::Bomb,     K::Bomb,   K::Cannon,   K::Blades, K::Blades,   K::Bomb,     K::Bomb,
};

RoundSettings TutorialMatchBehavior::GetRoundSettings(const Round& round) {
    // Settings are asked for before the board restarts, so number 0 means that round 1 is coming.
    if (round.Number() > 0) {
        return TrainingMatchBehavior::GetRoundSettings(round);
    }
    return RoundSettings({}, nullptr, false,
                         std::vector<E_ChipType>(kFirstRoundChipScript.begin(), kFirstRoundChipScript.end()));
}

MatchRoundResult TutorialMatchBehavior::GetMatchRoundResult(const Round& round) {
    // Here the round has already been played, so the first one is number 1 and not 0 as in
    // GetRoundSettings.
    if (round.Number() == 1) {
        return GetMatchFirstRoundResult(round);
    }
    return TrainingMatchBehavior::GetMatchRoundResult(round);
}

// The bot's totals are worked back from the player's so that the damage adds up. With attack 60
// and defence 30 the bot shows attack 35 and defence 20: 35 - 30 costs the player 5, and 60 - 20
// costs the bot 40. The hit points stop at 0, and the match stays Started in every case.
MatchRoundResult TutorialMatchBehavior::GetMatchFirstRoundResult(const Round& round) {
    const int attack = PlayerAttack(round);
    const int defense = PlayerDefense(round);
    const int hp = playerInfo_->MaxHp;
    const int hp2 = opponentInfo_->MaxHp;
    return MatchRoundResult(PlayerRoundResult(E_PlayerStatus::Live, attack, 0, 0, defense, 0, 0, false, false,
                                              false, hp, std::max(hp - kFirstRoundPlayerDamage, 0), 0, 0.0f),
                            PlayerRoundResult(E_PlayerStatus::Live, defense + kFirstRoundPlayerDamage, 0, 0,
                                              attack - kFirstRoundBotDamage, 0, 0, false, true, true, hp2,
                                              std::max(hp2 - kFirstRoundBotDamage, 0), 0, 0.0f),
                            E_MatchStatus::Started, {});
}

}  // namespace Ornavel::Game::MatchBehavior
