#pragma once
// The process's command-line options, read as "--name value" or "--name=value". The first
// argument (the program) is skipped; a later repeat of an option wins, as shells users expect.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class CommandLine {
public:
    CommandLine() = default;
    CommandLine(int argc, const char* const* argv);
    explicit CommandLine(std::vector<std::string> arguments);

    // The value of "--name value" or "--name=value"; nullopt when absent or when "--name" is
    // the last argument with nothing after it.
    std::optional<std::string> Value(std::string_view name) const;
    // Whether "--name" (or "--name=...") is present.
    bool Has(std::string_view name) const;

    const std::vector<std::string>& Arguments() const { return arguments_; }

private:
    std::vector<std::string> arguments_;
};

}  // namespace Platform
