#pragma once
// A scroll view: drags move the `content` rectangle inside the `viewport` (its own rectangle when
// none is set) along the enabled axes, so that the point pressed stays under the finger. When released it
// keeps moving with its velocity, slowed by the deceleration rate per second (inertia), and an elastic view
// springs back inside its bounds over about `elasticity` seconds; a clamped view never leaves them.
// Normalized positions run 0..1 (horizontally 0 is the left end, vertically 0 the bottom). `onValueChanged`
// reports the normalized position in the late update of every frame in which the content or the bounds moved.
// The motion uses unscaled time, so lists scroll while the game is paused.
//
// The drag handlers and the late step are virtual, so a paged view can take over the drags and
// snap after the base step; `SetContentAnchoredPosition` is the one place the content moves.
// A behaviour owned by its object; disabled, it takes no drags and stops moving.
#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/events/EventHandlers.h"

namespace Engine {

class RectTransform;

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Event<Vector2> onValueChanged;

    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content) {
        content_ = content;
        restingStamp_ = 0;
    }
    RectTransform* Viewport() const { return viewport_.Get(); }
    void SetViewport(RectTransform* viewport) {
        viewport_ = viewport;
        restingStamp_ = 0;
    }
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool value) {
        horizontal_ = value;
        restingStamp_ = 0;
    }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool value) {
        vertical_ = value;
        restingStamp_ = 0;
    }
    MovementType GetMovementType() const { return movementType_; }
    void SetMovementType(MovementType type) {
        movementType_ = type;
        restingStamp_ = 0;
    }
    float Elasticity() const { return elasticity_; }
    void SetElasticity(float seconds) { elasticity_ = seconds; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool value) {
        inertia_ = value;
        restingStamp_ = 0;
    }
    float DecelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate) { decelerationRate_ = rate; }

    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = Vector2::Zero(); }
    bool IsDragging() const { return dragging_; }

    Vector2 NormalizedPosition() const {
        return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    // The viewport's rectangle: the viewport when set, else this object's.
    RectTransform* ViewRect() const;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    virtual void SetContentAnchoredPosition(Vector2 position);

private:
    struct Bounds {
        Vector2 min;
        Vector2 max;
        Vector2 Size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };

    void UpdateBounds() const;
    Bounds ComputeContentBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    // The largest placement stamp of the content's and the view's chains of parents.
    std::uint64_t PlacementStamp() const;
    void SetNormalizedPosition(float value, int axis);
    void UpdatePrevData();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocalCursor_;
    Vector2 contentStartPosition_;
    mutable Bounds viewBounds_;
    mutable Bounds contentBounds_;
    Bounds prevViewBounds_;
    Bounds prevContentBounds_;
    Vector2 prevPosition_;
    bool hasPrevData_ = false;
    // The largest placement stamp of the content's and the view's chains when the late update
    // last found the view at rest (not dragged, no velocity, nothing out of bounds); 0 when it
    // was not. While it stays the same, nothing the late update measures has moved.
    std::uint64_t restingStamp_ = 0;
    // The transforms' clock when the view last found itself at rest: while no transform has
    // moved since, the chains are not walked either.
    std::uint64_t restingClock_ = 0;
};

}  // namespace Engine
