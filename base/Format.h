#pragma once
// Composite formatting in the fixed "en-US" culture, the one way this program turns values into
// texts for players and logs: "{0}", "{1:00}", "{0:F1}", "{0:0.00}", "{0:N0}", "{0,6}",
// "{0,-6:F2}", "{{" and "}}" for braces.
//
// Templates come from downloaded texts, so a malformed placeholder ("{", "{0", "{x}", a lone
// "}"), an index past the arguments or a format the argument's type does not know ("{0:Q}" on a
// number) is copied to the result as written, and nothing throws or reads out of range.
// "{0:}" is the argument with its default form, as the runtime reads it.
//
// Arguments: integers, float, double and Decimal (formats of NumberFormatter), texts (format
// ignored), bool ("True"/"False"), char, DateTime and TimeSpan (their ToString patterns; a
// DateTime defaults to "M/d/yyyy h:mm:ss tt"). A Base::Secret is refused at compile time.
#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "base/DateTime.h"
#include "base/Decimal.h"
#include "base/Secret.h"
#include "base/TimeSpan.h"

namespace Base {

class FormatArg {
public:
    template <std::signed_integral T>
    requires(!std::same_as<T, char>) FormatArg(T value) : value_(static_cast<std::int64_t>(value)) {}
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool>) FormatArg(T value) : value_(static_cast<std::uint64_t>(value)) {}
    FormatArg(char value) : value_(std::string(1, value)) {}
    FormatArg(bool value) : value_(value) {}
    FormatArg(float value) : value_(value) {}
    FormatArg(double value) : value_(value) {}
    FormatArg(Decimal value) : value_(value) {}
    FormatArg(DateTime value) : value_(value) {}
    FormatArg(TimeSpan value) : value_(value) {}
    FormatArg(std::string value) : value_(std::move(value)) {}
    FormatArg(std::string_view value) : value_(std::string(value)) {}
    FormatArg(const char* value) : value_(std::string(value == nullptr ? "" : value)) {}
    // A secret has no text form; pass `Reveal()` only where it is sent, never to a text.
    FormatArg(const Secret&) = delete;

    // The argument's text for one placeholder's format; empty when the format does not apply.
    std::optional<std::string> Text(std::string_view format) const;

private:
    std::variant<std::int64_t, std::uint64_t, double, float, Decimal, std::string, bool, DateTime, TimeSpan>
        value_;
};

// The runtime form, for argument lists built at run time (localised texts).
std::string FormatWith(std::string_view text, std::span<const FormatArg> args);

template <class... Args>
requires(std::constructible_from<FormatArg, const Args&>&&...) std::string
    Format(std::string_view text, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatWith(text, list);
}

// Wire texts: decimal digits with '-' for negatives, the shortest round-trip form of floats
// and doubles, "True"/"False".
std::string ToString(int value);
std::string ToString(long value);
std::string ToString(long long value);
std::string ToString(unsigned value);
std::string ToString(unsigned long value);
std::string ToString(unsigned long long value);
std::string ToString(double value);
std::string ToString(float value);
std::string ToString(bool value);
std::string ToString(Decimal value);

}  // namespace Base
