#include "data/topics/BattleEventTopic.h"

namespace Ornavel {

// The event state is not held yet, so there are no points to add; with the state this adds them,
// extends the extra steps and raises onBattleEventPointsAdded.
// No event is held yet, so there is nothing to add the points to.
bool BattleEventTopic::AddBattleEventPoints(int) {
    return false;
}

}  // namespace Ornavel
