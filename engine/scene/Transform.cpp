/*
 * Composes local placements through the chain of parents and forwards hierarchy calls to the
 * owning GameObject. World reads climb to the root on each call, applying scale, then rotation
 * about z, then translation at each level. World writes run that chain backwards to find the local
 * value to store. Placement writes end in Touch, so a caller can compare stamps to notice a
 * change.
 */
#include "engine/scene/Transform.h"

#include <cmath>
#include <numbers>

#include "engine/scene/GameObject.h"

namespace Engine {

namespace {

// Counterclockwise for positive degrees with y up: (1, 0) turned by 90 becomes very nearly (0, 1).
// Zero returns the input exactly, without trigonometry.
Vector3 RotateZ(Vector3 v, float degrees) {
    if (degrees == 0.0f) {
        return v;
    }
    const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return {static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c), v.z};
}

// An axis scaled to zero cannot be inverted, so it yields 0 rather than infinity or NaN.
float SafeDivide(float value, float by) {
    return by != 0.0f ? value / by : 0.0f;
}

}  // namespace

Transform* Transform::GetParent() const {
    GameObject* object = GetGameObject();
    GameObject* parent = object != nullptr ? object->GetParent() : nullptr;
    return parent != nullptr ? parent->GetTransform() : nullptr;
}

// Takes the maximum because a moved parent moves this transform too: own stamp 4, parent 9 and
// root 7 give 9.
std::uint64_t Transform::ChainStamp() const {
    std::uint64_t stamp = placementStamp_;
    for (const Transform* parent = GetParent(); parent != nullptr; parent = parent->GetParent()) {
        stamp = parent->placementStamp_ > stamp ? parent->placementStamp_ : stamp;
    }
    return stamp;
}

// With scale 2, rotation 90 and position (5, 0), the point (1, 0) goes to (2, 0), (0, 2), then (5,
// 2) in the parent's space.
Vector3 Transform::TransformPoint(Vector3 localPoint) const {
    const Vector3 inParent =
        localPosition_ + RotateZ(Vector3::Scale(localScale_, localPoint), localRotation_);
    const Transform* parent = GetParent();
    return parent != nullptr ? parent->TransformPoint(inParent) : inParent;
}

// Undoes the outermost parent first, then this level in reverse order: (5, 2) in the example above
// goes back through (0, 2) and (2, 0) to (1, 0).
Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
    const Transform* parent = GetParent();
    const Vector3 inParent = parent != nullptr ? parent->InverseTransformPoint(worldPoint) : worldPoint;
    const Vector3 unrotated = RotateZ(inParent - localPosition_, -localRotation_);
    return {SafeDivide(unrotated.x, localScale_.x), SafeDivide(unrotated.y, localScale_.y),
            SafeDivide(unrotated.z, localScale_.z)};
}

Vector3 Transform::Position() const {
    const Transform* parent = GetParent();
    return parent != nullptr ? parent->TransformPoint(localPosition_) : localPosition_;
}

// Under a parent with a zero scale on some axis, the inverse gives 0 there, so Position may not
// return the requested point.
void Transform::SetPosition(Vector3 position) {
    const Transform* parent = GetParent();
    localPosition_ = parent != nullptr ? parent->InverseTransformPoint(position) : position;
    Touch();
}

// A plain sum that is not wrapped: 300 under 100 reads as 400.
float Transform::Rotation() const {
    const Transform* parent = GetParent();
    return parent != nullptr ? parent->Rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float degrees) {
    const Transform* parent = GetParent();
    // Under a parent at 30, asking for 90 stores 60.
    localRotation_ = parent != nullptr ? degrees - parent->Rotation() : degrees;
    Touch();
}

Vector3 Transform::LossyScale() const {
    const Transform* parent = GetParent();
    return parent != nullptr ? Vector3::Scale(parent->LossyScale(), localScale_) : localScale_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (GameObject* object = GetGameObject()) {
        object->SetParent(parent != nullptr ? parent->GetGameObject() : nullptr, worldPositionStays);
    }
}

int Transform::GetChildCount() const {
    return GetGameObject() != nullptr ? GetGameObject()->GetChildCount() : 0;
}

Transform* Transform::GetChild(int index) const {
    GameObject* child = GetGameObject() != nullptr ? GetGameObject()->GetChild(index) : nullptr;
    return child != nullptr ? child->GetTransform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    return GetGameObject() != nullptr ? GetGameObject()->GetSiblingIndex() : 0;
}

void Transform::SetSiblingIndex(int index) {
    if (GameObject* object = GetGameObject()) {
        object->SetSiblingIndex(index);
    }
}

void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void Transform::SetAsLastSibling() {
    if (GameObject* object = GetGameObject()) {
        object->SetAsLastSibling();
    }
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    return ancestor != nullptr && GetGameObject() != nullptr &&
           GetGameObject()->IsChildOf(ancestor->GetGameObject());
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = GetGameObject() != nullptr ? GetGameObject()->FindChild(path) : nullptr;
    return found != nullptr ? found->GetTransform() : nullptr;
}

// Takes a fresh stamp instead of the other's, so the copy counts as a new change.
void Transform::CopyPlacementFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    Touch();
}

}  // namespace Engine
