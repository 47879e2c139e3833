#pragma once
// Makes the icons of one gain and counts them home. The gain is shared among up to seven icons
// (the first carries the remainder); each arrival tells the target view its icon's share, and
// the animator is finished once the last icon has arrived. The owner polls `IsFinished` once
// per frame and keeps the animator, made with std::make_shared, until then: the icons report
// back through a weak handle, so an animator dropped early is simply no longer told.
#include <memory>
#include <string>

#include "menu/flyingitems/FlyAnimationData.h"

namespace Ornavel::Menu::FlyingItemsSystem {

class FlyingItemAnimator : public std::enable_shared_from_this<FlyingItemAnimator> {
public:
    // The radius of the circle around the parent in which the icons take their start points.
    static constexpr float START_POS_MULTIPLIER = 150.0f;

    explicit FlyingItemAnimator(FlyAnimationData flyAnimationData);

    // Makes and launches the icons; used once. A gain of 0 or less makes none and counts as
    // finished at once, so an owner waiting for the arrivals goes on.
    void StartFlyingAnimation();

    bool IsFinished() const { return isFinished_; }
    int AllItemsCount() const { return allItemsCount_; }
    int FinishedItemsCount() const { return finishedItemsCount_; }
    const FlyAnimationData& GetFlyAnimationData() const { return flyAnimationData_; }

    // The icon template of a reward: "FlyingItems/Stuff/Stuff_" + type id for stuff,
    // "FlyingItems/ReceivedItems/ReceivedItem_" + the kind's number for every other kind.
    static std::string IconTemplatePath(const Ornavel::ReceivedItem& receivedItem);

private:
    void FlyingItem_OnRouteFinished(int value);

    FlyAnimationData flyAnimationData_;
    int allItemsCount_ = 0;
    int finishedItemsCount_ = 0;
    bool isFinished_ = false;
};

}  // namespace Ornavel::Menu::FlyingItemsSystem
