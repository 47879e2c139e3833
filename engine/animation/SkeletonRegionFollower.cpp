/*
 * Carries a region's change from its setup pose over to the object's own transform. Awake records
 * the local transform as the rest placement, and each LateUpdate poses the rig twice, once as
 * animated and once at setup, and applies the difference to that rest. Because the result is
 * computed from the rest and not from the last placement, nothing accumulates between frames.
 */
#include "engine/animation/SkeletonRegionFollower.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonRig.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

// A posed region's centre, the lengths of its width and height edges and the turn of its width
// edge in degrees (corners: lower left, upper left, upper right, lower right).
struct Placement {
    Vector2 centre;
    float width = 0.0f;
    float height = 0.0f;
    float degrees = 0.0f;
};

// The first region with the name wins, in the order the rig poses its slots.
std::optional<Placement> Find(const std::vector<PosedRegion>& regions, const std::string& name) {
    for (const PosedRegion& region : regions) {
        if (region.name != name) {
            continue;
        }
        const auto& c = region.corners;
        const Vector2 across{c[3].x - c[0].x, c[3].y - c[0].y};
        const Vector2 up{c[1].x - c[0].x, c[1].y - c[0].y};
        Placement placement;
        placement.centre = {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
        placement.width = std::hypot(across.x, across.y);
        placement.height = std::hypot(up.x, up.y);
        placement.degrees = std::atan2(across.y, across.x) * 180.0f / std::numbers::pi_v<float>;
        return placement;
    }
    return std::nullopt;
}

}  // namespace

void SkeletonRegionFollower::Awake() {
    const Transform* transform = GetTransform();
    restPosition_ = transform->LocalPosition();
    restScale_ = transform->LocalScale();
    restRotation_ = transform->LocalRotation();
}

void SkeletonRegionFollower::LateUpdate() {
    Follow();
}

// Needs Awake to have run: before it, the rest placement is the origin with unit scale and no
// turn.
void SkeletonRegionFollower::Follow() {
    const SkeletonAnimation* skeleton = skeleton_.Get();
    if (skeleton == nullptr || skeleton->GetSkeletonData() == nullptr) {
        return;
    }
    const std::optional<Placement> posed = Find(skeleton->CurrentPose(), region_);
    // An empty animation name matches no clip, so Pose returns the setup pose in the current skin.
    const std::optional<Placement> setup = Find(skeleton->GetSkeletonData()->rig.Pose(skeleton->Skin(), {}, 0.0f), region_);
    // A region that the setup pose does not show gives nothing to compare with, so it never moves
    // the object even while it is posed.
    if (!posed || !setup) {
        return;
    }
    Transform* transform = GetTransform();
    transform->SetLocalPosition({restPosition_.x + posed->centre.x - setup->centre.x,
                                 restPosition_.y + posed->centre.y - setup->centre.y, restPosition_.z});
    // A region 100 wide at setup and posed 50 wide gives 0.5, which halves the rest scale. A setup
    // size of 0 would divide by zero, so that axis keeps its rest scale.
    const float sx = setup->width > 0.0f ? posed->width / setup->width : 1.0f;
    const float sy = setup->height > 0.0f ? posed->height / setup->height : 1.0f;
    transform->SetLocalScale({restScale_.x * sx, restScale_.y * sy, restScale_.z});
    transform->SetLocalRotation(restRotation_ + posed->degrees - setup->degrees);
}

}  // namespace Engine
