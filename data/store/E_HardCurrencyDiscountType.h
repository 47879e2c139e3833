#pragma once
#include <cstdint>

namespace Ornavel {

// The kind of the hard-currency discount in force. There is no value 2; a holiday sale may carry
// any kind, the client itself grants only FirstPurchase, Discount30 and the three personal kinds.
enum class E_HardCurrencyDiscountType : std::int32_t {
    NoDiscount = 0,
    FirstPurchase = 1,
    ValueX2 = 4,
    Discount30 = 3,
    Discount50 = 5,
    Discount80 = 6,
    Discount30ValueX2 = 8,
    Discount50ValueX2 = 7,
    Discount80ValueX2 = 9,
};

}  // namespace Ornavel
