#pragma once
// The match section of the world (matches.json): rounds per match, the search and round waits, the
// captcha rule, the rewards by outcome and the bots' strength. The ship classes come from the
// shop's catalogue.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "network/response/ReceivedItem.h"

namespace Ornavel::Server {
class World;
}

namespace Ornavel::Server::Match {

struct OutcomeRewards {
    std::vector<Network::Response::ReceivedItem> win, draw, loss;
};

struct BotRules {
    int attackMin = 30, attackSpread = 25, attackPerLevel = 3;
    int defenseMin = 15, defenseSpread = 15, defensePerLevel = 2;
    float buffChance = 0.2f;
    float eventBuffChance = 0.0f;
    int levelSpread = 1;
    std::vector<std::string> nicknames;
    std::vector<std::string> countries;
};

struct MatchWorld {
    int roundMax = 3;
    int eventRoundMax = 3;
    int botWaitSeconds = 3;
    int searchJoinSeconds = 10;
    int roundWaitSeconds = 90;
    int captchaEveryMatches = 0;
    int captchaLifetimeSeconds = 300;
    float rewardMultiplier = 2.0f;
    OutcomeRewards rewards;
    OutcomeRewards eventRewards;
    int rankPointsWin = 25, rankPointsDraw = 0, rankPointsLoss = -15;
    std::vector<Network::Response::ReceivedItem> extraRewards;
    BotRules bot;

    // Reads matches.json; throws std::runtime_error naming the first field that does not read.
    static MatchWorld FromJson(const nlohmann::json& matches);

    std::optional<std::string> Check(const World&) const;
    std::optional<std::string> Check() const;
};

// Reads the section from the world's folder and puts it into the world.
void LoadMatchSection(World& world);

}  // namespace Ornavel::Server::Match
