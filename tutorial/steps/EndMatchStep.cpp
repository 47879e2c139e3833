/*
 * Fills the two reward views from Awake, so SetReceivedItemViews has to be called before the hint
 * is first activated.
 */
#include "tutorial/steps/EndMatchStep.h"

#include "data/stuff/ReceivedItem.h"
#include "ui/views/ReceivedItemView.h"

namespace Ornavel::Tutorial::Steps {

void EndMatchStep::SetReceivedItemViews(UI::ReceivedItemView* exp, UI::ReceivedItemView* rankPoints) {
    expReceivedItemView_ = exp;
    rankPointsReceivedItemView_ = rankPoints;
}

void EndMatchStep::Awake() {
    // The base call records the cloud's size and subscribes the Next button; without it Next would
    // do nothing.
    WithNextButtonStep::Awake();
    if (UI::ReceivedItemView* view = expReceivedItemView_.Get()) {
        view->Set(ReceivedItem(E_ReceivedItemType::Exp, 0, 0));
    }
    if (UI::ReceivedItemView* view = rankPointsReceivedItemView_.Get()) {
        view->Set(ReceivedItem(E_ReceivedItemType::RankPoints, 0, 0));
    }
}

}  // namespace Ornavel::Tutorial::Steps
