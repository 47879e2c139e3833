#pragma once
// The hint on the end-of-match panel: it shows the two kinds of reward a match brings
// (experience and rank points) without a number.
#include "engine/scene/Ref.h"
#include "tutorial/steps/WithNextButtonStep.h"

namespace Ornavel::UI {
class ReceivedItemView;
}

namespace Ornavel::Tutorial::Steps {

class EndMatchStep : public WithNextButtonStep {
public:
    UI::ReceivedItemView* ExpReceivedItemView() const { return expReceivedItemView_.Get(); }
    UI::ReceivedItemView* RankPointsReceivedItemView() const { return rankPointsReceivedItemView_.Get(); }
    void SetReceivedItemViews(UI::ReceivedItemView* exp, UI::ReceivedItemView* rankPoints);

protected:
    // Gives both item views an item of their kind with type id 0 and count 0, which they show
    // without a count.
    void Awake() override;

private:
    Engine::Ref<UI::ReceivedItemView> expReceivedItemView_;
    Engine::Ref<UI::ReceivedItemView> rankPointsReceivedItemView_;
};

}  // namespace Ornavel::Tutorial::Steps
