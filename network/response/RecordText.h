#pragma once
#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

namespace Detail {
template <class T>
inline constexpr bool kIsList = false;
template <class X, class A>
inline constexpr bool kIsList<std::vector<X, A>> = true;
}  // namespace Detail

// Builds the log text of a reply record: "[Tag] name: value, name: value" in declaration order.
// Lists are written element by element as "[Array]a,b"; a nested record with a log text of its
// own uses it, any other record is written as its compact JSON so that no field is lost.
class RecordText {
public:
    explicit RecordText(std::string_view tag) {
        text_ += '[';
        text_ += tag;
        text_ += ']';
    }

    template <class T>
    RecordText& Add(std::string_view name, const T& value) {
        text_ += first_ ? " " : ", ";
        first_ = false;
        text_ += name;
        text_ += ": ";
        Append(text_, value);
        return *this;
    }

    std::string Str() const { return text_; }

private:
    template <class T>
    static void Append(std::string& out, const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            out += value ? "True" : "False";
        } else if constexpr (std::is_arithmetic_v<T>) {
            // Shortest round-trip form, independent of the process locale.
            char buffer[64];
            const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
            out.append(buffer, result.ptr);
        } else if constexpr (std::is_same_v<T, std::string>) {
            out += value;
        } else if constexpr (Detail::kIsList<T>) {
            out += "[Array]";
            bool first = true;
            for (const auto& element : value) {
                if (!first)
                    out += ",";
                first = false;
                Append(out, static_cast<const typename T::value_type&>(element));
            }
        } else if constexpr (requires { value.ToString(); }) {
            out += value.ToString();
        } else {
            out += Platform::Json::Write(value);
        }
    }

    std::string text_;
    bool first_ = true;
};

}  // namespace Ornavel::Network::Response
