#pragma once
#include <memory>

#include "game/match/IMatchBehavior.h"
#include "game/rules/IRandomSource.h"

namespace Ornavel {
class Match;
class MatchSettings;
class PlayerInfo;
class Ship;
struct BotInfo;
}  // namespace Ornavel

namespace Ornavel::Game {
class SkinPropertyHandler;
}

namespace Ornavel::Game::MatchBehavior {

// A training match, decided on the device: the player's board totals scaled by his ship against
// a bot whose attack and defence are drawn from its ranges. No rewards: every result has an
// empty reward array and a multiplier of 0. The bot's draws come from the device source, never
// from the board's seeded stream.
class TrainingMatchBehavior : public IMatchBehavior {
public:
    static constexpr float DEBUF_OCTOPUS_MULTIPLIER = 0.95f;
    static constexpr float DEBUF_PARROT_MULTIPLIER = 0.95f;

    // The source must outlive the behaviour.
    TrainingMatchBehavior(std::shared_ptr<Ornavel::Match> match,
                          std::shared_ptr<const MatchSettings> matchSettings, IRandomSource& deviceRandom);
    TrainingMatchBehavior(std::shared_ptr<Ornavel::Match> match,
                          std::shared_ptr<const MatchSettings> matchSettings);
    ~TrainingMatchBehavior() override;

    RoundSettings GetRoundSettings(const Round& round) override;
    bool NeedRecheckingMatchStatus() final { return false; }
    Engine::Routine SendingEndMatchRound(int matchId, const Round& round, DataAction success,
                                         EndAction endMatch) override;
    Engine::Routine ReceivingGetMatchRound(int matchId, const Round& round, ResultAction success,
                                           EndAction endMatch) override;
    // The result of the round just played (round.Number()); the previous one, if any, is the
    // one stored under the number before.
    virtual MatchRoundResult GetMatchRoundResult(const Round& round);

    const RoundResults& MatchRoundResults() const { return matchRoundResults_; }

protected:
    // The player's attack and defence: the board's totals times his ship's modifiers, floored.
    int PlayerAttack(const Round& round) const;
    int PlayerDefense(const Round& round) const;

    IRandomSource* deviceRandom_;
    std::shared_ptr<Ornavel::Match> match_;
    std::shared_ptr<const MatchSettings> matchSettings_;
    std::shared_ptr<Ornavel::PlayerInfo> playerInfo_;
    std::shared_ptr<Ornavel::PlayerInfo> opponentInfo_;
    const BotInfo* botInfo_;
    std::unique_ptr<Ship> playerShip_;
    std::unique_ptr<Ship> opponentShip_;
    std::unique_ptr<SkinPropertyHandler> skinPropertyHandler_;
    RoundResults matchRoundResults_;
};

}  // namespace Ornavel::Game::MatchBehavior
