// The mappers of the battle pass and the team battle events.
#include "data/DataExtensions.h"

#include "data/seasons/ServerDates.h"

namespace Ornavel {
namespace {

namespace Response = Network::Response;

using ServerDates::ToRequiredDate;

}  // namespace

// Holds only the player's side of a season: its id, the premium flag, the points and the ids of
// rewards already received. The rewards and dates behind those ids come from ToBattleSeasonInfo,
// so an id here is not checked against any definition.
std::shared_ptr<Ornavel::BattleSeason> DataExtensions::ToBattleSeason(const Response::BattleSeason& value) {
    // Arguments are matched by position alone, so a field added to the record has to go in at the
    // same place here as in its constructor.
    return std::make_shared<Ornavel::BattleSeason>(value.id, value.premium_available, value.points,
                                                   value.received_reward_ids);
}

// Always returns a record, even when a date does not read, so a non-null result does not prove
// that the season has usable dates.
std::shared_ptr<Ornavel::BattleSeasonInfo> DataExtensions::ToBattleSeasonInfo(
    const Response::BattleSeasonInfo& value) {
    // The label beside each date names the field being read, and start and end get different
    // labels so that a bad date can be traced to its field.
    return std::make_shared<Ornavel::BattleSeasonInfo>(value.id, ToBattleSeasonRewards(value.rewards),
                                                       ToRequiredDate(value.date_start, "battle season date_start"),
                                                       ToRequiredDate(value.date_end, "battle season date_end"));
}

// The key is the same id the reward itself carries, so key and record cannot disagree. Rewards
// sent with ids 7 and 3 are set as 7, then 3; nothing sorts them by id or by target points.
BattleSeasonInfo::RewardMap DataExtensions::ToBattleSeasonRewards(
    const std::vector<Response::BattleSeasonReward>& values) {
    BattleSeasonInfo::RewardMap rewards;
    for (const Response::BattleSeasonReward& value : values) {
        // Unlike ToDailyQuests, there is no check for an id already present; a repeated id is
        // mapped again and goes to Set as well.
        rewards.Set(value.id, ToBattleSeasonReward(value));
    }
    return rewards;
}

// The list form of the same rewards, used by the last chance offer. Element i of the result comes
// from element i of the reply, and a repeated id stays as two entries.
std::vector<std::shared_ptr<BattleSeasonReward>> DataExtensions::ToArrayBattleSeasonRewards(
    const std::vector<Response::BattleSeasonReward>& values) {
    std::vector<std::shared_ptr<BattleSeasonReward>> rewards;
    rewards.reserve(values.size());
    for (const Response::BattleSeasonReward& value : values) {
        rewards.push_back(ToBattleSeasonReward(value));
    }
    return rewards;
}

// Both the keyed and the list form build their elements here, so a reward reads the same in a
// season definition and in a last chance offer.
std::shared_ptr<BattleSeasonReward> DataExtensions::ToBattleSeasonReward(
    const Response::BattleSeasonReward& value) {
    return std::make_shared<BattleSeasonReward>(value.id, value.is_premium, value.target_points,
                                                ToReceivedItems(value.received_items));
}

std::shared_ptr<Ornavel::BattleSeasonFinish> DataExtensions::ToBattleSeasonFinish(
    const Response::BattleSeasonFinish& value) {
    // The points and both counts are taken as sent. None is derived from the received items, so
    // the received count need not equal the length of that list.
    return std::make_shared<Ornavel::BattleSeasonFinish>(value.id, value.points, value.over_points,
                                                         value.rewards_count, value.received_rewards_count,
                                                         ToReceivedItems(value.received_items));
}

// The offer refers to its season by battle_season_id and to its product by product_id. Both stay
// plain ids, and neither is looked up here.
std::shared_ptr<Ornavel::BattleSeasonLastChance> DataExtensions::ToBattleSeasonLastChance(
    const Response::BattleSeasonLastChance& value) {
    return std::make_shared<Ornavel::BattleSeasonLastChance>(
        value.battle_season_id, ToArrayBattleSeasonRewards(value.rewards), value.product_id,
        ToRequiredDate(value.date_end, "date_end"));
}

// Only the type id is kept. The event is therefore built even when no such type is known, and
// whoever needs the rules of the event must find the type and handle its absence.
std::shared_ptr<Ornavel::BattleEvent> DataExtensions::ToBattleEvent(const Response::BattleEvent& value) {
    return std::make_shared<Ornavel::BattleEvent>(
        value.id, value.type_id, value.is_member, value.team, value.points, value.recommended_bot_id,
        value.available_attack_free, value.available_attack_ads, value.received_reward_ids,
        ToRequiredDate(value.date_start, "date_start"), ToRequiredDate(value.date_end, "date_end"));
}

// Rewards arrive here in three shapes: steps keyed by id, a flat item list that goes with
// extra_point_step, and team rewards as an ordered list. The attack price is stuff rather than
// reward items, so it goes through ToArrayStuffs.
std::shared_ptr<Ornavel::BattleEventType> DataExtensions::ToBattleEventType(
    const Response::BattleEventType& value) {
    return std::make_shared<Ornavel::BattleEventType>(
        value.id, value.category, value.theme, value.attack_free_per_day, value.attack_ads_per_day,
        ToArrayStuffs(value.attack_price), ToBattleEventRewards(value.rewards),
        ToReceivedItems(value.extra_rewards), value.extra_point_step,
        ToArrayBattleEventRewards(value.team_win_rewards), ToBattleEventBotSettings(value.bot_settings));
}

BattleEventType::RewardMap DataExtensions::ToBattleEventRewards(
    const std::vector<Response::BattleEventReward>& values) {
    BattleEventType::RewardMap rewards;
    for (const Response::BattleEventReward& value : values) {
        rewards.Set(value.id, ToBattleEventReward(value));
    }
    return rewards;
}

std::shared_ptr<BattleEventReward> DataExtensions::ToBattleEventReward(
    const Response::BattleEventReward& value) {
    // The final false is the extra flag. The extra rewards do not pass through this function;
    // ToBattleEventType hands them over as plain items.
    return std::make_shared<BattleEventReward>(value.id, value.target_points,
                                               ToReceivedItems(value.received_items), false);
}

// A team reward is built without an id, so it is told apart only by its position and its target
// points. That is why this is a list and not a map.
std::vector<std::shared_ptr<BattleEventTeamReward>> DataExtensions::ToArrayBattleEventRewards(
    const std::vector<Response::BattleEventTeamReward>& values) {
    std::vector<std::shared_ptr<BattleEventTeamReward>> rewards;
    rewards.reserve(values.size());
    for (const Response::BattleEventTeamReward& value : values) {
        rewards.push_back(ToBattleEventTeamReward(value));
    }
    return rewards;
}

std::shared_ptr<BattleEventTeamReward> DataExtensions::ToBattleEventTeamReward(
    const Response::BattleEventTeamReward& value) {
    return std::make_shared<BattleEventTeamReward>(value.target_points,
                                                   ToReceivedItems(value.received_items));
}

BattleEventType::BotSettingMap DataExtensions::ToBattleEventBotSettings(
    const std::vector<Response::BattleEventBotSetting>& values) {
    BattleEventType::BotSettingMap bots;
    for (const Response::BattleEventBotSetting& value : values) {
        bots.Set(value.id, ToBattleEventBotSetting(value));
    }
    return bots;
}

// The ship and skin stay catalogue ids. No lookup confirms that they exist or that the skin fits
// the ship.
std::shared_ptr<BattleEventBotSetting> DataExtensions::ToBattleEventBotSetting(
    const Response::BattleEventBotSetting& value) {
    return std::make_shared<BattleEventBotSetting>(value.id, value.level, value.hp, value.country,
                                                   value.nickname, value.ship_type_id, value.skin_type_id,
                                                   value.reward_points);
}

std::shared_ptr<Ornavel::BattleEventInfo> DataExtensions::ToBattleEventInfo(
    const Response::BattleEventInfo& value) {
    return std::make_shared<Ornavel::BattleEventInfo>(ToTeamPoints(value.team_points), value.user_place);
}

// Serves both the running event and its finish. Teams 1 and 2 sent with 300 and 250 points become
// 1 to 300 and 2 to 250; a team missing from the reply gets no entry, not a zero.
BattleEventInfo::TeamPointMap DataExtensions::ToTeamPoints(const std::vector<Response::TeamPoints>& values) {
    BattleEventInfo::TeamPointMap points;
    for (const Response::TeamPoints& value : values) {
        points.Set(value.id, value.points);
    }
    return points;
}

// Category and theme are copied from the finish itself, so they can be read without the event
// type. The team win rewards are a flat item list here, while in ToBattleEventType they are
// rewards with target points.
std::shared_ptr<Ornavel::BattleEventFinish> DataExtensions::ToBattleEventFinish(
    const Response::BattleEventFinish& value) {
    return std::make_shared<Ornavel::BattleEventFinish>(
        value.id, value.type_id, value.category, value.theme, value.points, value.team,
        ToTeamPoints(value.team_points), ToReceivedItems(value.team_win_rewards),
        ToReceivedItems(value.received_items));
}

// The position in the list is not the rank: the rank is the place field of each element, and
// nothing here sorts by it.
std::vector<std::shared_ptr<BattleEventUserPlace>> DataExtensions::ToArrayBattleEventUserPlaces(
    const std::vector<Response::BattleEventUserPlace>& values) {
    std::vector<std::shared_ptr<BattleEventUserPlace>> places;
    places.reserve(values.size());
    for (const Response::BattleEventUserPlace& value : values) {
        places.push_back(ToBattleEventUserPlace(value));
    }
    return places;
}

std::shared_ptr<BattleEventUserPlace> DataExtensions::ToBattleEventUserPlace(
    const Response::BattleEventUserPlace& value) {
    return std::make_shared<BattleEventUserPlace>(value.place, value.alias, value.nickname, value.level,
                                                  value.points, value.team, value.online,
                                                  value.premium_available);
}

}  // namespace Ornavel
