#pragma once
// JSON arrays through an object wrapper {"Items": [...]}, for the array parameters of a few
// server operations (`ToJson` of [1,2,3] is the text [1,2,3]). Elements are anything the record
// mapping of Platform::Json handles: numbers, texts, records. Static, no state.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/JsonRecord.h"

namespace Ornavel::Core {

class JsonHelper {
public:
    template <class T>
    struct Wrapper {
        std::vector<T> Items;
    };

    // The Items of a wrapper object; nothing when the text is not an object with an "Items"
    // array of T (a missing "Items" is an empty array, as for any missing field).
    template <class T>
    static std::optional<std::vector<T>> FromJson(std::string_view json) {
        try {
            const auto value = nlohmann::json::parse(json.begin(), json.end());
            if (!value.is_object()) {
                return std::nullopt;
            }
            std::vector<T> items;
            if (const auto found = value.find("Items"); found != value.end()) {
                if (Platform::Json::ReadValue(*found, items).has_value()) {
                    return std::nullopt;
                }
            }
            return items;
        } catch (const nlohmann::json::exception&) {
            return std::nullopt;
        }
    }

    template <class T>
    static std::string ToJsonWithWrapper(const std::vector<T>& array) {
        return Dump(Wrap(array), -1);
    }

    // The bare array: the wrapper text without its first 9 characters ({"Items":) and its last.
    template <class T>
    static std::string ToJson(const std::vector<T>& array) {
        const std::string wrapped = ToJsonWithWrapper(array);
        return wrapped.substr(9, wrapped.size() - 10);
    }

    // The wrapper text, indented by four spaces when `prettyPrint`.
    template <class T>
    static std::string ToJson(const std::vector<T>& array, bool prettyPrint) {
        return Dump(Wrap(array), prettyPrint ? 4 : -1);
    }

private:
    // Texts that are not valid UTF-8 get the bad bytes replaced rather than failing.
    static std::string Dump(const nlohmann::ordered_json& value, int indent) {
        return value.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }

    template <class T>
    static nlohmann::ordered_json Wrap(const std::vector<T>& array) {
        nlohmann::ordered_json wrapper = nlohmann::ordered_json::object();
        wrapper["Items"] = Platform::Json::ToValue(array);
        return wrapper;
    }
};

}  // namespace Ornavel::Core
