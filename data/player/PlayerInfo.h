#pragma once
#include <memory>
#include <string>

namespace Ornavel {

class ShipInfo;
class Season;
class BaseStatisticsData;

// The card of one side of a match (also the profile card of the player and of opponents).
// The ship, the rank season and the statistics are records of their own, shared with the data
// store (a card's Season is the store's own object), so the card holds them by shared pointer;
// they are null for local bots.
class PlayerInfo {
public:
    PlayerInfo(bool isBot, std::string alias, std::string country, std::string nickname, int level, int maxHp,
               bool premiumAvailable, std::shared_ptr<Ornavel::ShipInfo> shipInfo,
               std::shared_ptr<Ornavel::Season> season, std::shared_ptr<BaseStatisticsData> statistics,
               int frameTypeId, int emotionTypeId, int shellTypeId, int locationTypeId);

    bool IsBot;
    // Empty for a local bot, which has no alias.
    std::string Alias;
    std::string Country;
    std::string Nickname;
    int Level;
    int MaxHp;
    bool PremiumAvailable;
    std::shared_ptr<Ornavel::ShipInfo> ShipInfo;
    std::shared_ptr<Ornavel::Season> Season;
    std::shared_ptr<BaseStatisticsData> Statistics;
    int FrameTypeId;
    int EmotionTypeId;
    int ShellTypeId;
    int LocationTypeId;

    // Kept in the preference store under "player_" + Alias + "_complained", not in the record, so
    // the mark outlives the card; every card without an alias shares one key. Only a stored 1
    // reads true. Writing does not force the store to disk.
    bool IsComplained() const;
    void SetIsComplained(bool value);
    void Complain() { SetIsComplained(true); }

    // The one-line log text. The statistics record has no text form of its own and is written as
    // absent.
    std::string ToString() const;
};

}  // namespace Ornavel
