/*
 * Routes log lines of Warning level and above into a shared vector, co-owned by the sink until
 * destruction replaces it.
 */
#include "Probe.h"

#include "base/Log.h"

namespace EngineTest {

LogCapture::LogCapture() {
    Base::Log::SetEnabled(true);
    Base::Log::SetSink([lines = lines_](Base::LogLevel level, std::string_view line) {
        if (level >= Base::LogLevel::Warning) {
            lines->emplace_back(line);
        }
    });
}

LogCapture::~LogCapture() {
    Base::Log::SetSink({});
}

}  // namespace EngineTest
