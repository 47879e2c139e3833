/*
 * Resolves the anchored placement against the parent's rectangle and keeps the plain transform's
 * local position in step with it. A setter first syncs, then compares, stores and calls Changed,
 * which re-derives the subtree and marks layout. Sizes are not cached but computed up the chain of
 * parents on each read. Positions are cached in the local position, so reads that need exact ones
 * sync the ancestors first.
 */
#include "engine/ui/canvas/RectTransform.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace Engine {

namespace {

float AxisValue(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

void SetComponent(Vector2& v, int axis, float value) {
    if (axis == 0) {
        v.x = value;
    } else {
        v.y = value;
    }
}

}  // namespace

RectTransform* RectTransform::Ensure(GameObject* object) {
    if (object == nullptr) {
        return nullptr;
    }
    if (RectTransform* existing = Of(object)) {
        return existing;
    }
    return object->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Of(const GameObject* object) {
    return object != nullptr ? Of(object->GetTransform()) : nullptr;
}

void RectTransform::SetAnchorMin(Vector2 value) {
    SetAnchors(value, anchorMax_);
}

void RectTransform::SetAnchorMax(Vector2 value) {
    SetAnchors(anchorMin_, value);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // A move made from outside must become an anchored position while the old anchors still stand;
    // measured against the new ones it would give another value.
    Sync();
    if (min == anchorMin_ && max == anchorMax_) {
        return;
    }
    anchorMin_ = min;
    anchorMax_ = max;
    Changed(true);
}

void RectTransform::SetPivot(Vector2 value) {
    Sync();
    if (value == pivot_) {
        return;
    }
    // The anchored position stays, so the rectangle shifts: with point anchors and width 100, a
    // pivot going from 0.5 to 0 moves it 50 to the right.
    pivot_ = value;
    Changed(true);
}

Vector2 RectTransform::AnchoredPosition() const {
    SyncAncestorsAndSelf();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    // Without this, a pending outside move would be adopted by the Sync inside Changed and
    // overwrite the value set here.
    Sync();
    if (value == anchoredPosition_) {
        return;
    }
    anchoredPosition_ = value;
    Changed(false);
}

void RectTransform::SetSizeDelta(Vector2 value) {
    Sync();
    if (value == sizeDelta_) {
        return;
    }
    sizeDelta_ = value;
    Changed(true);
}

Vector2 RectTransform::OffsetMin() const {
    const Vector2 anchored = AnchoredPosition();
    // Anchored x 10, size delta 100 and pivot 0.5 give -40 here and 60 in OffsetMax.
    return {anchored.x - sizeDelta_.x * pivot_.x, anchored.y - sizeDelta_.y * pivot_.y};
}

void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 offset = value - OffsetMin();
    if (offset == Vector2::Zero()) {
        return;
    }
    // The size gives up what the corner moves, and the pivot follows by its share, so the opposite
    // corner stays. Continuing that example, moving the corner from -40 to -20 makes the size
    // delta 80 and the anchored x 20, and OffsetMax is still 60.
    sizeDelta_ -= offset;
    anchoredPosition_ += Vector2{offset.x * (1.0f - pivot_.x), offset.y * (1.0f - pivot_.y)};
    Changed(true);
}

Vector2 RectTransform::OffsetMax() const {
    const Vector2 anchored = AnchoredPosition();
    return {anchored.x + sizeDelta_.x * (1.0f - pivot_.x), anchored.y + sizeDelta_.y * (1.0f - pivot_.y)};
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 offset = value - OffsetMax();
    if (offset == Vector2::Zero()) {
        return;
    }
    // The mirror case: the size grows by the offset and OffsetMin stays.
    sizeDelta_ += offset;
    anchoredPosition_ += Vector2{offset.x * pivot_.x, offset.y * pivot_.y};
    Changed(true);
}

RectTransform* RectTransform::ParentRect() const {
    return Of(GetParent());
}

Vector2 RectTransform::Size() const {
    const RectTransform* parent = ParentRect();
    const Vector2 parentSize = parent != nullptr ? parent->Size() : Vector2::Zero();
    // Under a parent 800 wide, anchors 0 and 1 with a size delta of -40 give 760.
    return {parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectTransform::GetRect() const {
    const Vector2 size = Size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (parent == nullptr) {
        return Vector2::Zero();
    }
    const Rect parentRect = parent->GetRect();
    // The pivot picks a point between the anchors. For a parent 800 wide with pivot 0.5, anchors
    // 0.25 and 0.75 and own pivot 0, the reference x is -400 + 800 * 0.25 = -200.
    const Vector2 anchorAtPivot{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                                anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {parentRect.x + parentRect.width * anchorAtPivot.x,
            parentRect.y + parentRect.height * anchorAtPivot.y};
}

void RectTransform::Sync() const {
    const Vector2 reference = AnchorReference();
    const Vector3 local = LocalPosition();
    // A local position other than the one last written here was moved from outside and wins. If it
    // is unchanged, the anchored position wins, which is how a resized parent carries its children
    // along.
    if (adoptLocal_ || local != appliedLocal_) {
        anchoredPosition_ = local.XY() - reference;
        adoptLocal_ = false;
    }
    const Vector3 wanted{reference.x + anchoredPosition_.x, reference.y + anchoredPosition_.y, local.z};
    if (wanted != local) {
        // Reads sync too; the local position is a cache of the anchored placement, not state of
        // its own, so writing it from a const read keeps the object's observable value.
        const_cast<RectTransform*>(this)->SetLocalPosition(wanted);
    }
    // Remembered so that the next Sync does not take this write for an outside move.
    appliedLocal_ = wanted;
}

void RectTransform::SyncAncestorsAndSelf() const {
    if (const RectTransform* parent = ParentRect()) {
        // World conversions pass through every ancestor's local position, so syncing this object
        // alone could leave them stale.
        parent->SyncAncestorsAndSelf();
    }
    Sync();
}

void RectTransform::Changed(bool resized) {
    Touch();
    SyncSubtree();
    if (resized) {
        LayoutRebuilder::MarkSubtreeForRebuild(this);
    } else {
        LayoutRebuilder::MarkPlacementForRebuild(this);
    }
}

void RectTransform::SyncSubtree() {
    Sync();
    GameObject* object = GetGameObject();
    if (object == nullptr) {
        return;
    }
    for (int i = 0; i < object->GetChildCount(); ++i) {
        // Descent stops at a child with a plain transform: rectangles under it have no parent
        // rectangle, so nothing up here affects their placement.
        if (RectTransform* child = Of(object->GetChild(i))) {
            child->SyncSubtree();
        }
    }
}

// The casts run once after a component change, not on each query; the list is refilled in place.
const std::vector<LayoutPart>& RectTransform::LayoutParts() const {
    if (!partsStale_) {
        return parts_;
    }
    partsStale_ = false;
    parts_.clear();
    const GameObject* object = GetGameObject();
    if (object == nullptr) {
        return parts_;
    }
    for (int i = 0; i < object->GetComponentCount(); ++i) {
        Component* component = object->GetComponentAt(i);
        LayoutPart part;
        part.component = component;
        part.behaviour = dynamic_cast<const Behaviour*>(component);
        part.element = dynamic_cast<ILayoutElement*>(component);
        part.controller = dynamic_cast<ILayoutController*>(component);
        part.ignorer = dynamic_cast<ILayoutIgnorer*>(component);
        part.selfController = dynamic_cast<ILayoutSelfController*>(component) != nullptr;
        part.group = dynamic_cast<ILayoutGroup*>(component) != nullptr;
        if (part.element != nullptr || part.controller != nullptr || part.ignorer != nullptr) {
            parts_.push_back(part);
        }
    }
    return parts_;
}

bool RectTransform::HasActiveLayoutGroup() const {
    for (const LayoutPart& part : LayoutParts()) {
        // Counts is asked each time because enabling or disabling a behaviour does not by itself
        // refill the list.
        if (part.group && part.Counts()) {
            return true;
        }
    }
    return false;
}

void RectTransform::OnParentChanged(bool /*worldPositionStays*/) {
    LayoutRebuilder::MarkSubtreeForRebuild(this);
}

void RectTransform::OnChildrenChanged() {
    if (HasActiveLayoutGroup()) {
        LayoutRebuilder::MarkLayoutForRebuild(this);
    }
}

void RectTransform::OnActiveSelfChanged() {
    LayoutRebuilder::MarkSubtreeForRebuild(this);
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    SyncAncestorsAndSelf();
    const Rect rect = GetRect();
    return {
        TransformPoint({rect.XMin(), rect.YMin(), 0.0f}), TransformPoint({rect.XMin(), rect.YMax(), 0.0f}),
        TransformPoint({rect.XMax(), rect.YMax(), 0.0f}), TransformPoint({rect.XMax(), rect.YMin(), 0.0f})};
}

bool RectTransform::ContainsWorldPoint(Vector3 worldPoint) const {
    SyncAncestorsAndSelf();
    // Testing in local space keeps the check right for a rotated or scaled rectangle; the local z
    // is ignored.
    const Vector3 local = InverseTransformPoint(worldPoint);
    const Rect rect = GetRect();
    // Inclusive on every edge: a tap exactly on a button's border still hits it.
    return local.x >= rect.XMin() && local.x <= rect.XMax() && local.y >= rect.YMin() &&
           local.y <= rect.YMax();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int a = static_cast<int>(axis);
    const RectTransform* parent = ParentRect();
    const float parentSize = parent != nullptr ? AxisValue(parent->Size(), a) : 0.0f;
    Vector2 delta = sizeDelta_;
    // For size 300 in a parent 800 wide with anchors 0.25 and 0.75, the delta is 300 - 400 = -100.
    SetComponent(delta, a, size - parentSize * (AxisValue(anchorMax_, a) - AxisValue(anchorMin_, a)));
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Sync();
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    const float pivot = AxisValue(pivot_, axis);
    // The position is that of the pivot, measured from the edge. Inset 10, size 100 and pivot 0.5
    // give 60 from the left edge and -60 from the right.
    const float position = end ? -inset - size * (1.0f - pivot) : inset + size * pivot;
    // Kept apart from a mere move, so that shifting a child along the edge does not mark its whole
    // subtree.
    const bool resized = AxisValue(anchorMin_, axis) != anchor || AxisValue(anchorMax_, axis) != anchor ||
                         AxisValue(sizeDelta_, axis) != size;
    if (!resized && AxisValue(anchoredPosition_, axis) == position) {
        return;
    }
    SetComponent(anchorMin_, axis, anchor);
    SetComponent(anchorMax_, axis, anchor);
    SetComponent(sizeDelta_, axis, size);
    SetComponent(anchoredPosition_, axis, position);
    Changed(resized);
}

void RectTransform::CopyPlacementFrom(const Transform& other) {
    Transform::CopyPlacementFrom(other);
    if (const auto* rect = dynamic_cast<const RectTransform*>(&other)) {
        anchorMin_ = rect->anchorMin_;
        anchorMax_ = rect->anchorMax_;
        pivot_ = rect->pivot_;
        sizeDelta_ = rect->sizeDelta_;
        anchoredPosition_ = rect->anchoredPosition_;
        // Copied along with the position, so the copy does not see its own local position as
        // moved, while a pending outside move is still recognised.
        appliedLocal_ = rect->appliedLocal_;
        adoptLocal_ = rect->adoptLocal_;
    } else {
        // A plain transform has no anchored position, so the next Sync derives one. The flag is
        // needed because a local position equal to appliedLocal_, such as zero on a new object,
        // would not look moved.
        adoptLocal_ = true;
    }
}

}  // namespace Engine
