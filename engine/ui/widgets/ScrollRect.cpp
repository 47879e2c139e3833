/*
 * Turns drags and leftover velocity into anchored positions for the content. UpdateBounds caches
 * the view's and the content's boxes in the view's local space, CalculateOffset tells from those
 * boxes how far a proposed move must be corrected, and SetContentAnchoredPosition applies a
 * position and measures again. The drag handlers place the content directly, while LateUpdate runs
 * spring, inertia and clamping, derives the velocity from a drag, and raises the change event by
 * comparing with the last snapshot. CalculateOffset does not measure for itself, so UpdateBounds
 * has to run before it.
 */
#include "engine/ui/widgets/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/RectTransformUtility.h"

namespace Engine {

namespace {

// Lets the per-axis loops read and write a component by index: 0 is x, and any other value is y.
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far content dragged past its bounds shows: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // Written as a negated comparison so that a NaN size also ends here, before the division
    // below.
    if (!(viewSize > 0.0f)) {
        return 0.0f;
    }
    // The result grows with the pull but stays below viewSize. For a pull of 100 in a view of 200:
    // 100 * 0.55 / 200 = 0.275, 1 - 1 / 1.275 = 0.216, times 200 gives about 43 units shown.
    const float magnitude = (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize;
    return overStretching < 0.0f ? -magnitude : magnitude;
}

// A critically damped spring toward the target (the usual game-engine smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The floor keeps the next line from dividing by zero when the elasticity is set to 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step passed the target from either side. The result is then put exactly on the
    // target, and the velocity comes out as zero. The division needs a non-zero deltaTime, which
    // LateUpdate checks before calling.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = (output - target) / deltaTime;
    }
    return output;
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* viewport = viewport_.Get()) {
        return viewport;
    }
    // Null when the object's own transform is not a RectTransform, which is why the measuring
    // methods check the result.
    return dynamic_cast<RectTransform*>(GetTransform());
}

ScrollRect::Bounds ScrollRect::ComputeContentBounds() const {
    const RectTransform* content = content_.Get();
    const RectTransform* view = ViewRect();
    if (content == nullptr || view == nullptr) {
        return {};
    }
    const auto corners = content->WorldCorners();
    // Starts inside out, so the first corner replaces both limits.
    Bounds bounds{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
                  {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    for (const Vector3& corner : corners) {
        // Going through world space takes in whatever scale or rotation lies between content and
        // view; the result is the upright box around the four corners in view space.
        const Vector2 local = view->InverseTransformPoint(corner).XY();
        bounds.min = {std::min(bounds.min.x, local.x), std::min(bounds.min.y, local.y)};
        bounds.max = {std::max(bounds.max.x, local.x), std::max(bounds.max.y, local.y)};
    }
    return bounds;
}

// Const because the position getters call it; it writes only the mutable boxes. Without a view the
// old boxes are kept, and without content the content box is reset.
void ScrollRect::UpdateBounds() const {
    const RectTransform* view = ViewRect();
    if (view == nullptr) {
        return;
    }
    view->SyncPlacement();
    const Rect rect = view->GetRect();
    viewBounds_ = {{rect.XMin(), rect.YMin()}, {rect.XMax(), rect.YMax()}};
    if (content_.Get() == nullptr) {
        contentBounds_ = {};
        return;
    }
    Bounds bounds = ComputeContentBounds();
    // Content smaller than the view behaves as if it filled the view, placed by its pivot.
    const Vector2 pivot = content_->Pivot();
    Vector2 size = bounds.Size();
    Vector2 centre = (bounds.min + bounds.max) * 0.5f;
    const Vector2 excess = viewBounds_.Size() - size;
    for (int axis = 0; axis < 2; ++axis) {
        if (At(excess, axis) > 0.0f) {
            // Keeps the pivot point in place while the box grows. With a view of -300..0, content
            // of -100..0 and pivot 1, the excess is 200, the centre moves from -50 to -150, and
            // the box becomes -300..0 with its top edge still at 0.
            At(centre, axis) -= At(excess, axis) * (At(pivot, axis) - 0.5f);
            At(size, axis) = At(viewBounds_.Size(), axis);
        }
    }
    contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the correction to add after moving the content by delta so that it covers the view
// again; it is zero on a disabled axis or when no gap opens. With a view of 0..100, content of
// 0..300 and a delta of 20, the left edge lands at 20 and the correction is -20.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted) {
        return offset;
    }
    Vector2 min = contentBounds_.min;
    Vector2 max = contentBounds_.max;
    if (horizontal_) {
        min.x += delta.x;
        max.x += delta.x;
        const float maxOffset = viewBounds_.max.x - max.x;
        const float minOffset = viewBounds_.min.x - min.x;
        // The tolerance keeps rounding noise from counting as a gap, which would prevent the view
        // from coming to rest.
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (vertical_) {
        min.y += delta.y;
        max.y += delta.y;
        const float maxOffset = viewBounds_.max.y - max.y;
        const float minOffset = viewBounds_.min.y - min.y;
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = content_.Get();
    if (content == nullptr) {
        return;
    }
    const Vector2 current = content->AnchoredPosition();
    // A disabled axis keeps its present coordinate whatever the caller worked out for it.
    if (!horizontal_) {
        position.x = current.x;
    }
    if (!vertical_) {
        position.y = current.y;
    }
    if (position != current) {
        content->SetAnchoredPosition(position);
        // Measured again at once, so the cached boxes match the new position for the code that
        // runs next.
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*eventData*/) {
    // Content still gliding is stopped here; OnBeginDrag leaves the velocity alone.
    velocity_ = Vector2::Zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || content_.Get() == nullptr) {
        return;
    }
    UpdateBounds();
    // From the press, not from where the drag threshold was passed: the point the finger put down
    // stays under the finger.
    pointerStartLocalCursor_ =
        RectTransformUtility::ScreenPointToLocalPoint(ViewRect(), eventData.pressPosition);
    // Paired with the cursor start above: OnDrag computes each position from these two, not from
    // the previous event, so rounding errors do not add up over a long drag.
    contentStartPosition_ = content_->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    // A drag that OnBeginDrag refused, or that OnDisable ended, is ignored until another one
    // begins.
    if (!dragging_ || !IsActiveAndEnabled() || content_.Get() == nullptr) {
        return;
    }
    const Vector2 cursor = RectTransformUtility::ScreenPointToLocalPoint(ViewRect(), eventData.position);
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (cursor - pointerStartLocalCursor_);
    // The boxes describe the content where it is now, so the move is given relative to its present
    // position, not to the start of the drag.
    const Vector2 offset = CalculateOffset(position - content_->AnchoredPosition());
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            if (At(offset, axis) != 0.0f) {
                // Adding the offset has already put the content back at the edge; this lets part
                // of the pull show again. In a view 200 wide pulled 100 too far right, the offset
                // is -100 and the content ends about 43 past the edge.
                At(position, axis) -= RubberDelta(At(offset, axis), At(viewBounds_.Size(), axis));
            }
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& /*eventData*/) {
    // The velocity gathered during the drag is kept, and LateUpdate carries on from it.
    dragging_ = false;
}

void ScrollRect::OnEnable() {
    // Without a snapshot the next late update records a new starting point and raises no event for
    // changes made while disabled.
    hasPrevData_ = false;
    restingStamp_ = 0;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vector2::Zero();
}

std::uint64_t ScrollRect::PlacementStamp() const {
    const RectTransform* content = content_.Get();
    const RectTransform* view = ViewRect();
    const std::uint64_t contentStamp = content != nullptr ? content->ChainStamp() : 0;
    const std::uint64_t viewStamp = view != nullptr ? view->ChainStamp() : 0;
    return std::max(contentStamp, viewStamp);
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.Get();
    if (content == nullptr) {
        return;
    }
    // A view at rest whose content and viewport have not moved (nor anything above them) has
    // nothing to measure: its bounds, its offset and its position are what they were.
    if (restingStamp_ != 0 && hasPrevData_ && !dragging_ && velocity_ == Vector2::Zero()) {
        // Nothing moved anywhere since the last look: not even the chains need walking.
        if (Transform::PlacementClock() == restingClock_) {
            return;
        }
        if (PlacementStamp() == restingStamp_) {
            // The movement was elsewhere. Taking the new clock lets the next frame leave by the
            // cheaper test above.
            restingClock_ = Transform::PlacementClock();
            return;
        }
    }
    restingStamp_ = 0;
    UpdateBounds();
    const float deltaTime = Time::UnscaledDeltaTime();
    const Vector2 offset = CalculateOffset(Vector2::Zero());
    // At rest nothing below moves the content, so the bounds just measured stay true; the stamp
    // is taken now, so that whatever moves from here on (a listener of the change event) makes
    // the next frame measure again.
    const bool resting = !dragging_ && offset == Vector2::Zero() && velocity_ == Vector2::Zero();
    const std::uint64_t stamp = resting ? PlacementStamp() : 0;
    const std::uint64_t clock = Transform::PlacementClock();
    // A step of zero skips all motion, which also protects the divisions by deltaTime; the change
    // check further down still runs.
    if (deltaTime > 0.0f) {
        if (!dragging_ && (offset != Vector2::Zero() || velocity_ != Vector2::Zero())) {
            Vector2 position = content->AnchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                // Out of bounds the spring takes over from inertia, and it works even with inertia
                // turned off.
                if (movementType_ == MovementType::Elastic && At(offset, axis) != 0.0f) {
                    float speed = At(velocity_, axis);
                    const float from = At(content->AnchoredPosition(), axis);
                    At(position, axis) =
                        SmoothDamp(from, from + At(offset, axis), speed, elasticity_, deltaTime);
                    At(velocity_, axis) = std::fabs(speed) < 1.0f ? 0.0f : speed;
                } else if (inertia_) {
                    // The rate is the share of velocity left after one second, so the slowdown
                    // does not depend on the frame rate. At 0.135, a speed of 1000 falls to 135
                    // after one second, whether in one step or in many.
                    At(velocity_, axis) *= std::pow(decelerationRate_, deltaTime);
                    // Decay alone approaches zero slowly; the cut-off gives the exact zero that
                    // the resting test needs.
                    if (std::fabs(At(velocity_, axis)) < 1.0f) {
                        At(velocity_, axis) = 0.0f;
                    }
                    At(position, axis) += At(velocity_, axis) * deltaTime;
                } else {
                    At(velocity_, axis) = 0.0f;
                }
            }
            if (movementType_ == MovementType::Clamped) {
                // The content has not been moved yet in this block, so the boxes still fit its
                // present position and the proposed step can be corrected before it is applied.
                position += CalculateOffset(position - content->AnchoredPosition());
            }
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia_) {
            const Vector2 newVelocity = (content->AnchoredPosition() - prevPosition_) / deltaTime;
            // Blends toward the speed since the last snapshot, so one jerky frame does not decide
            // the glide. A frame of 0.02 seconds takes 0.2 of the new speed, and holding the
            // finger still lets the velocity fade.
            velocity_ = Vector2::Lerp(velocity_, newVelocity, deltaTime * 10.0f);
        }
    }
    if (!hasPrevData_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
        content->AnchoredPosition() != prevPosition_) {
        const bool announce = hasPrevData_;
        // Recorded before the event is raised, so content moved by a listener differs from the
        // snapshot and is reported in the next frame.
        UpdatePrevData();
        // The first frame only takes the starting point; there is no change to report yet.
        if (announce) {
            onValueChanged.Raise(NormalizedPosition());
            if (IsDestroyed()) {
                return;
            }
        }
    }
    // A listener may have set a velocity or started a drag; then the next frame measures again.
    restingStamp_ = !dragging_ && velocity_ == Vector2::Zero() ? stamp : 0;
    restingClock_ = clock;
}

void ScrollRect::UpdatePrevData() {
    prevPosition_ = content_.Get() != nullptr ? content_->AnchoredPosition() : Vector2::Zero();
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrevData_ = true;
}

float ScrollRect::HorizontalNormalizedPosition() const {
    UpdateBounds();
    const float hidden = contentBounds_.Size().x - viewBounds_.Size().x;
    // With nothing hidden there is no range to divide by, so the answer is one end or the other.
    if (hidden <= 0.0001f) {
        return viewBounds_.min.x > contentBounds_.min.x ? 1.0f : 0.0f;
    }
    // With a view of 0..100 and content of -50..250, 200 units are hidden and 50 of them lie to
    // the left, which gives 0.25.
    return (viewBounds_.min.x - contentBounds_.min.x) / hidden;
}

float ScrollRect::VerticalNormalizedPosition() const {
    UpdateBounds();
    const float hidden = contentBounds_.Size().y - viewBounds_.Size().y;
    if (hidden <= 0.0001f) {
        return viewBounds_.min.y > contentBounds_.min.y ? 1.0f : 0.0f;
    }
    return (viewBounds_.min.y - contentBounds_.min.y) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedPosition(position.x, 0);
    SetNormalizedPosition(position.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = content_.Get();
    if (content == nullptr) {
        return;
    }
    UpdateBounds();
    const float hidden = At(contentBounds_.Size(), axis) - At(viewBounds_.Size(), axis);
    // The inverse of the getters: with the view starting at 0 and 200 units hidden, a value of
    // 0.25 wants the content to start at -50. The value is not limited to 0..1, so others place
    // the content past its ends.
    const float wantedMin = At(viewBounds_.min, axis) - value * hidden;
    const float shift = wantedMin - At(contentBounds_.min, axis);
    if (std::fabs(shift) > 0.01f) {
        Vector2 anchored = content->AnchoredPosition();
        At(anchored, axis) += shift;
        // Goes straight to the transform, so an axis closed to dragging can still be positioned
        // from code.
        content->SetAnchoredPosition(anchored);
        At(velocity_, axis) = 0.0f;
        UpdateBounds();
    }
}

}  // namespace Engine
