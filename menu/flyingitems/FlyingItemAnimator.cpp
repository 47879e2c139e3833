/*
 * Splits one gain into icon shares, launches a FlyingItem for each share and counts the arrivals.
 * StartFlyingAnimation fixes the number of icons first; every share, flown or not, then ends in
 * FlyingItem_OnRouteFinished, which passes it to the target and compares the count with that
 * number. This common end is what makes IsFinished turn true even when icons cannot be made.
 */
#include "menu/flyingitems/FlyingItemAnimator.h"

#include <memory>
#include <utility>

#include "base/Log.h"
#include "data/stuff/E_ReceivedItemType.h"
#include "engine/scene/GameObject.h"
#include "engine/math/Random.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "menu/flyingitems/FlyingItem.h"

namespace Ornavel::Menu::FlyingItemsSystem {

namespace {

// A gain of 1 to 6 gets one icon per unit; from 7 on, six or seven icons are drawn at random. The
// threshold must not fall below the largest icon count, or some shares would be 0.
constexpr int kManyItemsFrom = 7;
constexpr int kMinManyItems = 6;
constexpr int kMaxManyItems = 7;

}  // namespace

FlyingItemAnimator::FlyingItemAnimator(FlyAnimationData flyAnimationData)
    : flyAnimationData_(std::move(flyAnimationData)) {}

std::string FlyingItemAnimator::IconTemplatePath(const Ornavel::ReceivedItem& receivedItem) {
    std::string path = "FlyingItems/";
    if (receivedItem.Type() == E_ReceivedItemType::Stuff) {
        path += "Stuff/Stuff_";
        path += std::to_string(receivedItem.TypeId());
    } else {
        path += "ReceivedItems/ReceivedItem_";
        path += std::to_string(static_cast<int>(receivedItem.Type()));
    }
    return path;
}

void FlyingItemAnimator::StartFlyingAnimation() {
    const FlyAnimationData& data = flyAnimationData_;
    const int count = data.ChangeValue >= kManyItemsFrom
                          ? Engine::Random::Range(kMinManyItems, kMaxManyItems + 1)
                          : data.ChangeValue;
    allItemsCount_ = count;
    finishedItemsCount_ = 0;
    // Leaving here also keeps the division below from meeting a count of 0.
    if (count < 1) {
        isFinished_ = true;
        return;
    }
    // Integer division loses the rest, which the first icon takes. A gain of 100 over 7 icons
    // gives a share of 14 and a remainder of 2: one icon carries 16, six carry 14, together 100.
    const int share = data.ChangeValue / count;
    const int remainder = data.ChangeValue - share * count;
    const std::string path =
        data.ReceivedItem != nullptr ? IconTemplatePath(*data.ReceivedItem) : std::string();
    const std::shared_ptr<const Engine::Template> source =
        path.empty() ? nullptr : Engine::Resources::Load<Engine::Template>(path);
    if (source == nullptr) {
        std::string message = "No flying icon ";
        message += path;
        Base::Log::Warning("FlyingItemAnimator", message);
    }
    const std::weak_ptr<FlyingItemAnimator> weak = weak_from_this();
    for (int i = 0; i < count; ++i) {
        const Engine::Vector2 point = Engine::Random::InsideUnitCircle();
        const int value = i == 0 ? share + remainder : share;
        Engine::Transform* parent = data.Parent.Get();
        FlyingItem* item = source != nullptr && parent != nullptr
                               ? source->Instantiate<FlyingItem>(parent->GetGameObject())
                               : nullptr;
        if (item == nullptr) {
            // Without an icon the share still reaches the counter, so the gain adds up and the
            // owner waiting for the last arrival is not left waiting.
            FlyingItem_OnRouteFinished(value);
            continue;
        }
        const Engine::Vector3 centre = parent->Position();
        item->GetGameObject()->GetTransform()->SetPosition(centre);
        // Subscribed before Show starts the flight, so the arrival cannot be missed.
        item->onRouteFinished.Subscribe([weak](int arrived) {
            if (const std::shared_ptr<FlyingItemAnimator> self = weak.lock()) {
                self->FlyingItem_OnRouteFinished(arrived);
            }
        });
        const Engine::Transform* target = data.TargetTransform.Get();
        const Engine::Vector3 start(centre.x + START_POS_MULTIPLIER * point.x,
                                    centre.y + START_POS_MULTIPLIER * point.y, 0.0f);
        // The target's position is read once at launch, so a target that moves later is not
        // followed. Without a target transform the icon returns to the centre.
        item->Show(start, target != nullptr ? target->Position() : centre, value, data.ReceivedItem);
    }
}

void FlyingItemAnimator::FlyingItem_OnRouteFinished(int value) {
    // The target is told before the arrival is counted, so all shares have been handed on by the
    // time IsFinished turns true. The count then returns to 0, and FinishedItemsCount reads 0
    // after the last arrival.
    if (IFlyingItemTargetView* target = flyAnimationData_.LiveTarget()) {
        target->StartChangeAnimation(value);
    }
    ++finishedItemsCount_;
    if (finishedItemsCount_ == allItemsCount_) {
        isFinished_ = true;
        finishedItemsCount_ = 0;
    }
}

}  // namespace Ornavel::Menu::FlyingItemsSystem
