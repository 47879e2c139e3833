/*
 * Two parallel lists let one number stand for a reply record both as a type and as a name.
 * VisitReply turns a run-time number into a type by testing it against each position of the tuple,
 * and the visitor receives a null pointer whose static type carries the answer. The lists are
 * matched by position, so an entry added in one belongs at the same place in the other. Inserting
 * or moving an entry shifts the numbers behind it, and seeds written earlier then select other
 * records.
 */
#pragma once
// Every reply record the client reads, in a fixed order: the reply target picks one by the
// first input byte, and the seed writer prefixes each fixture with its record's index.
#include <cstddef>
#include <string_view>
#include <tuple>

#include "network/Operations.h"

namespace Fuzz {

namespace R = Ornavel::Network::Response;

using Replies =
    std::tuple<R::Body, R::AchievementTypesBody, R::AchievementsBody, R::BattleEventBody,
               R::BattleEventFinishBody, R::BattleEventInfoBody, R::BattleEventRegistrationBody,
               R::BattleEventTypeBody, R::BattleEventWorldUserPlacesBody, R::BattleSeasonBody,
               R::BattleSeasonFinishBody, R::BattleSeasonInfoBody, R::BattleSeasonLastChanceBody,
               R::CaptchaBody, R::ChestTypesBody, R::CreateShipBody, R::DailyLoginBody,
               R::DailyLoginTypesBody, R::DailyQuestBody, R::DailyQuestsBody, R::DailyWinBody,
               R::DailyWinTypesBody, R::EmotionTypesBody, R::FrameTypesBody, R::HolidayEventBody,
               R::LocationTypesBody, R::MatchNewBody, R::MatchOpponentBody, R::MatchRoundResultBody,
               R::PiggyBankBody, R::PiggyBankTypesBody, R::ProductsBody, R::ReceivedItemsBody, R::SeasonBody,
               R::SeasonInfoBody, R::SeasonRewardBody, R::SessionBody, R::SettingsInfoBody, R::ShellTypesBody,
               R::ShipTypesBody, R::SkinTypesBody, R::StuffTypesBody, R::StuffsBody, R::UpgradeShipBody,
               R::UserChestsBody, R::UserGalleryBody, R::UserGiftsBody, R::UserInfoBody, R::UserKeyBody,
               R::UserPlacesBody, R::UserProfileBody>;

// The entry at position i has to be the unqualified name of the tuple's type at i. The seed writer
// appends ".json" to it to find the fixture and writes i as the selector byte. For example,
// "AchievementsBody" at 2 makes it read AchievementsBody.json and start that seed with byte 2. Two
// swapped names would still compile, but each fixture would then be read as the other's record.
inline constexpr std::string_view kReplyNames[] = {"Body",
                                                   "AchievementTypesBody",
                                                   "AchievementsBody",
                                                   "BattleEventBody",
                                                   "BattleEventFinishBody",
                                                   "BattleEventInfoBody",
                                                   "BattleEventRegistrationBody",
                                                   "BattleEventTypeBody",
                                                   "BattleEventWorldUserPlacesBody",
                                                   "BattleSeasonBody",
                                                   "BattleSeasonFinishBody",
                                                   "BattleSeasonInfoBody",
                                                   "BattleSeasonLastChanceBody",
                                                   "CaptchaBody",
                                                   "ChestTypesBody",
                                                   "CreateShipBody",
                                                   "DailyLoginBody",
                                                   "DailyLoginTypesBody",
                                                   "DailyQuestBody",
                                                   "DailyQuestsBody",
                                                   "DailyWinBody",
                                                   "DailyWinTypesBody",
                                                   "EmotionTypesBody",
                                                   "FrameTypesBody",
                                                   "HolidayEventBody",
                                                   "LocationTypesBody",
                                                   "MatchNewBody",
                                                   "MatchOpponentBody",
                                                   "MatchRoundResultBody",
                                                   "PiggyBankBody",
                                                   "PiggyBankTypesBody",
                                                   "ProductsBody",
                                                   "ReceivedItemsBody",
                                                   "SeasonBody",
                                                   "SeasonInfoBody",
                                                   "SeasonRewardBody",
                                                   "SessionBody",
                                                   "SettingsInfoBody",
                                                   "ShellTypesBody",
                                                   "ShipTypesBody",
                                                   "SkinTypesBody",
                                                   "StuffTypesBody",
                                                   "StuffsBody",
                                                   "UpgradeShipBody",
                                                   "UserChestsBody",
                                                   "UserGalleryBody",
                                                   "UserGiftsBody",
                                                   "UserInfoBody",
                                                   "UserKeyBody",
                                                   "UserPlacesBody",
                                                   "UserProfileBody"};

// Stops the build when a record is added to one list only. It compares lengths, not order, so the
// order stays a matter of care.
static_assert(std::size(kReplyNames) == std::tuple_size_v<Replies>);

// Calls `visit(static_cast<T*>(nullptr))` with the record type at `index` (taken modulo the count).
template <class Visit, std::size_t... I>
void VisitReplyAt(std::size_t index, Visit&& visit, std::index_sequence<I...>) {
    // Brings any byte into range: with the 51 records listed, 53 becomes 2 and selects
    // AchievementsBody, and 255 becomes 0 and selects Body. The fold below runs `visit` for the
    // one matching position, but instantiates it for every record, so the visitor must compile for
    // them all. The trailing 0 gives both branches the same type, whatever `visit` returns.
    index %= sizeof...(I);
    ((index == I ? (visit(static_cast<std::tuple_element_t<I, Replies>*>(nullptr)), 0) : 0), ...);
}

// The pointer given to the visitor is null and serves only to deduce the record type; it must not
// be dereferenced. The visitor creates its own record, as the reply target does.
template <class Visit>
void VisitReply(std::size_t index, Visit&& visit) {
    // The sequence 0 to count - 1 is built from the tuple itself, so a new record is reachable
    // without a change here.
    VisitReplyAt(index, visit, std::make_index_sequence<std::tuple_size_v<Replies>>());
}

}  // namespace Fuzz
