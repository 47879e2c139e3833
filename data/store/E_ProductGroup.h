#pragma once
#include <cstdint>
#include <string>

namespace Ornavel {

// A product's store section and special role: the server's `group_id`.
enum class E_ProductGroup : std::int32_t {
    Hidden = 0,
    SwapHolidayEvent = 1,
    SpecialHolidayEvent = 3,
    ReplacableHardCurrency = 4,
    Special = 10,
    FirstDailyOffer = 20,
    SecondDailyOffer = 21,
    ThirdDailyOffer = 22,
    IronChests = 30,
    GoldChests = 31,
    Golds = 32,
    BattlePoints = 33,
    HardCurrency = 34,
    PremiumChest = 35,
    StarterPack = 36,
    BattleSeasonPass = 40,
    BattleSeasonRewarsLevel = 41,
    BattleSeasonPassSale = 42,
    Drafts = 50,
    SkinsShipType1 = 60,
    SkinsShipType2 = 70,
    SkinsShipType3 = 80,
    SkinsShipType4 = 90,
    Customizations = 200,
    Keys = 210,
    Boosters = 220,
};

// The enumeration's name; a value outside the enumeration gives its number as text.
std::string ToString(E_ProductGroup group);

}  // namespace Ornavel
