#pragma once
// What the progress module (rank and battle seasons, battle events, daily quests, daily wins,
// achievements) offers the other server modules: the match module reports every ended match here,
// and the reward path hands over the received-item kinds that are progress rather than goods.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "network/response/Season.h"

namespace Ornavel::Server {

struct Call;

namespace Progress {

// One round as the player reported it in `match/round` (the fields of that form, by their wire
// names), together with the damage the round's verdict credits to the player.
struct RoundFigures {
    int roundNumber = 0;
    int attack = 0;
    int defense = 0;
    bool buffHeart = false;
    bool buffOctopus = false;
    bool buffParrot = false;
    bool buffScatter = false;
    bool buffSpyglass = false;
    int boostCatch = 0;
    int boostClean = 0;
    int boostShuffle = 0;
    int boostHint = 0;
    int comboMax = 0;
    int combo5x = 0;
    int combo7x = 0;
    int collectFourInRow = 0;
    int collectFiveInRow = 0;
    // Chips collected, indexed by chip kind: 0 wheel, 1 bomb, 2 blades, 3 cannon, 4 barrel,
    // 5 revolver, 6 shield, 7 parrot (the `chip_*` fields in that order).
    std::array<int, 8> chips{};
    // Damage dealt in the round: when the opponent sank in it, the opponent's defence plus the
    // hit points it started the round with; otherwise the player's own attack of the verdict.
    int damageDealt = 0;

    int BoostsUsed() const { return boostCatch + boostClean + boostShuffle + boostHint; }
    int BuffsCollected() const {
        return int(buffHeart) + int(buffOctopus) + int(buffParrot) + int(buffScatter) + int(buffSpyglass);
    }
};

// One player's view of an ended match. The match module decides the rank-point change (it is part
// of the match reward); everything else here is counted by this module.
struct MatchOutcome {
    std::int64_t userId = 0;
    int matchType = 0;  // 1 player against player, 2 battle event
    bool won = false;
    bool lost = false;
    bool draw = false;
    int rankPointsDelta = 0;  // applied to the player's rank season (never below 0 points)
    int roundsPlayed = 0;     // the number of the match's last round
    std::vector<RoundFigures> rounds{};  // in round order
    std::optional<int> battleEventId{};  // for a battle-event match
    std::optional<int> botId{};          // the event bot attacked
};

// Counts an ended match for the player: rank season (points, win streak, matches; the account's
// `curr_season_matches` and `rank_points_max` follow), battle-event points for a won event match,
// daily quests, daily wins and achievements. Matches of other types
// than 1 and 2 count nothing. Returns the `received_items` JSON array of whatever it granted (the
// battle-event points of a won event match); an empty array when nothing.
nlohmann::json OnMatchEnded(Call& call, const MatchOutcome& outcome);

// The player doubled the reward of a match that had extra rewards (`match/double_reward`): counts
// the daily quest of collected extra rewards, and the achievement of it when the match was won.
void OnExtraRewardsCollected(Call& call, std::int64_t userId, bool won);

// A chest was opened (daily quest "open any chest").
void OnChestOpened(Call& call, std::int64_t userId);

// A ship was built, upgraded, a skin sold, the player's level rose: achievement progress.
void OnShipCreated(Call& call, std::int64_t userId, int shipTypeId);
void OnShipUpgraded(Call& call, std::int64_t userId);
void OnSkinSold(Call& call, std::int64_t userId);
void OnLevelReached(Call& call, std::int64_t userId, int level);

// The player's standing in the running rank season (for player cards); a player who has not played
// in it yet stands at 0 points.
Network::Response::Season SeasonStanding(Call& call, std::int64_t userId);
// The player's points in the running rank season, without the world place `SeasonStanding` counts.
int RankPoints(Call& call, std::int64_t userId);

// The battle-event bot a match is played against, checked: the player is a member of the running
// event, the bot belongs to its type, new matches are still allowed and a ready attack is left.
// Uses the attack. Throws Refused 679, 684 or 404 otherwise. Returns the bot's JSON record
// (`Response.BattleEventBotSetting`).
nlohmann::json UseBattleEventAttack(Call& call, std::int64_t userId, int battleEventId, int botId);

// A player counts as online in the ratings for this long after their last accepted request.
inline constexpr int kOnlineSeconds = 300;

// Experience (received-item kind 5): adds to the account's total and sets its level from the
// world's experience table; a level that rose counts for the level achievement. A count of 0 or
// less changes nothing.
void AddExp(Call& call, std::int64_t userId, int count);

// The reward path's progress kinds (received-item kinds 6, 7, 8, 15, 18, 13). Each does nothing
// when the player has no running season, pass or event to add to.
void AddRankPoints(Call& call, std::int64_t userId, int count);
void ActivateBattlePass(Call& call, std::int64_t userId);
void AddBattlePoints(Call& call, std::int64_t userId, int count);
void AddBattleSeasonLevels(Call& call, std::int64_t userId, int count);
void AddBattleEventPoints(Call& call, std::int64_t userId, int count);
// Kind 13: the last-chance purchase; grants the rewards the offer holds and closes the offer.
// Returns their `received_items` JSON array. Without an open offer it refuses as
// `user/battle_season/last_chance` does (658, 645, 660), so nothing is sold for nothing.
nlohmann::json GrantBattleSeasonLastChance(Call& call, std::int64_t userId);

}  // namespace Progress
}  // namespace Ornavel::Server
