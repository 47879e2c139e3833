/*
 * Keeps the process's arguments as strings and searches them afresh on each query, with no table
 * of known options. Both queries take the full name, dashes included, and match it exactly or
 * followed by an equals sign.
 */
#include "platform/CommandLine.h"

namespace Platform {

CommandLine::CommandLine(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        if (argv[i] != nullptr) {
            arguments_.emplace_back(argv[i]);
        }
    }
}

CommandLine::CommandLine(std::vector<std::string> arguments) : arguments_(std::move(arguments)) {}

std::optional<std::string> CommandLine::Value(std::string_view name) const {
    std::optional<std::string> found;
    for (std::size_t i = 0; i < arguments_.size(); ++i) {
        const std::string& argument = arguments_[i];
        if (argument == name) {
            if (i + 1 < arguments_.size()) {
                // Stepping i past the value keeps it from being read as an option: with "--x --x
                // 5" the result is "--x", not "5".
                found = arguments_[++i];
            }
        } else if (argument.size() > name.size() && argument.compare(0, name.size(), name) == 0 &&
                   argument[name.size()] == '=') {
            // The equals sign must directly follow the name, so "--data" does not match
            // "--data-dir=a". "--name=" gives an empty string, not nullopt.
            found = argument.substr(name.size() + 1);
        }
    }
    return found;
}

bool CommandLine::Has(std::string_view name) const {
    for (const std::string& argument : arguments_) {
        if (argument == name ||
            (argument.size() > name.size() && argument.compare(0, name.size(), name) == 0 &&
             argument[name.size()] == '=')) {
            return true;
        }
    }
    return false;
}

}  // namespace Platform
