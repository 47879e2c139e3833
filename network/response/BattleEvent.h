/*
 * Holds the reply records of the team battle event: the player's state, the team standings,
 * registration, the closing summary and the world rating. An envelope derived from Body carries
 * `data`, which holds the payload either directly, like the team of a registration, or one record
 * deeper, like `data.battle_event`. Response::ReadBody fills a whole envelope from the reply text
 * through the ORNAVEL_JSON_RECORD lists, whose names are the JSON keys.
 */
#pragma once
#include <string>
#include <vector>

#include "network/response/Body.h"
#include "network/response/ReceivedItem.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

// The player's state in the running team battle event.
struct BattleEvent {
    int id = 0;
    int type_id = 0;
    bool is_member = false;
    int team = 0;
    int points = 0;
    // Stays 0 when the reply has no such key, which looks the same as a 0 that was sent.
    int recommended_bot_id = 0;
    int available_attack_free = 0;
    int available_attack_ads = 0;
    // Equality compares the order too: {3,5} and {5,3} are different states.
    std::vector<int> received_reward_ids{};
    // Both dates stay as the text received. Nothing here parses them, and a missing key leaves an
    // empty string.
    std::string date_start{};
    std::string date_end{};

    bool operator==(const BattleEvent&) const = default;
};
// A member must be named here as well as declared above, and renaming one changes the key that is
// read and written.
ORNAVEL_JSON_RECORD(BattleEvent, id, type_id, is_member, team, points, recommended_bot_id,
                    available_attack_free, available_attack_ads, received_reward_ids, date_start, date_end)

struct BattleEventData {
    BattleEvent battle_event{};

    bool operator==(const BattleEventData&) const = default;
};
ORNAVEL_JSON_RECORD(BattleEventData, battle_event)

// The reply of `user/battle_event/current`.
struct BattleEventBody : Body {
    BattleEventData data{};

    // The default comparison includes the Body part, so replies with equal `data` but different
    // `salt2` are unequal.
    bool operator==(const BattleEventBody&) const = default;
};
// Names the envelope's fields again beside `data`, so this one list covers the whole reply. For
// example, {"data":{"battle_event":{"id":7,"points":120}}} gives data.battle_event.points 120,
// while code and team stay 0.
ORNAVEL_JSON_RECORD(BattleEventBody, code, message, salt2, data)

// A team, by number, and its points.
struct TeamPoints {
    int id = 0;
    int points = 0;

    bool operator==(const TeamPoints&) const = default;
};
ORNAVEL_JSON_RECORD(TeamPoints, id, points)

struct BattleEventInfo {
    // Keeps the order of the reply; each entry carries its team number, so a team need not be
    // found by position.
    std::vector<TeamPoints> team_points{};
    int user_place = 0;

    bool operator==(const BattleEventInfo&) const = default;
};
ORNAVEL_JSON_RECORD(BattleEventInfo, team_points, user_place)

struct BattleEventInfoData {
    BattleEventInfo battle_event_info{};

    bool operator==(const BattleEventInfoData&) const = default;
};
ORNAVEL_JSON_RECORD(BattleEventInfoData, battle_event_info)

// The reply of `battle_event/info`.
struct BattleEventInfoBody : Body {
    BattleEventInfoData data{};

    bool operator==(const BattleEventInfoBody&) const = default;
};
ORNAVEL_JSON_RECORD(BattleEventInfoBody, code, message, salt2, data)

struct BattleEventRegistrationData {
    // Sits directly in `data`, without an inner record such as `battle_event`.
    int team = 0;

    bool operator==(const BattleEventRegistrationData&) const = default;
};
ORNAVEL_JSON_RECORD(BattleEventRegistrationData, team)

// The reply of `user/battle_event/registration`: the team the player joined.
struct BattleEventRegistrationBody : Body {
    BattleEventRegistrationData data{};

    bool operator==(const BattleEventRegistrationBody&) const = default;
};
ORNAVEL_JSON_RECORD(BattleEventRegistrationBody, code, message, salt2, data)

// The summary of an ended battle event.
struct BattleEventFinish {
    int id = 0;
    int type_id = 0;
    int category = 0;
    int theme = 0;
    int points = 0;
    int team = 0;
    std::vector<TeamPoints> team_points{};
    // These two lists share a type and differ only by key; an absent list and an empty one both
    // read as an empty vector.
    std::vector<ReceivedItem> team_win_rewards{};
    std::vector<ReceivedItem> received_items{};

    bool operator==(const BattleEventFinish&) const = default;
};
ORNAVEL_JSON_RECORD(BattleEventFinish, id, type_id, category, theme, points, team, team_points,
                    team_win_rewards, received_items)

struct BattleEventFinishData {
    BattleEventFinish battle_event_finish{};

    bool operator==(const BattleEventFinishData&) const = default;
};
ORNAVEL_JSON_RECORD(BattleEventFinishData, battle_event_finish)

// The reply of `user/battle_event/finish`.
struct BattleEventFinishBody : Body {
    BattleEventFinishData data{};

    bool operator==(const BattleEventFinishBody&) const = default;
};
ORNAVEL_JSON_RECORD(BattleEventFinishBody, code, message, salt2, data)

// One row of a battle-event rating.
struct BattleEventUserPlace {
    int place = 0;
    std::string alias{};
    std::string nickname{};
    int level = 0;
    int points = 0;
    int team = 0;
    bool online = false;
    bool premium_available = false;

    bool operator==(const BattleEventUserPlace&) const = default;
};
ORNAVEL_JSON_RECORD(BattleEventUserPlace, place, alias, nickname, level, points, team, online,
                    premium_available)

struct BattleEventWorldUserPlacesData {
    std::vector<BattleEventUserPlace> places{};
    // Same row type as `places`. Every row carries its own `place`, so neither list relies on
    // index for rank and this one need not continue the other.
    std::vector<BattleEventUserPlace> beside_places{};

    bool operator==(const BattleEventWorldUserPlacesData&) const = default;
};
ORNAVEL_JSON_RECORD(BattleEventWorldUserPlacesData, places, beside_places)

// The reply of `battle_event/world_user_places`.
struct BattleEventWorldUserPlacesBody : Body {
    BattleEventWorldUserPlacesData data{};

    bool operator==(const BattleEventWorldUserPlacesBody&) const = default;
};
ORNAVEL_JSON_RECORD(BattleEventWorldUserPlacesBody, code, message, salt2, data)

}  // namespace Ornavel::Network::Response
