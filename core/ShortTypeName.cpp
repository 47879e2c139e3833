#include "core/ShortTypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Ornavel::Core {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());

    // "A::B<C::D>" keeps "B": template arguments go first, so a "::" inside them is not taken
    // for the type's own namespace.
    if (const auto open = full.find('<'); open != std::string::npos) {
        full.erase(open);
    }
    if (const auto colon = full.rfind("::"); colon != std::string::npos) {
        full.erase(0, colon + 2);
    }
    return full;
}

}  // namespace Ornavel::Core
