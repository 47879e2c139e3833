#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/player/PlayerInfo.h"
#include "data/stuff/ReceivedItem.h"

namespace Ornavel {

// The result of an opponent search, from which the menu creates the Match.
struct MatchInfo {
    MatchInfo(int id, std::shared_ptr<Ornavel::PlayerInfo> playerInfo,
              std::shared_ptr<Ornavel::PlayerInfo> opponentInfo, int locationTypeId,
              std::optional<std::vector<std::shared_ptr<ReceivedItem>>> extraRewards)
        : Id(id),
          PlayerInfo(std::move(playerInfo)),
          OpponentInfo(std::move(opponentInfo)),
          LocationTypeId(locationTypeId),
          ExtraRewards(std::move(extraRewards)) {}

    int Id;
    std::shared_ptr<Ornavel::PlayerInfo> PlayerInfo;
    std::shared_ptr<Ornavel::PlayerInfo> OpponentInfo;
    int LocationTypeId;
    // Absent when the server offered none.
    std::optional<std::vector<std::shared_ptr<ReceivedItem>>> ExtraRewards;

    std::string ToString() const;
};

}  // namespace Ornavel
