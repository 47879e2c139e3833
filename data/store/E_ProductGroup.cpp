/*
 * Gives the text name of a product group. Known values are matched one by one in a switch, and
 * whatever is left over falls through to its number. The names are written out by hand, so
 * renaming or adding a group in the enumeration means changing this list as well.
 */
#include "data/store/E_ProductGroup.h"

namespace Ornavel {

std::string ToString(E_ProductGroup group) {
    // There is no default label, which lets a compiler with switch warnings on report an
    // enumerator that has no case here. Adding a default would silence that help.
    switch (group) {
        case E_ProductGroup::Hidden:
            return "Hidden";
        case E_ProductGroup::SwapHolidayEvent:
            return "SwapHolidayEvent";
        case E_ProductGroup::SpecialHolidayEvent:
            return "SpecialHolidayEvent";
        case E_ProductGroup::ReplacableHardCurrency:
            return "ReplacableHardCurrency";
        case E_ProductGroup::Special:
            return "Special";
        case E_ProductGroup::FirstDailyOffer:
            return "FirstDailyOffer";
        case E_ProductGroup::SecondDailyOffer:
            return "SecondDailyOffer";
        case E_ProductGroup::ThirdDailyOffer:
            return "ThirdDailyOffer";
        case E_ProductGroup::IronChests:
            return "IronChests";
        case E_ProductGroup::GoldChests:
            return "GoldChests";
        case E_ProductGroup::Golds:
            return "Golds";
        case E_ProductGroup::BattlePoints:
            return "BattlePoints";
        case E_ProductGroup::HardCurrency:
            return "HardCurrency";
        case E_ProductGroup::PremiumChest:
            return "PremiumChest";
        case E_ProductGroup::StarterPack:
            return "StarterPack";
        case E_ProductGroup::BattleSeasonPass:
            return "BattleSeasonPass";
        case E_ProductGroup::BattleSeasonRewarsLevel:
            return "BattleSeasonRewarsLevel";
        case E_ProductGroup::BattleSeasonPassSale:
            return "BattleSeasonPassSale";
        case E_ProductGroup::Drafts:
            return "Drafts";
        case E_ProductGroup::SkinsShipType1:
            return "SkinsShipType1";
        case E_ProductGroup::SkinsShipType2:
            return "SkinsShipType2";
        case E_ProductGroup::SkinsShipType3:
            return "SkinsShipType3";
        case E_ProductGroup::SkinsShipType4:
            return "SkinsShipType4";
        case E_ProductGroup::Customizations:
            return "Customizations";
        case E_ProductGroup::Keys:
            return "Keys";
        case E_ProductGroup::Boosters:
            return "Boosters";
    }
    // The enumeration has a fixed underlying type, so a number cast to it may hold a value that no
    // enumerator has. Such a value matches no case and ends here: 23 gives "23", while 22 has
    // already returned "ThirdDailyOffer".
    return std::to_string(static_cast<std::int32_t>(group));
}

}  // namespace Ornavel
