/*
 * Stores the timing and price limits of the battle pass sale and the discount offers, and writes
 * them out as text. Values are kept as passed, with no range check and no link enforced between an
 * offer's condition and its duration. ToString lists them in constructor order, split over two
 * format calls.
 */
#include "data/settings/SaleSettings.h"

#include "base/Format.h"

namespace Ornavel {

// The third parameter is the one float among integers. Numeric types convert implicitly in a plain
// call, so an argument shifted by one place would still compile.
SaleSettings::SaleSettings(int battleSeasonPassCreateUserTime, int battleSeasonPassDurationTime,
                           float discount30TotalInappPrice, int discount30CreateUserTime,
                           int discount30x2UserInGameTime, int discount30x2DurationTime,
                           int discount50x2UserOutGameTime, int discount50x2DurationTime,
                           int discount80x2UserOutGameTime, int discount80x2DurationTime)
    : BattleSeasonPassCreateUserTime(battleSeasonPassCreateUserTime),
      BattleSeasonPassDurationTime(battleSeasonPassDurationTime),
      Discount30TotalInappPrice(discount30TotalInappPrice),
      Discount30CreateUserTime(discount30CreateUserTime),
      Discount30x2UserInGameTime(discount30x2UserInGameTime),
      Discount30x2DurationTime(discount30x2DurationTime),
      Discount50x2UserOutGameTime(discount50x2UserOutGameTime),
      Discount50x2DurationTime(discount50x2DurationTime),
      Discount80x2UserOutGameTime(discount80x2UserOutGameTime),
      Discount80x2DurationTime(discount80x2DurationTime) {}

std::string SaleSettings::ToString() const {
    // Adjacent string literals are merged by the compiler, so the "{4}, " on its own line directly
    // follows "Discount30x2UserInGameTime: " in the output.
    return Base::Format(
               "[SaleSettings] BattleSeasonPassCreateUserTime: {0}, BattleSeasonPassDurationTime: {1}, "
               "Discount30TotalInappPrice: {2}, Discount30CreateUserTime: {3}, Discount30x2UserInGameTime: "
               "{4}, ",
               BattleSeasonPassCreateUserTime, BattleSeasonPassDurationTime, Discount30TotalInappPrice,
               Discount30CreateUserTime, Discount30x2UserInGameTime) +
           Base::Format(
               "Discount30x2DurationTime: {0}, Discount50x2UserOutGameTime: {1}, Discount50x2DurationTime: "
               "{2}, "
               "Discount80x2UserOutGameTime: {3}, Discount80x2DurationTime: {4}",
               Discount30x2DurationTime, Discount50x2UserOutGameTime, Discount50x2DurationTime,
               Discount80x2UserOutGameTime, Discount80x2DurationTime);
}

}  // namespace Ornavel
