#pragma once
#include <cstdint>

#include "base/DateTime.h"
#include "data/store/E_HardCurrencyDiscountType.h"
#include "data/store/HardCurrencyDiscount.h"

namespace Ornavel {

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

    // The discount in force, chosen again by UpdateHardCurrencyDiscount.
    const Ornavel::HardCurrencyDiscount& HardCurrencyDiscount() const { return hardCurrencyDiscount_; }
    // A new record by the choice, first rule that applies: a themed holiday sale; a running
    // personal sale; a holiday sale; FirstPurchase for a player who never bought hard currency;
    // Discount30 for an old enough account with low real-money spend; no discount.
    Ornavel::HardCurrencyDiscount GetHardCurrencyDiscount() const;
    void UpdateHardCurrencyDiscount();
    bool NeedShowHardCurrencySaleWindow() const { return hardCurrencyDiscount_.IsImportant; }

    // Grants the personal sale when due: never after a real-money purchase or while one runs;
    // after the longer absence Discount80ValueX2, after the shorter Discount50ValueX2, and once
    // per login, by account age, Discount30ValueX2. Saves the preference store on a grant.
    void CheckAndActivateLimitedHardCurrencySale();
    void ActivateLimitedHardCurrencySale(E_HardCurrencyDiscountType type, Base::DateTime endTime);
    // The personal battle-pass sale: once per pass, never after a real-money purchase, from the
    // account age the server gives.
    bool CanActivateBattleSeasonPassSale() const;
    void ActivateBattleSeasonPassSale();

protected:
    SalesTopic() = default;
    ~SalesTopic() = default;

    Ornavel::HardCurrencyDiscount hardCurrencyDiscount_;
};

}  // namespace Ornavel
