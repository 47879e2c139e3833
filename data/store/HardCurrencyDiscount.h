#pragma once
#include <string>

#include "base/DateTime.h"
#include "data/store/E_HardCurrencyDiscountType.h"

namespace Ornavel {

// The discount in force on the store's hard-currency section.
class HardCurrencyDiscount {
public:
    HardCurrencyDiscount() = default;
    // The argument order differs from the field order.
    HardCurrencyDiscount(E_HardCurrencyDiscountType type, bool isPersonal, bool isImportant,
                         Base::DateTime endDate, bool isThemed)
        : Type(type),
          IsImportant(isImportant),
          IsPersonal(isPersonal),
          EndDate(endDate),
          IsThemed(isThemed) {}

    E_HardCurrencyDiscountType Type = E_HardCurrencyDiscountType::NoDiscount;
    // Announced by the menu's sale window; while it holds the piggy bank is not offered.
    bool IsImportant = false;
    // The sale the client granted itself.
    bool IsPersonal = false;
    // The unset date when the discount has no end.
    Base::DateTime EndDate;
    bool IsThemed = false;

    bool IsTimeLimit() const { return EndDate != Base::DateTime::MinValue(); }

    // "[HardCurrencyDiscount] Type: {0}, IsImportant: {1}, IsPersonal: {2}, EndDate: ...".
    std::string ToString() const;
};

}  // namespace Ornavel
