#include "base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Base::Log;
using Base::LogLevel;

class LogTest : public testing::Test {
protected:
    LogTest() : wasEnabled_(Log::IsEnabled()) {
        Log::SetEnabled(true);
        Log::SetSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
    }
    ~LogTest() override {
        Log::SetSink({});
        Log::SetEnabled(wasEnabled_);
    }

    bool wasEnabled_;
    std::vector<std::string> lines_;
};

// Text from outside (a server's message, a parse error quoting the bytes it met) cannot forge a
// line of its own, move the terminal's cursor or colour, or put bytes that are not UTF-8 into the
// log: one event is one line of printable UTF-8.
TEST_F(LogTest, ControlCharactersAndInvalidUtf8AreEscaped) {
    struct Case {
        std::string message;
        std::string written;
    };
    const std::vector<Case> cases = {
        {"refused\n[error] Boot: forged", "refused\\n[error] Boot: forged"},
        {"a\r\nb\tc", "a\\r\\nb\\tc"},
        {"\x1b[2J\x1b]0;title\x07", "\\x1B[2J\\x1B]0;title\\x07"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"del\x7f", "del\\x7F"},
        {"csi \xc2\x9b" "31m", "csi \\u009B31m"},
        {"line\xe2\x80\xa8sep", "line\\u2028sep"},
        {"bad \xff\xfe end", "bad \\xFF\\xFE end"},
        {"cut \xe2\x82", "cut \\xE2\\x82"},
        {"overlong \xc0\xaf", "overlong \\xC0\\xAF"},
        {"surrogate \xed\xa0\x80", "surrogate \\xED\\xA0\\x80"},
        {"above \xf4\x90\x80\x80", "above \\xF4\\x90\\x80\\x80"},
        {"kept: Русский € 🏴‍☠️ back\\slash \"quoted\"", "kept: Русский € 🏴‍☠️ back\\slash \"quoted\""},
    };
    for (const Case& c : cases) {
        lines_.clear();
        Log::Error("Request", c.message);
        ASSERT_EQ(lines_.size(), 1u);
        EXPECT_EQ(lines_[0], "Request " + c.written) << c.written;
    }
    lines_.clear();
    Log::Warning("Pre\nfix", "message");
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_EQ(lines_[0], "Pre\\nfix message");
}

}  // namespace
