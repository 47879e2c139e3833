// The text tables of a language, and their texts used as composite formats.
#include <string>

#include "FuzzCheck.h"
#include "core/localization/Localization.h"

using Ornavel::Core::Localization;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view dictionary = Fuzz::Text(data, size);
    Localization* texts = Localization::Instance();
    texts->SetLanguage("xx", dictionary);
    // The first line's key, when it has one, is looked up and formatted.
    const std::string_view line = dictionary.substr(0, dictionary.find('\n'));
    const std::size_t separator = line.find(Localization::kSeparator);
    if (separator != std::string_view::npos) {
        const std::string_view key = line.substr(0, separator);
        FUZZ_CHECK(texts->Contains(key));
        (void)texts->Get(key);
        (void)texts->Get(key, 7, "text", 2.5, -3);
    }
    return 0;
}
