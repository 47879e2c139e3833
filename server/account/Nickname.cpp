/*
 * Checks nicknames against one Unicode-aware PCRE2 pattern, compiled once, and folds them to the
 * key they are compared by.
 */
#include "server/account/Nickname.h"

// Must come before the include: it selects the 8-bit functions behind the plain pcre2 names.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>

namespace Ornavel::Server {
namespace {

struct Pattern {
    pcre2_code* code = nullptr;
    Pattern() {
        int error = 0;
        PCRE2_SIZE offset = 0;
        // UCP widens \w from ASCII to Unicode letters and digits; DOLLAR_ENDONLY keeps `$` from
        // accepting a final line break.
        code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(R"(^[\w_]{2,16}$)"), PCRE2_ZERO_TERMINATED,
                             PCRE2_UTF | PCRE2_UCP | PCRE2_DOLLAR_ENDONLY, &error, &offset, nullptr);
    }
    ~Pattern() { pcre2_code_free(code); }
};

}  // namespace

bool IsValidNickname(std::string_view nickname) {
    static const Pattern pattern;
    // Sixteen characters take at most 64 bytes in UTF-8, so longer text is refused unmatched. A
    // pattern that failed to compile refuses every name.
    if (pattern.code == nullptr || nickname.size() > 16 * 4)
        return false;
    std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> match(
        pcre2_match_data_create_from_pattern(pattern.code, nullptr), &pcre2_match_data_free);
    // Text that is not UTF-8 is refused by the match itself (an error, not a match).
    const int result = pcre2_match(pattern.code, reinterpret_cast<PCRE2_SPTR>(nickname.data()), nickname.size(), 0, 0,
                                   match.get(), nullptr);
    return result >= 0;
}

std::string NicknameKey(std::string_view nickname) {
    std::string key(nickname);
    // Only the bytes A to Z change, so UTF-8 sequences stay intact: "ÉVA" becomes "Éva".
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return key;
}

}  // namespace Ornavel::Server
