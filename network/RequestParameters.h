#pragma once
#include "platform/JsonRecord.h"

namespace Ornavel::Network {

// Records that some operations send as compact JSON text in one field: keys are the field
// names in declaration order, so the text (and the signature over it) is the same every time.
class RequestParameters {
public:
    // `select_id` of a choice item: which of its offered rewards, and how many.
    struct StuffChoiceData {
        int id = 0;
        int count = 0;
    };

    // `params` of a new battle-event match: the bot to fight.
    struct BattleEventMatch {
        int bot_id = 0;
    };
};

ORNAVEL_JSON_RECORD(RequestParameters::StuffChoiceData, id, count)
ORNAVEL_JSON_RECORD(RequestParameters::BattleEventMatch, bot_id)

}  // namespace Ornavel::Network
