/*
 * Each overload passes the parts of a record that have a conversion to `DataExtensions` and drops
 * the result. The reply target calls it last, on a record that read without an error and survived
 * its round trip. What is tested is that the conversion comes to an end on whatever values the
 * record holds; no result is compared. The overloads share no state, and the record's static type
 * alone decides which one runs.
 */
#pragma once
// Maps a reply record that read into the client's model, as the flows that receive it do: with
// `DataExtensions` and empty catalogues, so every type id the reply names is one the client does
// not know. There is one overload per reply record; the reply target does not compile without
// it, so a new record gets its mapping here. Records without a model record are read as they
// are and need nothing more.
#include <optional>

#include "Replies.h"
#include "data/DataExtensions.h"
#include "data/stuff/E_StuffGroup.h"

namespace Fuzz {

using Ornavel::DataExtensions;

// The empty bodies are needed even though nothing is converted: the reply target asserts at
// compile time that a `ToModel` call exists for the type it visits. Removing one of these seven
// would stop that build.
inline void ToModel(const R::Body&) {}
inline void ToModel(const R::CaptchaBody&) {}
inline void ToModel(const R::BattleEventRegistrationBody&) {}
inline void ToModel(const R::MatchNewBody&) {}
inline void ToModel(const R::SessionBody&) {}
inline void ToModel(const R::UpgradeShipBody&) {}
inline void ToModel(const R::UserKeyBody&) {}

// The cast to void marks the result as dropped on purpose; the call is made only to run the
// conversion.
inline void ToModel(const R::AchievementTypesBody& body) {
    (void)DataExtensions::ToAchievementTypes(body.data.achievement_types);
}
// The empty braces are the catalogue argument. With nothing in it, no achievement of the reply can
// be matched to a known type.
inline void ToModel(const R::AchievementsBody& body) {
    (void)DataExtensions::ToAchievements(body.data.achievements, {});
}
inline void ToModel(const R::BattleEventBody& body) {
    (void)DataExtensions::ToBattleEvent(body.data.battle_event);
}
inline void ToModel(const R::BattleEventFinishBody& body) {
    (void)DataExtensions::ToBattleEventFinish(body.data.battle_event_finish);
}
inline void ToModel(const R::BattleEventInfoBody& body) {
    (void)DataExtensions::ToBattleEventInfo(body.data.battle_event_info);
}
inline void ToModel(const R::BattleEventTypeBody& body) {
    (void)DataExtensions::ToBattleEventType(body.data.battle_event_type);
}
// The two lists arrive separately in the reply and either may be empty, so each gets its own
// conversion.
inline void ToModel(const R::BattleEventWorldUserPlacesBody& body) {
    (void)DataExtensions::ToArrayBattleEventUserPlaces(body.data.places);
    (void)DataExtensions::ToArrayBattleEventUserPlaces(body.data.beside_places);
}
inline void ToModel(const R::BattleSeasonBody& body) {
    (void)DataExtensions::ToBattleSeason(body.data.battle_season);
}
inline void ToModel(const R::BattleSeasonFinishBody& body) {
    (void)DataExtensions::ToBattleSeasonFinish(body.data.battle_season_finish);
}
inline void ToModel(const R::BattleSeasonInfoBody& body) {
    (void)DataExtensions::ToBattleSeasonInfo(body.data.battle_season_info);
}
inline void ToModel(const R::BattleSeasonLastChanceBody& body) {
    (void)DataExtensions::ToBattleSeasonLastChance(body.data.battle_season_last_chance);
}
inline void ToModel(const R::ChestTypesBody& body) {
    (void)DataExtensions::ToChestTypes(body.data.chest_types);
}
// Both forms of the conversion are run on the same ship, without and with the skin that came in
// the reply.
inline void ToModel(const R::CreateShipBody& body) {
    (void)DataExtensions::ToShipInfo(body.data.ship);
    (void)DataExtensions::ToShipInfo(body.data.ship, body.data.skin);
}
// This reply carries the list of types too, so it shares its conversion with DailyLoginTypesBody.
inline void ToModel(const R::DailyLoginBody& body) {
    (void)DataExtensions::ToDailyLoginTypes(body.data.daily_login_types);
}
inline void ToModel(const R::DailyLoginTypesBody& body) {
    (void)DataExtensions::ToDailyLoginTypes(body.data.daily_login_types);
}
inline void ToModel(const R::DailyQuestBody& body) {
    (void)DataExtensions::ToDailyQuest(body.data.daily_quest);
}
inline void ToModel(const R::DailyQuestsBody& body) {
    (void)DataExtensions::ToDailyQuests(body.data.daily_quests);
}
inline void ToModel(const R::DailyWinBody& body) {
    (void)DataExtensions::ToDailyWin(body.data.daily_won, {});
}
inline void ToModel(const R::DailyWinTypesBody& body) {
    (void)DataExtensions::ToDailyWinTypes(body.data.daily_won_types);
}
inline void ToModel(const R::EmotionTypesBody& body) {
    (void)DataExtensions::ToEmotionTypes(body.data.emotion_types);
}
inline void ToModel(const R::FrameTypesBody& body) {
    (void)DataExtensions::ToFrameTypes(body.data.frame_types);
}
inline void ToModel(const R::HolidayEventBody& body) {
    (void)DataExtensions::ToHolidayEvent(body.data.holiday_event);
}
inline void ToModel(const R::LocationTypesBody& body) {
    (void)DataExtensions::ToLocationTypes(body.data.location_types);
}
// The conversion takes the whole data record, not one field of it. Its second argument is fixed at
// 1, so the fuzzer varies the reply but not this value.
inline void ToModel(const R::MatchOpponentBody& body) {
    (void)DataExtensions::ToMatchInfo(body.data, 1);
}
inline void ToModel(const R::MatchRoundResultBody& body) {
    (void)DataExtensions::ToMatchRoundResult(body.data);
}
inline void ToModel(const R::PiggyBankBody& body) {
    (void)DataExtensions::ToPiggyBank(body.data.piggy_bank, {});
}
inline void ToModel(const R::PiggyBankTypesBody& body) {
    (void)DataExtensions::ToPiggyBankTypes(body.data.piggy_bank_types);
}
inline void ToModel(const R::ProductsBody& body) {
    (void)DataExtensions::ToProducts(body.data.products);
}
inline void ToModel(const R::ReceivedItemsBody& body) {
    (void)DataExtensions::ToReceivedItems(body.data.received_items);
}
inline void ToModel(const R::SeasonBody& body) {
    (void)DataExtensions::ToSeason(body.data.season);
}
inline void ToModel(const R::SeasonInfoBody& body) {
    (void)DataExtensions::ToSeasonInfo(body.data.season_info);
}
inline void ToModel(const R::SeasonRewardBody& body) {
    (void)DataExtensions::ToSeasonReward(body.data);
}
inline void ToModel(const R::SettingsInfoBody& body) {
    (void)DataExtensions::ToSettingsInfo(body.data);
}
inline void ToModel(const R::ShellTypesBody& body) {
    (void)DataExtensions::ToShellTypes(body.data.shell_types);
}
// Ship types take a lookup function where other conversions take a catalogue.
inline void ToModel(const R::ShipTypesBody& body) {
    (void)DataExtensions::ToShipTypes(body.data.ship_types,
                                      [](Ornavel::E_StuffTypeId) -> std::optional<Ornavel::E_StuffGroup> {
                                          // Answering "no group" for every id is the function's
                                          // form of an empty catalogue. The path for a group that
                                          // is found is therefore not run from here.
                                          return std::nullopt;
                                      });
}
inline void ToModel(const R::SkinTypesBody& body) {
    (void)DataExtensions::ToSkinTypes(body.data.skin_types);
}
inline void ToModel(const R::StuffTypesBody& body) {
    (void)DataExtensions::ToStuffTypes(body.data.stuff_types);
}
// Owned and used stuffs are separate fields with separate conversions, so a reply may name a used
// stuff that is absent from the first list.
inline void ToModel(const R::StuffsBody& body) {
    (void)DataExtensions::ToStuffs(body.data.stuffs);
    (void)DataExtensions::ToUsedStuffs(body.data.used_stuffs);
}
inline void ToModel(const R::UserChestsBody& body) {
    (void)DataExtensions::CreateChests(body.data.chests, {});
}
// The gallery is the one reply that feeds several kinds of items at once, each with its own empty
// catalogue.
inline void ToModel(const R::UserGalleryBody& body) {
    const auto& data = body.data;
    (void)DataExtensions::CreateShips(data.ships, data.skins, {}, {});
    // Each ship also goes through the form that takes no catalogue, so that conversion runs
    // whatever CreateShips does with types it does not know. An empty list simply skips the loop.
    for (const auto& ship : data.ships)
        (void)DataExtensions::ToShipInfo(ship);
    (void)DataExtensions::ToEmotions(data.emotions, {});
    (void)DataExtensions::ToFrames(data.frames, {});
    (void)DataExtensions::ToShells(data.shells, {});
    (void)DataExtensions::ToLocations(data.locations, {});
}
inline void ToModel(const R::UserGiftsBody& body) {
    (void)DataExtensions::ToGifts(body.data.gifts);
}
// One info record feeds two conversions, the user and the statistics, and both must cope with the
// same values.
inline void ToModel(const R::UserInfoBody& body) {
    (void)DataExtensions::ToUserInfo(body.data.info);
    (void)DataExtensions::ToBaseStatisticsData(body.data.info);
}
inline void ToModel(const R::UserPlacesBody& body) {
    (void)DataExtensions::ToUserPlaces(body.data.places);
    (void)DataExtensions::ToUserPlaces(body.data.beside_places);
}
inline void ToModel(const R::UserProfileBody& body) {
    (void)DataExtensions::ToPlayerInfo(body.data.profile);
}

}  // namespace Fuzz
