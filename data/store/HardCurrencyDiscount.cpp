/*
 * Describes the discount as text, with the kind shown as its number: Discount30 prints as 3 and
 * ValueX2 as 4.
 */
#include "data/store/HardCurrencyDiscount.h"

#include "base/Format.h"

namespace Ornavel {

std::string HardCurrencyDiscount::ToString() const {
    return Base::Format("[HardCurrencyDiscount] Type: {0}, IsImportant: {1}, IsPersonal: {2},",
                        static_cast<int>(Type), IsImportant, IsPersonal) +
           Base::Format(" EndDate: {0}, IsTimeLimit: {1}, IsThemed: {2}", EndDate, IsTimeLimit(), IsThemed);
}

}  // namespace Ornavel
