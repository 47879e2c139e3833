#pragma once
// The hand-over of a finished match's rewards on the menu's entry: prepares the views it will
// animate before the scene preloader hides, then plays the hand-over while the entry queue waits.
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"

namespace Ornavel {
class ReceivedItem;
}  // namespace Ornavel

namespace Ornavel::Menu {

class MatchRewardsShower : public Engine::Behaviour {
public:
    using ReceivedItems = std::vector<std::shared_ptr<ReceivedItem>>;

    void BeforeShow(const ReceivedItems& receivedItems);
    Engine::Routine Show(ReceivedItems receivedItems);
};

}  // namespace Ornavel::Menu
