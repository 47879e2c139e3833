/*
 * Builds a granted item's log line through RecordText, where ship and skin, having no ToString,
 * come out as compact JSON even when empty.
 */
#include "network/response/ReceivedItem.h"

#include "network/response/RecordText.h"

namespace Ornavel::Network::Response {

std::string ReceivedItem::ToString() const {
    return RecordText("ReceivedItem")
        .Add("type", type)
        .Add("type_id", type_id)
        .Add("count", count)
        .Add("id", id)
        .Add("properties", properties)
        .Add("ship", ship)
        .Add("skin", skin)
        .Str();
}

}  // namespace Ornavel::Network::Response
