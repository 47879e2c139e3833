/*
 * Splits an operation's parameter text into wire names, returned as views into that same text.
 */
#include "network/Operation.h"

namespace Ornavel::Network {

std::vector<std::string_view> Operation::ParameterNames() const {
    std::vector<std::string_view> names;
    std::size_t start = 0;
    // The extra pass at the end closes the last name.
    for (std::size_t i = 0; i <= parameters.size(); ++i) {
        if (i == parameters.size() || IsSeparator(parameters[i])) {
            if (i > start) {
                names.push_back(parameters.substr(start, i - start));
            }
            start = i + 1;
        }
    }
    return names;
}

}  // namespace Ornavel::Network
