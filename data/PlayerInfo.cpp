/*
 * Builds a player card from finished values and renders it as one line of text. Strings and record
 * pointers are taken by value and moved into the members, so the card shares its ship, season and
 * statistics records with anyone else who holds them.
 */
#include "data/PlayerInfo.h"

#include <utility>

namespace Ornavel {
namespace {

// Gives words for the text form, where `std::to_string` would print 1 or 0.
const char* BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// The record types are written with their namespace because the members `ShipInfo` and `Season`
// hide the types of the same name inside the class.
PlayerInfo::PlayerInfo(bool isBot, std::string alias, std::string country, std::string nickname, int level,
                       int maxHp, bool premiumAvailable, std::shared_ptr<Ornavel::ShipInfo> shipInfo,
                       std::shared_ptr<Ornavel::Season> season,
                       std::shared_ptr<BaseStatisticsData> statistics, int frameTypeId, int emotionTypeId,
                       int shellTypeId, int locationTypeId)
    : IsBot(isBot),
      Alias(std::move(alias)),
      Country(std::move(country)),
      Nickname(std::move(nickname)),
      Level(level),
      MaxHp(maxHp),
      PremiumAvailable(premiumAvailable),
      ShipInfo(std::move(shipInfo)),
      Season(std::move(season)),
      Statistics(std::move(statistics)),
      FrameTypeId(frameTypeId),
      EmotionTypeId(emotionTypeId),
      ShellTypeId(shellTypeId),
      LocationTypeId(locationTypeId) {}

// The ship, season and statistics appear as labels without values. Their pointers are never
// dereferenced, so a card with null records can be printed.
std::string PlayerInfo::ToString() const {
    return std::string("[PlayerInfo] IsBot: ") + BoolText(IsBot) + ", Alias: " + Alias +
           ", Country: " + Country + ", Nickname: " + Nickname + ", Level: " + std::to_string(Level) +
           ", MaxHp: " + std::to_string(MaxHp) + ", PremiumAvailable: " + BoolText(PremiumAvailable) +
           ", ShipInfo: , Season: , Statistics: " + ", FrameTypeId: " + std::to_string(FrameTypeId) +
           ", EmotionTypeId: " + std::to_string(EmotionTypeId) +
           ", ShellTypeId: " + std::to_string(ShellTypeId) +
           ", LocationTypeId: " + std::to_string(LocationTypeId);
}

}  // namespace Ornavel
