// Date texts of the server, store receipts and HTTP headers, and date and time span patterns
// from downloaded texts.
#include "base/DateTime.h"
#include "FuzzCheck.h"
#include "base/TimeSpan.h"

using Base::DateTime;
using Base::TimeSpan;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = Fuzz::Text(data, size);
    if (const auto date = DateTime::Parse(text)) {
        (void)date->ToString();
        // The round-trip pattern reads back to the same instant.
        const auto again = DateTime::Parse(date->ToString("o"));
        FUZZ_CHECK(again.has_value());
        FUZZ_CHECK(again->Ticks() == date->Ticks());
    }
    if (const auto date = DateTime::ParseHttpDate(text))
        (void)date->ToString("R");
    for (const DateTime date :
         {DateTime::MinValue(), DateTime::MaxValue(), DateTime::FromStoredSeconds(63852345600)})
        (void)date.ToString(text);
    for (const TimeSpan span :
         {TimeSpan::MinValue(), TimeSpan::MaxValue(), TimeSpan::FromTicks(-36000000001)})
        (void)span.ToString(text);
    return 0;
}
