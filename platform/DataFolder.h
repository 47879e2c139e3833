#pragma once
// Where the game keeps its files: the preference store, catalogue cache files, the picture
// cache and downloaded bundles.
//
// Chosen in this order: the "--data-dir DIR" option; $XDG_DATA_HOME/ornavel when that variable
// holds an absolute path (the XDG rule: a relative value is ignored); $HOME/.local/share/ornavel.
// The folder is created, owner-only, when missing.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/CommandLine.h"

namespace Platform {

class DataFolder {
public:
    static constexpr const char* kOption = "--data-dir";
    static constexpr const char* kApplicationFolder = "ornavel";

    // The choice above from explicit inputs (null pointers for unset variables); nullopt when
    // nothing gives a folder.
    static std::optional<std::filesystem::path> Locate(const std::optional<std::string>& option,
                                                       const char* xdgDataHome, const char* home);

    // Locates the folder from the command line and this process's environment and creates it;
    // nullopt (with a log line) when there is none or it cannot be created, and then `problem`,
    // when given, tells which of the two, for the user.
    static std::optional<std::filesystem::path> Prepare(const CommandLine& commandLine,
                                                        std::string* problem = nullptr);

    // Creates the folder and its parents when missing (new folders owner-only); on failure
    // `reason`, when given, is the system's text of why.
    static bool Ensure(const std::filesystem::path& folder, std::string* reason = nullptr);
};

}  // namespace Platform
