#include "data/topics/SeasonTopic.h"

namespace Ornavel {

// The store does not hold a season definition yet, so no held season can have ended. The test
// against the definition's end date replaces this once the definition is stored here.
bool SeasonTopic::CheckEndedSeason() const {
    return false;
}

}  // namespace Ornavel
