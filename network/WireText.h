#pragma once
// The wire text of a parameter value, the same in queries, forms and signatures: decimal
// integers ("-3"), "True"/"False", texts unchanged, int arrays and records as compact JSON
// ("[4,7]", {"id":12,"count":3}), enumerations by their number. None of it depends on the
// process locale.
#include <string>
#include <type_traits>
#include <vector>

#include "platform/JsonRecord.h"

namespace Ornavel::Network {

class WireText {
public:
    static std::string Of(int value);
    static std::string Of(bool value);
    static std::string Of(const std::string& value) { return value; }
    // Without it a literal would pick the bool overload.
    static std::string Of(const char* value) { return value; }
    static std::string Of(const std::vector<int>& values);

    template <class E>
    requires std::is_enum_v<E>
    static std::string Of(E value) { return Of(static_cast<int>(value)); }

    template <Platform::Json::Detail::Record T>
    static std::string Of(const T& record) {
        return Platform::Json::Write(record);
    }
};

}  // namespace Ornavel::Network
