#pragma once
// Reply records to the handler's JSON, written by the project's record writer.
#include <nlohmann/json.hpp>

#include "platform/JsonRecord.h"

namespace Ornavel::Server::Shop {

template <class T>
nlohmann::json ToJson(const T& record) {
    return nlohmann::json(Platform::Json::ToValue(record));
}

}  // namespace Ornavel::Server::Shop
