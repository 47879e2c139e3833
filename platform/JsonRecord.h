#pragma once
// Plain record structs mapped to JSON by field name: the game server's replies are read with it
// and the compact request texts written with it.
//
//   struct Stuff { int id = 0; int count = 0; };
//   ORNAVEL_JSON_RECORD(Stuff, id, count)
//   ORNAVEL_JSON_RECORD_KEYS(Other, (typeId, "type_id"), (count, "count"))
//
// The macro goes at namespace scope after the struct, in the struct's own namespace: it defines
// a function found by argument-dependent lookup, which lists the fields (up to 64) in order.
// A record that extends another lists the inherited fields too, where they belong on the wire.
//
// Reading: keys the record does not list are ignored; a missing key and a JSON null both leave
// the member at the value it held before (so a nested record stays default-constructed and a
// list stays empty, never null). An integral member takes a JSON integer in its range or a
// number without a fraction; a floating member takes any number; bool takes true/false only;
// a text takes a string only; a list takes an array, a map an object, a record an object. A
// wrong type or broken text is an error message naming the path ("data.items[2].count: ...").
// A read that fails leaves the target untouched, and nothing throws past Read or ReadValue.
//
// Writing: compact, fields in declared order ({"id":12,"count":3}), lists as [4,7] and [], an
// empty optional as null, map entries in key order, enums as their number.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Platform::Json::Detail {

template <class C, class M>
struct Field {
    const char* key;
    M C::*member;
};

template <class C, class M>
constexpr Field<C, M> MakeField(const char* key, M C::*member) {
    return Field<C, M>{key, member};
}

template <class T>
concept Record = requires(const T* record) {
    OrnavelJsonFields(record);
};

template <class T>
inline constexpr bool kIsVector = false;
template <class X, class A>
inline constexpr bool kIsVector<std::vector<X, A>> = true;

template <class T>
inline constexpr bool kIsOptional = false;
template <class X>
inline constexpr bool kIsOptional<std::optional<X>> = true;

template <class T>
inline constexpr bool kIsTextMap = false;
template <class X, class C, class A>
inline constexpr bool kIsTextMap<std::map<std::string, X, C, A>> = true;

template <class T>
inline constexpr bool kIsJsonValue =
    std::is_same_v<T, nlohmann::json> || std::is_same_v<T, nlohmann::ordered_json>;

// Where a read went wrong: the path is built only while an error unwinds, so a successful
// read pays nothing for it.
struct Error {
    std::string path;
    std::string message;
};

inline Error Wrong(const char* expected, const nlohmann::json& value) {
    return Error{{}, std::string("expected ") + expected + ", got " + value.type_name()};
}

inline void Prefix(Error& error, std::string_view segment) {
    if (error.path.empty() || error.path.front() == '[') {
        error.path.insert(0, segment);
    } else {
        error.path.insert(0, std::string(segment) + ".");
    }
}

template <class T>
std::optional<Error> ReadInto(const nlohmann::json& value, T& out);

template <class T>
std::optional<Error> ReadInteger(const nlohmann::json& value, T& out) {
    using Limits = std::numeric_limits<T>;
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(Limits::max())) {
            return Error{{}, "integer " + std::to_string(number) + " out of range"};
        }
        out = static_cast<T>(number);
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if constexpr (std::is_signed_v<T>) {
            if (number < static_cast<std::int64_t>(Limits::min()) ||
                number > static_cast<std::int64_t>(Limits::max())) {
                return Error{{}, "integer " + std::to_string(number) + " out of range"};
            }
        } else {
            if (number < 0 ||
                static_cast<std::uint64_t>(number) > static_cast<std::uint64_t>(Limits::max())) {
                return Error{{}, "integer " + std::to_string(number) + " out of range"};
            }
        }
        out = static_cast<T>(number);
        return std::nullopt;
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (!std::isfinite(number) || number != std::trunc(number)) {
            return Error{{}, "expected an integer, got " + value.dump()};
        }
        // Bounds as powers of two are exact in a double, unlike the limits themselves.
        const double upper = std::ldexp(1.0, Limits::digits);
        const double lower = std::is_signed_v<T> ? -upper : 0.0;
        if (number < lower || number >= upper) {
            return Error{{}, "integer " + value.dump() + " out of range"};
        }
        out = static_cast<T>(number);
        return std::nullopt;
    }
    return Wrong("an integer", value);
}

template <class T>
std::optional<Error> ReadSequence(const nlohmann::json& value, T& out) {
    using Element = typename T::value_type;
    if (!value.is_array()) {
        return Wrong("an array", value);
    }
    T result;
    result.reserve(value.size());
    for (std::size_t index = 0; index < value.size(); ++index) {
        Element element{};
        if (value[index].is_null()) {
            result.push_back(std::move(element));
            continue;
        }
        if (auto error = ReadInto(value[index], element)) {
            Prefix(*error, "[" + std::to_string(index) + "]");
            return error;
        }
        result.push_back(std::move(element));
    }
    out = std::move(result);
    return std::nullopt;
}

template <class T>
std::optional<Error> ReadTextMap(const nlohmann::json& value, T& out) {
    using Mapped = typename T::mapped_type;
    if (!value.is_object()) {
        return Wrong("an object", value);
    }
    T result;
    for (const auto& [key, item] : value.items()) {
        Mapped element{};
        if (auto error = item.is_null() ? std::nullopt : ReadInto(item, element)) {
            Prefix(*error, key);
            return error;
        }
        result.emplace(key, std::move(element));
    }
    out = std::move(result);
    return std::nullopt;
}

template <class T, class C, class M>
std::optional<Error> ReadMember(const nlohmann::json& object, T& record, const Field<C, M>& field) {
    const auto found = object.find(field.key);
    if (found == object.end() || found->is_null()) {
        return std::nullopt;
    }
    auto error = ReadInto(*found, record.*(field.member));
    if (error) {
        Prefix(*error, field.key);
    }
    return error;
}

template <Record T>
std::optional<Error> ReadRecord(const nlohmann::json& value, T& out) {
    if (!value.is_object()) {
        return Wrong("an object", value);
    }
    std::optional<Error> error;
    std::apply(
        [&](const auto&... fields) { (void)((error = ReadMember(value, out, fields)).has_value() || ...); },
        OrnavelJsonFields(static_cast<const T*>(nullptr)));
    return error;
}

template <class T>
std::optional<Error> ReadInto(const nlohmann::json& value, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) {
            return Wrong("a boolean", value);
        }
        out = value.get<bool>();
        return std::nullopt;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        if (auto error = ReadInteger(value, number)) {
            return error;
        }
        out = static_cast<T>(number);
        return std::nullopt;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(value, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) {
            return Wrong("a number", value);
        }
        const double number = value.get<double>();
        // Past the midpoint between the largest float and 2^128 a float would be infinite;
        // below it the value rounds to a finite float (the shortest text of FLT_MAX, read
        // as a double, lies just above FLT_MAX).
        if (std::is_same_v<T, float> && std::isfinite(number) &&
            std::fabs(number) >= std::ldexp(2.0 - std::ldexp(1.0, -24), 127)) {
            return Error{{}, "number " + value.dump() + " out of range"};
        }
        out = static_cast<T>(number);
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) {
            return Wrong("a string", value);
        }
        out = value.get<std::string>();
        return std::nullopt;
    } else if constexpr (kIsJsonValue<T>) {
        out = T(value);
        return std::nullopt;
    } else if constexpr (kIsOptional<T>) {
        // A present value is read over the one already held, so a nested record keeps the
        // defaults of the keys the reply leaves out.
        typename T::value_type element = out.has_value() ? *out : typename T::value_type{};
        if (value.is_null()) {
            return std::nullopt;
        }
        if (auto error = ReadInto(value, element)) {
            return error;
        }
        out = std::move(element);
        return std::nullopt;
    } else if constexpr (kIsVector<T>) {
        return ReadSequence(value, out);
    } else if constexpr (kIsTextMap<T>) {
        return ReadTextMap(value, out);
    } else if constexpr (Record<T>) {
        return ReadRecord(value, out);
    } else {
        static_assert(Record<T>, "field type has no JSON form; declare it with ORNAVEL_JSON_RECORD");
        return std::nullopt;
    }
}

// A float widened as is prints its binary noise (0.1f as 0.10000000149011612); going through
// its shortest decimal form writes 0.1, as a reader of the request text would expect.
inline double WidenFloat(float value) {
    if (!std::isfinite(value)) {
        return static_cast<double>(value);
    }
    char text[32];
    const auto written = std::to_chars(text, text + sizeof(text), value);
    double result = static_cast<double>(value);
    std::from_chars(text, written.ptr, result);
    // Rounding the decimal to a double and that double to a float can miss the float (as for
    // 7.038531e-26); such a value is written exactly widened instead, so it always reads back.
    return static_cast<float>(result) == value ? result : static_cast<double>(value);
}

template <class T>
nlohmann::ordered_json ValueOf(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_integral_v<T>) {
        return value;
    } else if constexpr (std::is_same_v<T, float>) {
        return WidenFloat(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<double>(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (kIsJsonValue<T>) {
        return nlohmann::ordered_json(value);
    } else if constexpr (kIsOptional<T>) {
        return value.has_value() ? ValueOf(*value) : nlohmann::ordered_json(nullptr);
    } else if constexpr (kIsVector<T>) {
        auto array = nlohmann::ordered_json::array();
        for (const auto& element : value) {
            array.push_back(ValueOf(static_cast<const typename T::value_type&>(element)));
        }
        return array;
    } else if constexpr (kIsTextMap<T>) {
        auto object = nlohmann::ordered_json::object();
        for (const auto& [key, element] : value) {
            object[key] = ValueOf(element);
        }
        return object;
    } else if constexpr (Record<T>) {
        auto object = nlohmann::ordered_json::object();
        std::apply(
            [&](const auto&... fields) { ((object[fields.key] = ValueOf(value.*(fields.member))), ...); },
            OrnavelJsonFields(static_cast<const T*>(nullptr)));
        return object;
    } else {
        static_assert(Record<T>, "field type has no JSON form; declare it with ORNAVEL_JSON_RECORD");
        return {};
    }
}

inline std::string Describe(const Error& error) {
    return error.path.empty() ? error.message : error.path + ": " + error.message;
}

}  // namespace Platform::Json::Detail

namespace Platform::Json {

// Reads a parsed value into `out`; nullopt on success, else the reason. On failure `out` is
// left as it was. A null value as a whole holds no record and is an error; only members and
// elements that are null keep their initial values.
template <class T>
std::optional<std::string> ReadValue(const nlohmann::json& value, T& out) {
    try {
        T result = out;
        if (auto error = Detail::ReadInto(value, result)) {
            return Detail::Describe(*error);
        }
        out = std::move(result);
        return std::nullopt;
    } catch (const std::exception& exception) {
        return std::string("JSON reader: ") + exception.what();
    }
}

// Parses `text` and reads it into `out`; nullopt on success, else the reader's message.
template <class T>
std::optional<std::string> Read(std::string_view text, T& out) {
    try {
        const auto value = nlohmann::json::parse(text.begin(), text.end());
        return ReadValue(value, out);
    } catch (const std::exception& exception) {
        return std::string(exception.what());
    }
}

template <class T>
nlohmann::ordered_json ToValue(const T& record) {
    return Detail::ValueOf(record);
}

// Compact text. Text fields that are not valid UTF-8 have the bad bytes replaced by U+FFFD
// rather than failing the whole request.
template <class T>
std::string Write(const T& record) {
    return ToValue(record).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Platform::Json

// ORNAVEL_JSON_MAP(m, t, a, b, ...) expands to m(t, a), m(t, b), ...: the argument count picks
// the MAP_n that peels one field per step.
#define ORNAVEL_JSON_MAP_1(m, t, x) m(t, x)
#define ORNAVEL_JSON_MAP_2(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_1(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_3(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_2(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_4(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_3(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_5(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_4(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_6(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_5(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_7(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_6(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_8(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_7(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_9(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_8(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_10(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_9(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_11(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_10(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_12(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_11(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_13(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_12(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_14(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_13(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_15(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_14(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_16(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_15(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_17(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_16(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_18(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_17(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_19(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_18(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_20(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_19(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_21(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_20(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_22(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_21(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_23(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_22(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_24(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_23(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_25(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_24(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_26(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_25(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_27(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_26(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_28(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_27(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_29(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_28(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_30(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_29(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_31(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_30(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_32(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_31(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_33(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_32(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_34(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_33(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_35(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_34(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_36(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_35(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_37(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_36(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_38(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_37(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_39(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_38(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_40(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_39(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_41(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_40(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_42(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_41(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_43(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_42(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_44(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_43(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_45(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_44(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_46(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_45(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_47(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_46(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_48(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_47(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_49(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_48(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_50(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_49(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_51(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_50(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_52(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_51(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_53(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_52(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_54(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_53(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_55(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_54(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_56(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_55(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_57(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_56(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_58(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_57(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_59(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_58(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_60(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_59(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_61(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_60(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_62(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_61(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_63(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_62(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_MAP_64(m, t, x, ...) m(t, x), ORNAVEL_JSON_MAP_63(m, t, __VA_ARGS__)
#define ORNAVEL_JSON_PICK(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, \
                          _19, _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32, _33, _34,  \
                          _35, _36, _37, _38, _39, _40, _41, _42, _43, _44, _45, _46, _47, _48, _49, _50,  \
                          _51, _52, _53, _54, _55, _56, _57, _58, _59, _60, _61, _62, _63, _64, name, ...) \
    name
#define ORNAVEL_JSON_MAP(m, t, ...)                                                                       \
    ORNAVEL_JSON_PICK(__VA_ARGS__, ORNAVEL_JSON_MAP_64, ORNAVEL_JSON_MAP_63, ORNAVEL_JSON_MAP_62,         \
                      ORNAVEL_JSON_MAP_61, ORNAVEL_JSON_MAP_60, ORNAVEL_JSON_MAP_59, ORNAVEL_JSON_MAP_58, \
                      ORNAVEL_JSON_MAP_57, ORNAVEL_JSON_MAP_56, ORNAVEL_JSON_MAP_55, ORNAVEL_JSON_MAP_54, \
                      ORNAVEL_JSON_MAP_53, ORNAVEL_JSON_MAP_52, ORNAVEL_JSON_MAP_51, ORNAVEL_JSON_MAP_50, \
                      ORNAVEL_JSON_MAP_49, ORNAVEL_JSON_MAP_48, ORNAVEL_JSON_MAP_47, ORNAVEL_JSON_MAP_46, \
                      ORNAVEL_JSON_MAP_45, ORNAVEL_JSON_MAP_44, ORNAVEL_JSON_MAP_43, ORNAVEL_JSON_MAP_42, \
                      ORNAVEL_JSON_MAP_41, ORNAVEL_JSON_MAP_40, ORNAVEL_JSON_MAP_39, ORNAVEL_JSON_MAP_38, \
                      ORNAVEL_JSON_MAP_37, ORNAVEL_JSON_MAP_36, ORNAVEL_JSON_MAP_35, ORNAVEL_JSON_MAP_34, \
                      ORNAVEL_JSON_MAP_33, ORNAVEL_JSON_MAP_32, ORNAVEL_JSON_MAP_31, ORNAVEL_JSON_MAP_30, \
                      ORNAVEL_JSON_MAP_29, ORNAVEL_JSON_MAP_28, ORNAVEL_JSON_MAP_27, ORNAVEL_JSON_MAP_26, \
                      ORNAVEL_JSON_MAP_25, ORNAVEL_JSON_MAP_24, ORNAVEL_JSON_MAP_23, ORNAVEL_JSON_MAP_22, \
                      ORNAVEL_JSON_MAP_21, ORNAVEL_JSON_MAP_20, ORNAVEL_JSON_MAP_19, ORNAVEL_JSON_MAP_18, \
                      ORNAVEL_JSON_MAP_17, ORNAVEL_JSON_MAP_16, ORNAVEL_JSON_MAP_15, ORNAVEL_JSON_MAP_14, \
                      ORNAVEL_JSON_MAP_13, ORNAVEL_JSON_MAP_12, ORNAVEL_JSON_MAP_11, ORNAVEL_JSON_MAP_10, \
                      ORNAVEL_JSON_MAP_9, ORNAVEL_JSON_MAP_8, ORNAVEL_JSON_MAP_7, ORNAVEL_JSON_MAP_6,     \
                      ORNAVEL_JSON_MAP_5, ORNAVEL_JSON_MAP_4, ORNAVEL_JSON_MAP_3, ORNAVEL_JSON_MAP_2,     \
                      ORNAVEL_JSON_MAP_1)                                                                 \
    (m, t, __VA_ARGS__)

#define ORNAVEL_JSON_FIELD(type, member) ::Platform::Json::Detail::MakeField(#member, &type::member)
#define ORNAVEL_JSON_UNPAREN(...) __VA_ARGS__
#define ORNAVEL_JSON_KEYED_FIELD_I(type, member, key) ::Platform::Json::Detail::MakeField(key, &type::member)
#define ORNAVEL_JSON_KEYED_FIELD_II(type, ...) ORNAVEL_JSON_KEYED_FIELD_I(type, __VA_ARGS__)
#define ORNAVEL_JSON_KEYED_FIELD(type, pair) ORNAVEL_JSON_KEYED_FIELD_II(type, ORNAVEL_JSON_UNPAREN pair)

#define ORNAVEL_JSON_RECORD(Type, ...)                                                   \
    [[maybe_unused]] inline constexpr auto OrnavelJsonFields(const Type*) noexcept {     \
        return std::make_tuple(ORNAVEL_JSON_MAP(ORNAVEL_JSON_FIELD, Type, __VA_ARGS__)); \
    }

#define ORNAVEL_JSON_RECORD_KEYS(Type, ...)                                                    \
    [[maybe_unused]] inline constexpr auto OrnavelJsonFields(const Type*) noexcept {           \
        return std::make_tuple(ORNAVEL_JSON_MAP(ORNAVEL_JSON_KEYED_FIELD, Type, __VA_ARGS__)); \
    }
