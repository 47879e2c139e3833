#pragma once
// The transform of a UI object: a rectangle placed inside its parent's rectangle by two anchors
// (fractions of the parent's size), a pivot (the point of the rectangle that sits on the anchor
// reference point and about which it rotates and scales), an anchored position and a size delta
// (the size beyond what the anchors span). Created with its object by
// `GameObject::CreateWith<RectTransform>` or by `AddComponent<RectTransform>`, which replaces a
// plain transform and keeps its local position. Owned by its object like every transform.
//
// The anchored placement is the truth; the local position that the plain transform keeps is
// derived from it and written back whenever a setter here changes the rectangle (this object's
// and its descendants'). Code that moves the object through the plain transform (local or world
// position, a re-parent that keeps the world position) is honoured: the next read or change here
// takes the anchored position from the moved local position.
//
// Every change that can move a layout result marks layout dirty (LayoutRebuilder): a new size,
// anchors or pivot, a reparent, a child added, removed or reordered under a layout group, the
// active flag, and a position set on a child of a layout group (the group puts it back). The
// layout phase lays out only the marked subtrees, so a read after one frame sees final positions
// and a still canvas costs nothing. Setting a value it already has changes and marks nothing.
//
// A parent without a RectTransform counts as an empty rectangle at its origin, so on such a parent
// the size is the size delta and the local position is the anchored position.
#include <array>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/math/Rect.h"
#include "engine/scene/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/layout/LayoutInterfaces.h"

namespace Engine {

class GameObject;

// A component of a UI object that plays a layout role, its roles resolved once.
struct LayoutPart {
    Component* component = nullptr;
    // Null for a component that is not a behaviour (it always counts).
    const Behaviour* behaviour = nullptr;
    ILayoutElement* element = nullptr;
    ILayoutController* controller = nullptr;
    ILayoutIgnorer* ignorer = nullptr;
    bool selfController = false;
    bool group = false;

    // Only enabled behaviours on active objects take part.
    bool Counts() const {
        return !component->IsDestroyed() && (behaviour == nullptr || behaviour->IsActiveAndEnabled());
    }
};

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() : Transform(true) {}

    // The object's RectTransform, replacing a plain transform when it has none. Null for null.
    static RectTransform* Ensure(GameObject* object);
    // The object's RectTransform, or null when it has a plain transform (or for null).
    static RectTransform* Of(const GameObject* object);
    static RectTransform* Of(Transform* transform) {
        return transform != nullptr && transform->IsRectTransform() ? static_cast<RectTransform*>(transform)
                                                                    : nullptr;
    }

    Vector2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 value);
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 value);
    // Both anchors at once, so a change from one span to another never passes an inverted span.
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 value);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 value);
    // The lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 value);

    // The rectangle in this object's local space, its origin at the pivot.
    Rect GetRect() const;
    Vector2 Size() const;
    // World corners in the order lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> WorldCorners() const;
    // Whether a world point lies inside the rectangle (in this object's local plane).
    bool ContainsWorldPoint(Vector3 worldPoint) const;

    // Sets the size along one axis as the anchors stand (the size delta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent along that edge's axis, `inset` from it, with `size`.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The parent's RectTransform, or null on a root or under a plain transform.
    RectTransform* ParentRect() const;

    // Writes the derived local positions of this object and its whole subtree. The layout phase
    // calls it for every canvas; code that reads world positions through the plain transform
    // right after changing rectangles may call it too.
    void SyncSubtree();
    // Brings this object's and its ancestors' derived local positions up to date, so the plain
    // transform's world conversions are exact.
    void SyncPlacement() const { SyncAncestorsAndSelf(); }

    // The layout roles of the object's components, in component order; resolved again after the
    // object's components change. The reference is good until the next component change.
    const std::vector<LayoutPart>& LayoutParts() const;
    // Whether an enabled layout group on the object arranges its children.
    bool HasActiveLayoutGroup() const;

protected:
    void CopyPlacementFrom(const Transform& other) override;

private:
    friend class LayoutRebuilder;

    void OnParentChanged(bool worldPositionStays) override;
    void OnChildrenChanged() override;
    void OnActiveSelfChanged() override;
    void OnComponentsChanged() override { partsStale_ = true; }

    // The point in the parent's local space where the pivot sits when the anchored position is 0.
    Vector2 AnchorReference() const;
    // Brings the local position in line with the anchored placement (or the anchored position in
    // line with a local position that was moved from outside).
    void Sync() const;
    void SyncAncestorsAndSelf() const;
    // After a setter changed the rectangle: re-derives the local positions of the subtree and
    // marks layout dirty (all of it when the size, anchors or pivot changed, else only the
    // parent's group, which places this object).
    void Changed(bool resized);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    // Mutable because reads adopt a local position that was moved through the plain transform.
    mutable Vector2 anchoredPosition_;
    mutable Vector3 appliedLocal_;
    mutable bool adoptLocal_ = false;

    mutable std::vector<LayoutPart> parts_;
    mutable bool partsStale_ = true;
    // Set while this rectangle waits in the layout queue as the root of a dirty subtree.
    bool layoutQueued_ = false;
    // Set when this object or something below it in its dirty root must be laid out again, and
    // when everything below it must be (it was resized, activated or reparented).
    bool layoutDirty_ = false;
    bool layoutAll_ = false;
};

}  // namespace Engine
