#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "data/stuff/ReceivedItem.h"
#include "data/match/E_MatchStatus.h"
#include "data/match/PlayerRoundResult.h"

namespace Ornavel {

// The decision on one round for both sides, from the server or worked out on the device.
struct MatchRoundResult {
    MatchRoundResult(Ornavel::PlayerRoundResult playerRoundResult,
                     Ornavel::PlayerRoundResult opponentRoundResult, E_MatchStatus matchStatus,
                     std::vector<std::shared_ptr<ReceivedItem>> receivedItems)
        : PlayerRoundResult(std::move(playerRoundResult)),
          OpponentRoundResult(std::move(opponentRoundResult)),
          MatchStatus(matchStatus),
          ReceivedItems(std::move(receivedItems)) {}

    Ornavel::PlayerRoundResult PlayerRoundResult;
    Ornavel::PlayerRoundResult OpponentRoundResult;
    // The match's status after this round.
    E_MatchStatus MatchStatus;
    // The rewards of the match when this round ends it; empty otherwise.
    std::vector<std::shared_ptr<ReceivedItem>> ReceivedItems;
};

}  // namespace Ornavel
