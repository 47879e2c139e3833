/*
 * Builds the card of one side of a match and adds what the record itself does not hold: a
 * persistent complaint mark and a one-line log text. The fields come in once through the
 * constructor, while the mark is read from or written to the preference store at each call, under
 * a key made from the current Alias. Two cards with the same alias therefore show the same mark.
 */
#include "data/player/PlayerInfo.h"

#include <utility>

#include "base/Format.h"
#include "core/boot/Preferences.h"
#include "data/seasons/Season.h"
#include "data/ships/ShipInfo.h"

namespace Ornavel {
namespace {

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

// Reader and writer both build the key here; a change to its form would leave marks already stored
// unread. Alias "ab12" gives "player_ab12_complained".
std::string ComplainedKey(const std::string& alias) {
    return "player_" + alias + "_complained";
}

}  // namespace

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

bool PlayerInfo::IsComplained() const {
    // The default 0 makes a player who was never marked read as false.
    return Core::Preferences::Store().GetInt(ComplainedKey(Alias), 0) == 1;
}

void PlayerInfo::SetIsComplained(bool value) {
    Core::Preferences::Store().SetInt(ComplainedKey(Alias), value ? 1 : 0);
}

// A null ship or season is written as empty text. The last field goes through IsComplained, so
// each call also reads the preference store.
std::string PlayerInfo::ToString() const {
    return Base::Format("[PlayerInfo] IsBot: {0}, Alias: {1}, Country: {2}, Nickname: {3}, Level: {4}, ",
                        BoolText(IsBot), Alias, Country, Nickname, Level) +
           Base::Format("MaxHp: {0}, PremiumAvailable: {1}, ShipInfo: {2}, Season: {3}, ", MaxHp,
                        BoolText(PremiumAvailable), ShipInfo ? ShipInfo->ToString() : std::string(),
                        Season ? Season->ToString() : std::string()) +
           Base::Format("Statistics: {0}, FrameTypeId: {1}, EmotionTypeId: {2}, ", std::string(), FrameTypeId,
                        EmotionTypeId) +
           Base::Format("ShellTypeId: {0}, LocationTypeId: {1}, IsComplained: {2}", ShellTypeId,
                        LocationTypeId, BoolText(IsComplained()));
}

}  // namespace Ornavel
