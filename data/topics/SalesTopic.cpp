#include "data/topics/SalesTopic.h"

#include <optional>

#include "core/boot/Preferences.h"
#include "data/topics/DataPreferenceKeys.h"

namespace Ornavel {
namespace {

using Keys = DataPreferenceKeys;

constexpr E_HardCurrencyDiscountType kNoDiscount = static_cast<E_HardCurrencyDiscountType>(0);

// The id of the held battle-pass state. The store does not hold one yet, which gives the empty
// id part that the key uses whenever no pass runs.
std::optional<int> HeldBattleSeasonId() {
    return std::nullopt;
}

}  // namespace

E_HardCurrencyDiscountType SalesTopic::LimitedHardCurrencySale() const {
    return static_cast<E_HardCurrencyDiscountType>(
        Core::Preferences::Store().GetInt(Keys::kLimitedHardCurrencySale, 0));
}

void SalesTopic::SetLimitedHardCurrencySale(E_HardCurrencyDiscountType value) {
    Core::Preferences::Store().SetInt(Keys::kLimitedHardCurrencySale, static_cast<int>(value));
}

Base::DateTime SalesTopic::LimitedHardCurrencySaleEndTime() const {
    return Base::DateTime::FromStoredSeconds(
        Core::Preferences::Store().GetInt64(Keys::kLimitedHardCurrencySaleEndTime, 0));
}

void SalesTopic::SetLimitedHardCurrencySaleEndTime(Base::DateTime value) {
    Core::Preferences::Store().SetInt64(Keys::kLimitedHardCurrencySaleEndTime, value.ToStoredSeconds());
}

Base::DateTime SalesTopic::BattleSeasonPassSaleEndTime() const {
    return Base::DateTime::FromStoredSeconds(
        Core::Preferences::Store().GetInt64(Keys::BattleSeasonSaleEndTime(HeldBattleSeasonId()), 0));
}

void SalesTopic::SetBattleSeasonPassSaleEndTime(Base::DateTime value) {
    Core::Preferences::Store().SetInt64(Keys::BattleSeasonSaleEndTime(HeldBattleSeasonId()),
                                        value.ToStoredSeconds());
}

void SalesTopic::ClearLocalDiscount() {
    SetLimitedHardCurrencySale(kNoDiscount);
    SetLimitedHardCurrencySaleEndTime(Base::DateTime::MinValue());
    SetBattleSeasonPassSaleEndTime(Base::DateTime::MinValue());
}

}  // namespace Ornavel
