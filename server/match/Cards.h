#pragma once
// The cards of a match's two sides (`Response.PlayerInfo`) and what the judge takes from them.
#include <cstdint>

#include "network/response/PlayerInfo.h"
#include "server/match/Bot.h"
#include "server/match/Judge.h"
#include "server/match/MatchWorld.h"

namespace Ornavel::Server {
struct Call;
class World;
}

namespace Ornavel::Server::Match {

// The player's own card as it stands now: account, current ship and skin, cosmetics, season.
Network::Response::PlayerInfo UserCard(Call& call, std::int64_t userId);

// A bot for a player-against-player match, near the player's card: level, ship, rank. Every
// choice is drawn from `seed`. The world holds the match rules and the ship catalogue.
struct SeatedBot {
    Network::Response::PlayerInfo card;
    BotStrength strength;
};
SeatedBot PvpBot(const World& world, const Network::Response::PlayerInfo& player, std::uint64_t seed);

// The bot of a battle event from its record (`Response.BattleEventBotSetting`: id, level, hp,
// country, nickname, ship_type_id, skin_type_id, reward_points).
SeatedBot EventBot(const World& world, const nlohmann::json& botSetting, int shipLevel);

// What the judge needs of a side: hit points, the ship's modifiers at its level, the Heart share
// of its skin.
Side SideOf(const World& world, const Network::Response::PlayerInfo& card);

// The share of the maximum hit points a Heart heals with these skin properties.
float HeartHpPercent(const std::vector<int>& skinProperties);

}  // namespace Ornavel::Server::Match
