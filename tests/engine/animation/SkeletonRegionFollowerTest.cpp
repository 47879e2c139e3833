// An object that follows one region of a skeleton: offset, scaled and turned from its own place
// as the region is from its setup pose, and left where it was while the region is not posed.
#include "engine/animation/SkeletonRegionFollower.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonData.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/RectTransform.h"

namespace {

// The hand hangs 10 units right of the root on the arm bone. "reach" moves the arm 30 right and
// 5 up, doubles it and turns it a quarter; "hide" takes the hand's picture away.
const char* const kRig = R"({
  "skins": ["default"],
  "animations": [
    {"name": "reach", "duration": 1.0,
     "bones": {"arm": {"translate": [[0, 0, 0], [1, 30, 5]], "scale": [[0, 1, 1], [1, 2, 2]],
                       "rotate": [[0, 0], [1, 90]]}}},
    {"name": "hide", "duration": 1.0, "slots": {"hand": {"attachment": [[0, null]]}}}
  ],
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 10, "y": 0}],
  "slots": [{"name": "hand", "bone": "arm", "attachment": "hand", "color": "#ffffffff"}],
  "attachments": {"default": {"hand": {"hand": {"path": "Tests/Hand", "x": 0, "y": 0, "rotation": 0,
                                                "width": 20, "height": 10}}}}
})";

TEST(SkeletonRegionFollower, MovesScalesAndTurnsWithItsRegionAndStaysWhileItIsHidden) {
    Engine::HeadlessRunner runner{0.25f};
    Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("Puppet");
    auto* skeleton = root->AddComponent<Engine::SkeletonAnimation>();
    std::string error;
    auto data = Engine::SkeletonData::FromJson(nlohmann::json::parse(kRig), &error);
    ASSERT_TRUE(data) << error;
    skeleton->SetSkeletonData(std::make_shared<const Engine::SkeletonData>(std::move(*data)));
    Engine::GameObject* badge = Engine::GameObject::CreateWith<Engine::RectTransform>("Badge", root);
    badge->GetTransform()->SetLocalPosition({12.0f, 1.0f, 0.0f});
    auto* follower = badge->AddComponent<Engine::SkeletonRegionFollower>();
    follower->SetSkeleton(skeleton);
    follower->SetRegion("hand");
    const Engine::Transform* place = badge->GetTransform();

    runner.Step();
    EXPECT_EQ(place->LocalPosition(), Engine::Vector3(12.0f, 1.0f, 0.0f)) << "the setup pose moves nothing";
    EXPECT_EQ(place->LocalScale(), Engine::Vector3::One());

    skeleton->SetAnimation(0, "reach", false);
    runner.RunFrames(5);
    EXPECT_NEAR(place->LocalPosition().x, 42.0f, 1e-3f);
    EXPECT_NEAR(place->LocalPosition().y, 6.0f, 1e-3f);
    EXPECT_NEAR(place->LocalScale().x, 2.0f, 1e-3f);
    EXPECT_NEAR(place->LocalScale().y, 2.0f, 1e-3f);
    EXPECT_NEAR(place->LocalRotation(), 90.0f, 1e-3f);

    skeleton->SetAnimation(0, "hide", false);
    runner.RunFrames(2);
    EXPECT_NEAR(place->LocalPosition().x, 42.0f, 1e-3f) << "a hidden region leaves it where it was";
    EXPECT_NEAR(place->LocalScale().x, 2.0f, 1e-3f);

    follower->SetRegion("no such region");
    skeleton->SetAnimation(0, "reach", false);
    runner.RunFrames(1);
    EXPECT_NEAR(place->LocalPosition().x, 42.0f, 1e-3f);
}

}  // namespace
