/*
 * Makes a scroll view settle on one page of a list at a time. Each move goes through `ShowPage`,
 * which records the index, aims the content at the page and either jumps there or leaves the
 * easing to `LateUpdate`. A drag suspends the easing, and its end picks the next target from the
 * swipe or from the content's position. `Init` has to come first, because it measures the page
 * size which that position is divided by. `onPageChanged` marks the choice of a page and
 * `onPageStoped` the arrival.
 */
#include "ui/pages/PaginalScrollRect.h"

#include <cmath>
#include <string>

#include "base/Log.h"
#include "base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Ornavel::UI {

using Engine::Vector3;

namespace {

Vector3 LocalPositionOf(const Engine::GameObject* object) {
    const Engine::Transform* transform = object->GetTransform();
    if (const auto* rect = dynamic_cast<const Engine::RectTransform*>(transform)) {
        rect->SyncPlacement();
    }
    return transform->LocalPosition();
}

}  // namespace

void PaginalScrollRect::Awake() {
    ScrollRect::Awake();
    if (isAutoInit_) {
        Init();
    }
}

// With both axes enabled, pages are measured horizontally.
bool PaginalScrollRect::MeasuresVertically() const {
    return !Horizontal() && Vertical();
}

Vector3 PaginalScrollRect::ContentPosition() const {
    const Engine::RectTransform* content = Content();
    return content != nullptr ? LocalPositionOf(content->GetGameObject()) : Vector3();
}

void PaginalScrollRect::SetContentPosition(Vector3 position) {
    if (Engine::RectTransform* content = Content()) {
        content->SetLocalPosition(position);
    }
}

void PaginalScrollRect::Init() {
    // Brings the layout up to date before the page size and positions are read from it.
    Engine::Canvas::ForceUpdateCanvases();
    currPageIndex_ = homePageIndex_;
    prevPageIndex_ = homePageIndex_;
    const bool valid = homePageIndex_ >= 0 && homePageIndex_ < static_cast<int>(pages_.size()) &&
                       pages_[static_cast<std::size_t>(homePageIndex_)].Get() != nullptr;
    if (!valid) {
        Base::Log::Warning("PaginalScrollRect",
                           "Init: the home page " + std::to_string(homePageIndex_) + " is not a page");
        return;
    }
    const Engine::GameObject* home = pages_[static_cast<std::size_t>(homePageIndex_)].Get();
    if (const auto* rect = dynamic_cast<const Engine::RectTransform*>(home->GetTransform())) {
        pageRect_ = rect->GetRect();
    }
    // Jumps without easing, so both page events are raised before `Init` returns.
    ShowPage(homePageIndex_, false);
}

void PaginalScrollRect::ShowPage(int pageIndex, bool withLerp) {
    const Engine::GameObject* page = pageIndex >= 0 && pageIndex < static_cast<int>(pages_.size())
                                         ? pages_[static_cast<std::size_t>(pageIndex)].Get()
                                         : nullptr;
    if (page == nullptr) {
        Base::Log::Warning("PaginalScrollRect", "ShowPage: " + std::to_string(pageIndex) + " is not a page");
        return;
    }
    // Showing the current page again, as after a short drag that falls back, makes the previous
    // index equal to the current one and still raises the events.
    prevPageIndex_ = currPageIndex_;
    currPageIndex_ = pageIndex;
    // The content moves opposite to the page's place in it: a page at x = 1500 needs the content
    // at x = -1500.
    lerpTargetPosition_ = -LocalPositionOf(page);
    // The move to the page owns the content from here: the base view's inertia left over from
    // the drag would otherwise push against the easing and hold it off its target.
    StopMovement();
    onPageChanged.Raise(currPageIndex_);
    if (withLerp) {
        isLerp_ = true;
        return;
    }
    isLerp_ = false;
    SetContentPosition(lerpTargetPosition_);
    onPageStoped.Raise(currPageIndex_);
}

void PaginalScrollRect::ShowNextPage() {
    if (currPageIndex_ + 1 < static_cast<int>(pages_.size())) {
        ShowPage(currPageIndex_ + 1, true);
    }
}

void PaginalScrollRect::ShowPrevPage() {
    if (currPageIndex_ > 0) {
        ShowPage(currPageIndex_ - 1, true);
    }
}

int PaginalScrollRect::GetPageIndexByPosition(Vector3 position) const {
    const int count = static_cast<int>(pages_.size());
    const bool vertical = MeasuresVertically();
    const float size = vertical ? pageRect_.height : pageRect_.width;
    // The negated test also catches a NaN size, which `size <= 0` would let through to the
    // division.
    if (count == 0 || !(size > 0.0f)) {
        return 0;
    }
    const float along = std::fabs(vertical ? position.y : position.x);
    // Page centres are expected at half a size, one and a half, and so on. With a size of 1000,
    // content at x = -1900 gives (1900 - 500) / 1000 = 1.4, page 1; at -2100 it gives 1.6, page 2.
    const int index = Base::Math::RoundToInt((along - size * 0.5f) / size);
    return Base::Math::Clamp(index, 0, count - 1);
}

void PaginalScrollRect::BeginDrag(Engine::PointerEventData& eventData) {
    ScrollRect::OnBeginDrag(eventData);
    // The pointer takes over from a running easing, whose `onPageStoped` is then not raised.
    isLerp_ = false;
    isDragged_ = true;
    beginDragPosition_ = ContentPosition();
    fastSwipeFactor_ = 0.0f;
}

void PaginalScrollRect::OnBeginDrag(Engine::PointerEventData& eventData) {
    if (!swipeEnabled_) {
        eventData.Use();
        return;
    }
    BeginDrag(eventData);
}

void PaginalScrollRect::OnDrag(Engine::PointerEventData& eventData) {
    if (!swipeEnabled_) {
        eventData.Use();
        return;
    }
    ScrollRect::OnDrag(eventData);
    // A drag whose beginning was swallowed while swiping was off starts here, once swiping is on
    // again.
    if (!isDragged_) {
        BeginDrag(eventData);
    }
}

void PaginalScrollRect::OnEndDrag(Engine::PointerEventData& eventData) {
    if (!swipeEnabled_) {
        eventData.Use();
        return;
    }
    ScrollRect::OnEndDrag(eventData);
    const Vector3 position = ContentPosition();
    // Content dragged from x = -500 to x = -620 gives a distance of 120, which leads to the next
    // page.
    const float distance =
        Horizontal() ? beginDragPosition_.x - position.x : beginDragPosition_.y - position.y;
    isDragged_ = false;
    // A fast swipe is both short in time and long enough in distance; it turns one page from the
    // current index, however far the content has moved.
    if (fastSwipeEnabled_ && fastSwipeFactor_ < fastSwipeFactorLimit_ &&
        std::fabs(distance) > fastSwipeDistanceLimit_) {
        // A positive distance: the content moved toward negative x, the finger swiped left.
        if (distance > 0.0f) {
            ShowNextPage();
        } else if (currPageIndex_ > 0) {
            ShowPage(currPageIndex_ - 1, true);
        }
        return;
    }
    ShowPage(GetPageIndexByPosition(position), true);
}

void PaginalScrollRect::LateUpdate() {
    ScrollRect::LateUpdate();
    const float deltaTime = Engine::Time::DeltaTime();
    if (isDragged_) {
        if (fastSwipeEnabled_) {
            // Adds up the seconds the drag has lasted, for the time limit checked at its end.
            fastSwipeFactor_ += deltaTime;
        }
        return;
    }
    if (!isLerp_) {
        return;
    }
    Vector3 position = ContentPosition();
    // Covers a share of the remaining way each frame: at speed 10 and 0.02 s it is 0.2, so from 0
    // toward -1000 the content goes to -200, then -360. The clamp makes a long frame land on the
    // target instead of passing it.
    position += (lerpTargetPosition_ - position) * Base::Math::Clamp01(lerpSpeed_ * deltaTime);
    // Steps that shrink with the distance may never quite arrive, so the last bit is a snap.
    if (Vector3::Distance(position, lerpTargetPosition_) < kStopDistance) {
        // Cleared before the event, so that a listener which starts another eased move keeps it
        // running.
        isLerp_ = false;
        // An elastic spring-back that ran alongside the easing leaves a velocity behind.
        StopMovement();
        SetContentPosition(lerpTargetPosition_);
        onPageStoped.Raise(currPageIndex_);
        return;
    }
    SetContentPosition(position);
}

}  // namespace Ornavel::UI
