/*
 * Logs a chest kind, for example "[ChestType] id: 2, sort: 1, keys: [Array]{"id":5,"count":3}".
 */
#include "network/response/catalogues/ChestTypesBody.h"

#include "network/response/RecordText.h"

namespace Ornavel::Network::Response {

std::string ChestType::ToString() const {
    return RecordText("ChestType").Add("id", id).Add("sort", sort).Add("keys", keys).Str();
}

}  // namespace Ornavel::Network::Response
