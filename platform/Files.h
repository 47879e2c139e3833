#pragma once
// Whole-file reads and writes in the data folder.
//
// `WriteAtomically` writes to a temporary file in the target's folder, flushes it to disk,
// renames it over the target and flushes the folder, so a crash or power loss leaves either
// the old file or the new one, never a torn mix. Failures are returned as false and logged
// (or described to the caller); nothing throws.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Files {
public:
    // A failure is logged, or, when `failure` is given, described there for the caller to
    // report (a caller that writes the same file again and again says it once).
    static bool WriteAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                                std::string* failure = nullptr);
    static bool WriteAtomically(const std::filesystem::path& file, std::string_view text,
                                std::string* failure = nullptr);

    // nullopt when the file is missing, not a regular file, or cannot be read.
    static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& file);
    static std::optional<std::string> ReadText(const std::filesystem::path& file);

    static bool Exists(const std::filesystem::path& file);
    // True when no file is left at the path afterwards (also when there was none).
    static bool Delete(const std::filesystem::path& file);

    // Flushes a folder's entries (after a rename or create inside it); false on failure.
    static bool SyncFolder(const std::filesystem::path& folder);
};

}  // namespace Platform
