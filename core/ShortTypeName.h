#pragma once
// The short name of a type ("AudioManager" for Ornavel::Core::AudioManager): the name a
// singleton component gives its scene object and a singleton asset gives its resource. A type
// may choose its own with a static `TypeName` member convertible to std::string_view.
#include <string>
#include <string_view>
#include <typeinfo>

namespace Ornavel::Core {

// The demangled name of the type with its namespaces and template arguments removed.
std::string ShortTypeName(const std::type_info& type);

template <class T>
const std::string& ShortTypeNameOf() {
    static const std::string name = [] {
        if constexpr (requires { std::string_view(T::TypeName); }) {
            return std::string(std::string_view(T::TypeName));
        } else {
            return ShortTypeName(typeid(T));
        }
    }();
    return name;
}

}  // namespace Ornavel::Core
