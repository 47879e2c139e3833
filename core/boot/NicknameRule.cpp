#include "core/boot/NicknameRule.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>

#include "base/Log.h"

namespace Ornavel::Core {
namespace {

// Explicit property classes rather than "\w", which also takes other numbers (superscripts,
// letter numbers) and leaves out marks; \A and \z anchor the whole text, where "$" would allow a
// final line break. PCRE2 checks the UTF-8 itself and refuses text that is not valid.
constexpr std::string_view kCharacters = R"(\A[\p{L}\p{Mn}\p{Nd}\p{Pc}]+\z)";

struct CodeDeleter {
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct MatchDataDeleter {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};

const pcre2_code* Characters() {
    // Compiled once; a compiled pattern may be shared between threads.
    static const std::unique_ptr<pcre2_code, CodeDeleter> code = [] {
        int errorCode = 0;
        PCRE2_SIZE errorOffset = 0;
        pcre2_code* compiled =
            pcre2_compile(reinterpret_cast<PCRE2_SPTR>(kCharacters.data()), kCharacters.size(), PCRE2_UTF,
                          &errorCode, &errorOffset, nullptr);
        if (compiled == nullptr) {
            Base::Log::Error("NicknameRule", "the nickname pattern does not compile");
        }
        return std::unique_ptr<pcre2_code, CodeDeleter>(compiled);
    }();
    return code.get();
}

}  // namespace

int NicknameRule::Utf16Length(std::string_view text) {
    int units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xc0) == 0x80) {
            continue;  // a continuation byte
        }
        // A four-byte sequence is a character above U+FFFF: a surrogate pair in UTF-16.
        units += byte >= 0xf0 ? 2 : 1;
    }
    return units;
}

bool NicknameRule::IsValid(std::string_view nickname) {
    const pcre2_code* code = Characters();
    if (code == nullptr) {
        return false;
    }
    const std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(
        pcre2_match_data_create_from_pattern(code, nullptr));
    if (!data) {
        return false;
    }
    if (pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(nickname.data()), nickname.size(), 0, 0, data.get(),
                    nullptr) < 0) {
        return false;
    }
    const int units = Utf16Length(nickname);
    return units >= kMinUnits && units <= kMaxUnits;
}

}  // namespace Ornavel::Core
