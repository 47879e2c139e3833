#pragma once
#include <vector>

#include "network/response/Body.h"
#include "network/response/PlayerInfo.h"
#include "network/response/ReceivedItem.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

struct MatchNewData {
    int match_id = 0;

    bool operator==(const MatchNewData&) const = default;
};
ORNAVEL_JSON_RECORD(MatchNewData, match_id)

// The reply of `match/new`.
struct MatchNewBody : Body {
    MatchNewData data{};

    bool operator==(const MatchNewBody&) const = default;
};
ORNAVEL_JSON_RECORD(MatchNewBody, code, message, salt2, data)

// Both players of a match that found its opponent; an empty `extra_rewards` means none are at
// stake.
struct MatchOpponentData {
    PlayerInfo user{};
    PlayerInfo opponent{};
    int curr_location_type_id = 0;
    std::vector<ReceivedItem> extra_rewards{};

    bool operator==(const MatchOpponentData&) const = default;
};
ORNAVEL_JSON_RECORD(MatchOpponentData, user, opponent, curr_location_type_id, extra_rewards)

// The reply of `match/opponent`.
struct MatchOpponentBody : Body {
    MatchOpponentData data{};

    bool operator==(const MatchOpponentBody&) const = default;
};
ORNAVEL_JSON_RECORD(MatchOpponentBody, code, message, salt2, data)

// One player's result of a round.
struct MatchUserResult {
    int status = 0;
    int attack = 0;
    int ship_attack = 0;
    int cards_attack = 0;
    int defense = 0;
    int ship_defense = 0;
    int cards_defense = 0;
    int dodge_attack = 0;
    bool buff_heart = false;
    bool buff_octopus = false;
    bool buff_parrot = false;
    int hp = 0;
    int hp_left = 0;
    int hp_add = 0;
    float reward_multiplier = 0;

    bool operator==(const MatchUserResult&) const = default;
};
ORNAVEL_JSON_RECORD(MatchUserResult, status, attack, ship_attack, cards_attack, defense, ship_defense,
                    cards_defense, dodge_attack, buff_heart, buff_octopus, buff_parrot, hp, hp_left, hp_add,
                    reward_multiplier)

// The server's verdict on a round; `received_items` is filled when the match ends with it.
struct MatchRoundResult {
    MatchUserResult user{};
    MatchUserResult opponent{};
    int match_status = 0;
    std::vector<ReceivedItem> received_items{};

    bool operator==(const MatchRoundResult&) const = default;
};
ORNAVEL_JSON_RECORD(MatchRoundResult, user, opponent, match_status, received_items)

// The reply of `match/round/result`; its `data` is the round result itself, without a wrapper.
struct MatchRoundResultBody : Body {
    MatchRoundResult data{};

    bool operator==(const MatchRoundResultBody&) const = default;
};
ORNAVEL_JSON_RECORD(MatchRoundResultBody, code, message, salt2, data)

}  // namespace Ornavel::Network::Response
