#pragma once
// The placement of a `GameObject`: local position, rotation about z (degrees) and scale, and the
// world placement composed through its parents. Every object has exactly one transform, created
// with it and destroyed with it; `AddComponent<T>` with a type derived from Transform (the UI's
// RectTransform) replaces it, keeping the local placement. The hierarchy itself (parent, ordered
// children, sibling index) lives in the GameObject; the calls here forward to it. Any phase may
// move or reparent objects; no world placement is cached, so a read always reflects the latest change.
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Transform : public Component {
public:
    Transform() = default;

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position) {
        localPosition_ = position;
        Touch();
    }
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) {
        localRotation_ = degrees;
        Touch();
    }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) {
        localScale_ = scale;
        Touch();
    }

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    float Rotation() const;
    void SetRotation(float degrees);
    // The product of the scales up to the root (exact without rotated non-uniform parents).
    Vector3 LossyScale() const;
    void Rotate(float degrees) {
        localRotation_ += degrees;
        Touch();
    }

    // Between this transform's local space and world space.
    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;

    Transform* GetParent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetChildCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;
    // A descendant by relative path ("Group/ShipsButton"), inactive ones included; null if none.
    Transform* Find(std::string_view path) const;

    // Whether this is the UI's RectTransform; lets UI code tell the two apart without a cast.
    bool IsRectTransform() const { return isRect_; }

    // The stamp of this transform's last placement change (0: none since it was made).
    std::uint64_t PlacementStamp() const { return placementStamp_; }
    // The largest placement stamp from this transform up to its root.
    std::uint64_t ChainStamp() const;
    // The latest stamp given to any transform: while it stays the same, nothing moved anywhere.
    static std::uint64_t PlacementClock() { return placementClock_; }

protected:
    explicit Transform(bool isRect) : isRect_(isRect) {}

    // Records a change of this transform's placement.
    void Touch() { placementStamp_ = ++placementClock_; }

    // Copies the local placement of the transform this one replaces; a derived transform that
    // keeps more state extends it.
    virtual void CopyPlacementFrom(const Transform& other);
    // Called right after the object moved to another parent, with the placement already kept as
    // asked (world placement, or the local placement untouched) and before any activation hook.
    // A derived transform whose layout depends on the parent (RectTransform) re-derives it here.
    virtual void OnParentChanged(bool /*worldPositionStays*/) {}
    // Called on the parent's transform after a child was added, removed or moved in sibling order.
    virtual void OnChildrenChanged() {}
    // Called after the object's own active flag changed and the activation hooks it caused ran.
    virtual void OnActiveSelfChanged() {}
    // Called after a component was added to or removed from the object.
    virtual void OnComponentsChanged() {}

private:
    friend class GameObject;

    static inline std::uint64_t placementClock_ = 0;

    bool isRect_ = false;
    std::uint64_t placementStamp_ = 0;

    Vector3 localPosition_;
    float localRotation_ = 0.0f;
    Vector3 localScale_ = Vector3::One();
};

}  // namespace Engine
