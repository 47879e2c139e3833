#include "menu/MatchRewardsShower.h"

#include "base/Log.h"

namespace Ornavel::Menu {

void MatchRewardsShower::BeforeShow(const ReceivedItems& /*receivedItems*/) {}

Engine::Routine MatchRewardsShower::Show(ReceivedItems /*receivedItems*/) {
    // The entry queue collects the rewards right after this ends, so they are applied even though
    // nothing was animated.
    Base::Log::Warning("MatchRewardsShower", "The match reward hand-over is not built; nothing is animated");
    co_return;
}

}  // namespace Ornavel::Menu
