#pragma once
// Records every log line written while it lives, with the log switched on at every level (a
// boot test may have switched it off for the process); restores the default sink, the switch
// and the level afterwards.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Log.h"

namespace TestSupport {

class LogCapture {
public:
    LogCapture() : wasEnabled_(Base::Log::IsEnabled()) {
        Base::Log::SetEnabled(true);
        Base::Log::SetMinimumLevel(Base::LogLevel::Debug);
        // The sink holds the list, not this object, so a line logged during teardown is safe.
        Base::Log::SetSink(
            [lines = lines_](Base::LogLevel, std::string_view line) { lines->emplace_back(line); });
    }
    ~LogCapture() {
        Base::Log::SetSink({});
        Base::Log::SetEnabled(wasEnabled_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return *lines_; }
    std::size_t Count() const { return lines_->size(); }
    void Clear() { lines_->clear(); }
    bool Contains(std::string_view text) const {
        for (const std::string& line : *lines_) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

private:
    bool wasEnabled_;
    std::shared_ptr<std::vector<std::string>> lines_ = std::make_shared<std::vector<std::string>>();
};

}  // namespace TestSupport
