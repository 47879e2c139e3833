/*
 * Picks the data folder and makes sure it exists. Prepare gathers the option and the environment,
 * passes them to Locate, which only computes a path, and then has Ensure create what is missing.
 * Failures are logged where they are found, and the caller can also receive a text for the user.
 */
#include "platform/DataFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/Log.h"

namespace Platform {

std::optional<std::filesystem::path> DataFolder::Locate(const std::optional<std::string>& option,
                                                        const char* xdgDataHome, const char* home) {
    // An empty option value counts as not given and falls through to the environment.
    if (option.has_value() && !option->empty()) {
        return std::filesystem::path(*option);
    }
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
        return std::filesystem::path(xdgDataHome) / kApplicationFolder;
    }
    if (home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / kApplicationFolder;
    }
    return std::nullopt;
}

bool DataFolder::Ensure(const std::filesystem::path& folder, std::string* reason) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) {
        return true;
    }
    // Walks down from the top, since mkdir makes one level at a time: "/a/b" is tried as "/", "/a"
    // and "/a/b", and the levels that exist are skipped.
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        if (std::filesystem::is_directory(partial, error)) {
            continue;
        }
        if (::mkdir(partial.c_str(), 0700) != 0) {
            // Saved at once, because the is_directory call below may change errno.
            const int failure = errno;
            // A failed mkdir is no error if the folder is there now, for instance because another
            // process made it in between. EEXIST without a folder means something else has that
            // name.
            if (!std::filesystem::is_directory(partial, error)) {
                const std::string why = failure == EEXIST ? partial.string() + " is not a folder"
                                                          : std::string(std::strerror(failure));
                Base::Log::Warning("DataFolder", "cannot create " + partial.string() + " (" + why + ")");
                if (reason != nullptr) {
                    *reason = why;
                }
                return false;
            }
        }
    }
    return true;
}

std::optional<std::filesystem::path> DataFolder::Prepare(const CommandLine& commandLine, std::string* problem) {
    const char* home = std::getenv("HOME");
    // Declared outside the block because home may point into it until Locate has run.
    std::string passwordHome;
    if (home == nullptr || home[0] == '\0') {
        struct passwd entry {};
        struct passwd* result = nullptr;
        char buffer[4096];
        // getpwuid_r also returns 0 when the user has no entry, and then only the null result
        // tells. If the lookup fails, home stays null or empty and Locate skips it.
        if (::getpwuid_r(::getuid(), &entry, buffer, sizeof(buffer), &result) == 0 && result != nullptr &&
            result->pw_dir != nullptr) {
            // pw_dir points into the buffer, which ends with this block, so the text is copied
            // out.
            passwordHome = result->pw_dir;
            home = passwordHome.c_str();
        }
    }
    const auto folder = Locate(commandLine.Value(kOption), std::getenv("XDG_DATA_HOME"), home);
    if (!folder.has_value()) {
        Base::Log::Warning("DataFolder", "no data folder: give --data-dir or set HOME");
        if (problem != nullptr) {
            *problem = "no data folder: give one with --data-dir";
        }
        return std::nullopt;
    }
    std::string reason;
    if (!Ensure(*folder, &reason)) {
        if (problem != nullptr) {
            *problem = "cannot make the data folder " + folder->string() + " (" + reason +
                       "): give another one with --data-dir";
        }
        return std::nullopt;
    }
    return folder;
}

}  // namespace Platform
