#pragma once
// The binary form of the catalogue cache files: a record written as CBOR inside a small
// wrapper {"format": version, "record": name, "data": the record's JSON form}.
//
// Reading back checks the format version and the record name, reads the data into the record
// type and then writes it again: the result must equal what was stored, so a file written by
// a build whose record had other fields or types reads as a miss instead of a record with
// silently defaulted fields. Anything that does not read back (truncated, corrupt, another
// version, another record) is std::nullopt, never an exception or a crash. Bump kVersion when
// the meaning of a stored field changes without its shape changing.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Files.h"
#include "platform/JsonRecord.h"

namespace Platform {

class CacheFormat {
public:
    static constexpr int kVersion = 1;

    template <class T>
    static std::vector<std::uint8_t> Encode(const T& record, std::string_view recordName) {
        return Wrap(Json::ToValue(record), recordName);
    }

    template <class T>
    static std::optional<T> Decode(std::span<const std::uint8_t> bytes, std::string_view recordName) {
        auto data = Unwrap(bytes, recordName);
        if (!data.has_value()) {
            return std::nullopt;
        }
        T record{};
        if (Json::ReadValue(nlohmann::json(*data), record).has_value() || Json::ToValue(record) != *data) {
            return std::nullopt;
        }
        return record;
    }

    // Writes atomically, so a crash mid-write leaves the previous file or none.
    template <class T>
    static bool Save(const std::filesystem::path& file, const T& record, std::string_view recordName) {
        return Files::WriteAtomically(file, Encode(record, recordName));
    }

    template <class T>
    static std::optional<T> Load(const std::filesystem::path& file, std::string_view recordName) {
        const auto bytes = Files::ReadBytes(file);
        if (!bytes.has_value()) {
            return std::nullopt;
        }
        return Decode<T>(*bytes, recordName);
    }

    static std::vector<std::uint8_t> Wrap(const nlohmann::ordered_json& data, std::string_view recordName);
    // The stored data when the bytes are a well-formed wrapper of this version and record.
    static std::optional<nlohmann::ordered_json> Unwrap(std::span<const std::uint8_t> bytes,
                                                        std::string_view recordName);
};

}  // namespace Platform
