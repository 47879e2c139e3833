#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Event.h"
#include "data/match/E_MatchType.h"

namespace Ornavel {

class Match;
class PlayerInfo;
class ReceivedItem;

// The one match of the data store, from its creation to the hand-over of its rewards, and the
// player's own card.
class MatchTopic {
public:
    using ReceivedItems = std::vector<std::shared_ptr<ReceivedItem>>;

    static inline Engine::Event<std::shared_ptr<Ornavel::Match>> onMatchCreated;
    // The finished match, after its rewards were filled and before it is cleared.
    static inline Engine::Event<std::shared_ptr<Ornavel::Match>> onMatchEnded;
    static inline Engine::Event<> onMatchCanceled;

    // Null outside a match.
    const std::shared_ptr<Ornavel::Match>& Match() const { return match_; }
    // The rewards of the last ended match, waiting to be collected; absent when none wait.
    const std::optional<ReceivedItems>& MatchRewards() const { return matchRewards_; }
    // Seconds the player waited for an opponent before the last PvP match or abandoned search.
    float TimeSearchOpponent() const { return timeSearchOpponent_; }

    // A creator called while a match is held replaces it without an event for the old one.
    void CreateMatch(int matchId, std::shared_ptr<PlayerInfo> playerInfo,
                     std::shared_ptr<PlayerInfo> opponentInfo, int locationTypeid,
                     std::optional<ReceivedItems> extraRewards, float timeSearchOpponent);
    void CreateBattleEventMatch(int matchId, std::shared_ptr<PlayerInfo> playerInfo,
                                std::shared_ptr<PlayerInfo> opponentInfo, int locationTypeid,
                                std::optional<ReceivedItems> extraRewards);
    // The local bot matches: fixed cards and bot whatever the player's real level, ship and
    // equipment. They need at least one ship, the user record and a current location.
    void CreateTutorialMatch();
    void CreateTrainingMatch();

    // Moves the match's rewards into MatchRewards (dropping any still waiting), adds the
    // piggy-bank step for a won server match while the bank is available, raises onMatchEnded
    // when withNotice, then clears the match. Without a match it only logs.
    void EndMatch(bool withNotice);
    // An abandoned search: the match held is not touched.
    void CancelMatch(float timeSearchOpponent);
    // Applies the waiting rewards once; nothing waiting, nothing done.
    void CollectMatchRewards();

    // A fresh card of the player; its Season is the store's own object. Needs the current ship
    // with its skin and the equipped frame, emotion, shell and location.
    std::shared_ptr<PlayerInfo> GetPlayerInfo() const;

protected:
    MatchTopic() = default;
    ~MatchTopic() = default;

    std::shared_ptr<Ornavel::Match> match_;
    std::optional<ReceivedItems> matchRewards_;
    float timeSearchOpponent_ = 0.0f;

private:
    void StoreMatch(std::shared_ptr<Ornavel::Match> match);
    void CreateLocalMatch(E_MatchType matchType);
};

}  // namespace Ornavel
