// Decimal texts (prices): whatever reads must print a text that reads to the same value.
#include "base/Decimal.h"
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto value = Base::Decimal::Parse(Fuzz::Text(data, size));
    if (!value)
        return 0;
    const auto again = Base::Decimal::Parse(value->ToString());
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(again->Units() == value->Units());
    return 0;
}
