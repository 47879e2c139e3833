/*
 * Keeps three precomputed touch boxes for a cell and tests points against the chosen one. Init
 * must run first, since it computes the sizes that SetColaderSize picks from and OverlapPoint
 * reads.
 */
#include "game/board/Cell.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Ornavel::Game {

void Cell::Init(Pos2 pos, float width, float height, float offset) {
    GetGameObject()->SetTag(TAG);
    layer_ = LAYER;
    pos_ = pos;
    normalSize_ = {width, height};
    // The offset changes the full width, not each side: width 100 and offset 10 give 90 for small
    // and 110 for big.
    smallSize_ = {width - offset, height - offset};
    bigSize_ = {width + offset, height + offset};
    SetColaderSize(ColliderSizeType::Normal);
}

void Cell::SetColaderSize(ColliderSizeType type) {
    sizeType_ = type;
    switch (type) {
        case ColliderSizeType::Small:
            colliderSize_ = smallSize_;
            break;
        case ColliderSizeType::Big:
            colliderSize_ = bigSize_;
            break;
        case ColliderSizeType::Normal:
        default:
            // An unknown type is stored as Normal, so SizeType agrees with the box in use.
            sizeType_ = ColliderSizeType::Normal;
            colliderSize_ = normalSize_;
            break;
    }
}

bool Cell::OverlapPoint(Engine::Vector3 worldPoint) const {
    const Engine::GameObject* object = GetGameObject();
    if (object == nullptr || !object->IsActiveInHierarchy())
        return false;
    // In local space the box follows the cell's position, rotation and scale; z is ignored.
    const Engine::Vector3 local = GetTransform()->InverseTransformPoint(worldPoint);
    return std::fabs(local.x) <= colliderSize_.x * 0.5f && std::fabs(local.y) <= colliderSize_.y * 0.5f;
}

std::string Cell::ToString() const {
    return "[Cell] Pos: " + pos_.ToString();
}

}  // namespace Ornavel::Game
