// Composite formatting with any template over arguments of every kind.
#include <array>
#include <limits>

#include "FuzzCheck.h"
#include "base/Format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The twelve arguments have indexes 0 to 11, so "{11}" formats the plain zero and "{12}" names
    // no argument. The limits and NaN are here because they strain sign, width and rounding code
    // the most.
    const std::array<Base::FormatArg, 12> args{
        Base::FormatArg(std::numeric_limits<std::int64_t>::min()),
        Base::FormatArg(std::numeric_limits<std::uint64_t>::max()),
        Base::FormatArg(-1234.5678),
        Base::FormatArg(3.4028235e38f),
        Base::FormatArg(Base::Decimal::MinValue()),
        Base::FormatArg("text"),
        Base::FormatArg(true),
        Base::FormatArg('x'),
        Base::FormatArg(Base::DateTime::MaxValue()),
        Base::FormatArg(Base::TimeSpan::MinValue()),
        Base::FormatArg(std::numeric_limits<double>::quiet_NaN()),
        Base::FormatArg(0),
    };
    (void)Base::FormatWith(Fuzz::Text(data, size), args);
    // The output is not compared; returning normally is the whole check.
    return 0;
}
