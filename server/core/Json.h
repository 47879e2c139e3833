#pragma once
// Reply records to the JSON a handler returns, through the project's record writer.
#include <nlohmann/json.hpp>

#include "platform/JsonRecord.h"

namespace Ornavel::Server {

template <class T>
nlohmann::json ToJson(const T& record) {
    return nlohmann::json(Platform::Json::ToValue(record));
}

}  // namespace Ornavel::Server
