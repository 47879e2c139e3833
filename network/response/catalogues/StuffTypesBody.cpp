/*
 * Turns the item catalogue's three inner records into text for reading, one RecordText chain per
 * record. The chains follow the order of declaration and name their fields by hand.
 */
#include "network/response/catalogues/StuffTypesBody.h"

#include "network/response/RecordText.h"

namespace Ornavel::Network::Response {

std::string SelectReceivedItem::ToString() const {
    return RecordText("SelectReceivedItem").Add("id", id).Add("received_item", received_item).Str();
}

std::string StuffParameters::ToString() const {
    return RecordText("StuffParameters")
        .Add("left_count_max", left_count_max)
        .Add("force", force)
        .Add("ship_type_ids", ship_type_ids)
        .Add("select_received_items", select_received_items)
        .Str();
}

// The whole parameters record is handed over as one value, so its fields are listed only in the
// StuffParameters chain above.
std::string StuffType::ToString() const {
    return RecordText("StuffType")
        .Add("id", id)
        .Add("price_buy", price_buy)
        .Add("price_sell", price_sell)
        .Add("is_active", is_active)
        .Add("group_id", group_id)
        .Add("subgroup_id", subgroup_id)
        .Add("sort", sort)
        .Add("parameters", parameters)
        .Str();
}

}  // namespace Ornavel::Network::Response
