/*
 * Builds the one-line text of a piggy-bank entry by chaining its five fields through RecordText,
 * in the same order as their declaration.
 */
#include "network/response/catalogues/PiggyBankTypesBody.h"

#include "network/response/RecordText.h"

namespace Ornavel::Network::Response {

std::string PiggyBankType::ToString() const {
    return RecordText("PiggyBankType")
        .Add("id", id)
        .Add("min_task_value", min_task_value)
        .Add("max_task_value", max_task_value)
        .Add("step_task_value", step_task_value)
        .Add("product_id", product_id)
        .Str();
}

}  // namespace Ornavel::Network::Response
