/*
 * Models three replies about the rating season: the player's standing, the season with its table
 * of ranks, and the reward for the season that ended. Each reply inherits the envelope fields from
 * Body and nests its payload under data. The defaulted comparisons run through the base and the
 * nested records, so two replies are equal when both envelope and payload match.
 */
#pragma once
#include <string>
#include <vector>

#include "network/response/Body.h"
#include "network/response/ReceivedItem.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

// The player's standing in the rating season.
struct Season {
    int id = 0;
    int rank_points = 0;
    int world_rating = 0;
    int win_streak = 0;

    bool operator==(const Season&) const = default;
};
ORNAVEL_JSON_RECORD(Season, id, rank_points, world_rating, win_streak)

struct SeasonData {
    Season season{};

    bool operator==(const SeasonData&) const = default;
};
ORNAVEL_JSON_RECORD(SeasonData, season)

// The reply of `season/current`.
struct SeasonBody : Body {
    SeasonData data{};

    bool operator==(const SeasonBody&) const = default;
};
// The inherited code, message and salt2 are named beside data because the record is described by
// this explicit list, not by the inheritance.
ORNAVEL_JSON_RECORD(SeasonBody, code, message, salt2, data)

struct Rank {
    int id = 0;
    // Both bounds are kept as received; code that places a Season's rank_points between them has
    // to decide whether the upper one is inclusive.
    int min_rank_points = 0;
    int max_rank_points = 0;
    int reward_rank_points = 0;
    int reward_exp = 0;
    // Vector comparison is ordered, so the same items in another sequence make two ranks unequal.
    std::vector<ReceivedItem> received_items{};

    bool operator==(const Rank&) const = default;
};
ORNAVEL_JSON_RECORD(Rank, id, min_rank_points, max_rank_points, reward_rank_points, reward_exp,
                    received_items)

struct SeasonInfo {
    int id = 0;
    std::vector<Rank> ranks{};
    // Dates stay as the received text and are compared as text, so two spellings of one moment
    // count as different.
    std::string date_start{};
    std::string date_end{};

    bool operator==(const SeasonInfo&) const = default;
};
ORNAVEL_JSON_RECORD(SeasonInfo, id, ranks, date_start, date_end)

struct SeasonInfoData {
    SeasonInfo season_info{};

    bool operator==(const SeasonInfoData&) const = default;
};
ORNAVEL_JSON_RECORD(SeasonInfoData, season_info)

// The reply of `season/info`.
struct SeasonInfoBody : Body {
    SeasonInfoData data{};

    bool operator==(const SeasonInfoBody&) const = default;
};
ORNAVEL_JSON_RECORD(SeasonInfoBody, code, message, salt2, data)

// The standing in the new season and the reward of the one that ended.
struct SeasonRewardData {
    Season season{};
    std::vector<ReceivedItem> received_items{};

    bool operator==(const SeasonRewardData&) const = default;
};
ORNAVEL_JSON_RECORD(SeasonRewardData, season, received_items)

// The reply of `season/reward`.
struct SeasonRewardBody : Body {
    SeasonRewardData data{};

    bool operator==(const SeasonRewardBody&) const = default;
};
ORNAVEL_JSON_RECORD(SeasonRewardBody, code, message, salt2, data)

}  // namespace Ornavel::Network::Response
