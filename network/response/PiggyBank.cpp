/*
 * Builds a text form of a piggy bank by adding each field under its own name to a RecordText.
 */
#include "network/response/PiggyBank.h"

#include "network/response/RecordText.h"

namespace Ornavel::Network::Response {

std::string PiggyBank::ToString() const {
    return RecordText("PiggyBank")
        .Add("id", id)
        .Add("type_id", type_id)
        .Add("date_start", date_start)
        .Add("date_end", date_end)
        .Add("current_value", current_value)
        .Add("is_buy", is_buy)
        .Str();
}

}  // namespace Ornavel::Network::Response
