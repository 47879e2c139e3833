// The match settings assets: refused with a reason, or settings that can run a match.
#include <string>

#include "FuzzCheck.h"
#include "game/rules/MatchSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto settings = Ornavel::MatchSettings::Parse(Fuzz::Text(data, size), error);
    FUZZ_CHECK(settings.has_value() == error.empty());
    if (settings)
        FUZZ_CHECK(settings->Validate().empty());
    return 0;
}
