#pragma once
#include <memory>
#include <string>

#include "game/match/IMatchBehavior.h"

namespace Ornavel {
class Match;
class MatchSettings;
}  // namespace Ornavel

namespace Ornavel::Game::MatchBehavior {

// The rules of a PvP match: the round's buffs follow the hit points and the opponent's buffs;
// the totals go to the game server, which is then polled until it has decided the round.
// Transient failures (670 on the hand-over, 615 on the result, a lost connection or a time-out)
// are retried without limit; any other failure ends the match after the error window.
class PvpMatchBehavior : public IMatchBehavior {
public:
    static constexpr int kNoRegisteredDb = 670;
    static constexpr int kOpponentDidNotPassRoundResults = 615;
    static constexpr int kInternetConnectionError = 0;
    static constexpr int kRequestTimeout = 10;

    PvpMatchBehavior(std::shared_ptr<Ornavel::Match> match,
                     std::shared_ptr<const MatchSettings> matchSettings);

    RoundSettings GetRoundSettings(const Round& round) override;
    bool NeedRecheckingMatchStatus() override { return true; }
    Engine::Routine SendingEndMatchRound(int matchId, const Round& round, DataAction success,
                                         EndAction endMatch) override;
    Engine::Routine ReceivingGetMatchRound(int matchId, const Round& round, ResultAction success,
                                           EndAction endMatch) override;

    const RoundResults& MatchRoundResults() const { return matchRoundResults_; }

protected:
    std::shared_ptr<Ornavel::Match> match_;
    std::shared_ptr<const MatchSettings> matchSettings_;
    RoundResults matchRoundResults_;
};

// Shows the error window of a failed request and waits until the player closed it; with a repeat
// delay its button stays locked that long.
Engine::Routine ShowRequestError(int code, std::string message, float repeatDelay);

}  // namespace Ornavel::Game::MatchBehavior
