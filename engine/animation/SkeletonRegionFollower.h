#pragma once
// Moves an object with one region of a skeleton: a picture that is not part of the rig (a
// content bundle's icon shown in an animated bubble) pops, bobs and turns with it. The object is
// a child of the skeleton's object, whose units are the skeleton's. After every frame's updates
// it stands where the region's centre is posed, offset from its own place as the region's centre
// is from its setup pose, scaled and turned as the region is from that pose. While the region is
// not posed (hidden, unknown, or no skeleton data) the object stays where it was last placed.
#include <string>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {

class SkeletonAnimation;

class SkeletonRegionFollower : public Behaviour {
public:
    SkeletonAnimation* Skeleton() const { return skeleton_.Get(); }
    void SetSkeleton(SkeletonAnimation* skeleton) { skeleton_ = skeleton; }
    // The region's attachment name in the rig.
    const std::string& Region() const { return region_; }
    void SetRegion(std::string region) { region_ = std::move(region); }

    // Places the object from the skeleton's current pose now.
    void Follow();

protected:
    void Awake() override;

private:
    void LateUpdate() override;

    Ref<SkeletonAnimation> skeleton_;
    std::string region_;
    Vector3 restPosition_;
    Vector3 restScale_ = Vector3::One();
    float restRotation_ = 0.0f;
};

}  // namespace Engine
