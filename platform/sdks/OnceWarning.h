#pragma once
// A warning said once per spell of one cause: the first failure logs it, the failures after it
// add nothing, and a success ends the spell, so a failure after it is said again. The stand-ins
// use it for the files they keep in the data folder, as the preference store does for its own.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>

#include "base/Log.h"

namespace Platform {

class OnceWarning {
public:
    OnceWarning(std::string prefix, std::string message) : prefix_(std::move(prefix)), message_(std::move(message)) {}

    // Reports how the latest attempt went; `detail` (what failed, when known) joins the message.
    void Report(bool succeeded, std::string_view detail = {}) {
        if (succeeded) {
            failing_ = false;
        } else if (!failing_) {
            failing_ = true;
            Base::Log::Warning(prefix_, detail.empty() ? message_ : message_ + " (" + std::string(detail) + ")");
        }
    }

private:
    std::string prefix_;
    std::string message_;
    bool failing_ = false;
};

// Appends one line to a call log; false when the file cannot be written.
inline bool AppendLine(const std::filesystem::path& file, std::string_view line) {
    std::ofstream out(file, std::ios::app);
    out << line << '\n';
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace Platform
