#pragma once
#include <cstdint>

#include "base/DateTime.h"

namespace Ornavel {

enum class E_HardCurrencyDiscountType : std::int32_t;

// Hard-currency discounts and the personal sales of the data store. The personal sale and the
// battle-pass sale live in the preference store: the sale type as an integer, the end times as
// whole seconds since 0001-01-01 UTC, where a stored 0 or less reads as the unset date. The
// setters do not force the store to disk.
class SalesTopic {
public:
    // The kind of the last personal sale granted; 0 (no discount) when none since the last logout.
    E_HardCurrencyDiscountType LimitedHardCurrencySale() const;
    void SetLimitedHardCurrencySale(E_HardCurrencyDiscountType value);
    Base::DateTime LimitedHardCurrencySaleEndTime() const;
    void SetLimitedHardCurrencySaleEndTime(Base::DateTime value);
    // The end of the personal sale of the held battle pass, stored under the pass's id.
    Base::DateTime BattleSeasonPassSaleEndTime() const;
    void SetBattleSeasonPassSaleEndTime(Base::DateTime value);

    // Ends the personal sale and the battle-pass sale of the held pass.
    void ClearLocalDiscount();

protected:
    SalesTopic() = default;
    ~SalesTopic() = default;
};

}  // namespace Ornavel
