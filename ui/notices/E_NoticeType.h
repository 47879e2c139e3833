#pragma once
#include <cstdint>

namespace Ornavel::Menu {

// The kinds of waiting things a badge can point at; the count of each is kept by NoticeManager.
enum class E_NoticeType : std::int32_t {
    FreeProductAvailable = 0,
    ChestAvailable = 1,
    DailyQuestComplete = 2,
    AchievementComplete = 3,
    BattleSeasonRewardComplete = 4,
    AllShipsSkinNew = 5,
    SelcetShipSkinNew = 6,
    SelectShipCanCreate = 7,
    SelectShipCanUpgrade = 8,
    EmotionNew = 9,
    FarmeNew = 10,
    ShellNew = 11,
    LocationNew = 12,
    StuffNew = 13,
    ChestNew = 14,
    AdsProductAvailable = 15,
    BattleEventRewardComplete = 16,
};

inline constexpr int kNoticeTypeCount = 17;

}  // namespace Ornavel::Menu
