/*
 * Tests two Chip types that change over time: ScatterChip, which steps through a list of pictures
 * while enabled, and SpineChip, which drives a skeleton animation and goes back to the pool only
 * when its delete animation has ended. The fixture registers a template for each and steps one
 * frame; tests spawn from these, advance the runner by counted frames, then compare sprites, track
 * entries and pool state. The counts rest on the 0.125 s step, so a new step, speed or animation
 * length means recounting them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonData.h"
#include "engine/animation/TrackEntry.h"
#include "engine/ui/canvas/RectTransform.h"
#include "game/board/ScatterChip.h"
#include "game/board/SpineChip.h"
#include "game/board/SpriteRenderer.h"
#include "support/LogCapture.h"

namespace {

using Engine::GameObject;
using Engine::Sprite;
using Engine::Vector3;
using Ornavel::Core::ObjectPool;
using Ornavel::Game::Chip;
using Ornavel::Game::E_ChipStatus;
using Ornavel::Game::E_ChipType;
using Ornavel::Game::ScatterChip;
using Ornavel::Game::SpineChip;
using Ornavel::Game::SpriteRenderer;

using SpritePtr = std::shared_ptr<const Sprite>;

// Each call makes a separate object, and the tests compare pointers, so two sprites do not count
// as equal by name.
SpritePtr MakeSprite(const std::string& name) {
    return std::make_shared<Sprite>(name, "Chips/" + name, 130, 130);
}

// At 0.125 s a frame, idle lasts 8 frames and delete lasts 4.
const char* const kSkeleton = R"({
  "name": "Chip_13",
  "skins": ["default"],
  "animations": [
    {"name": "idle", "duration": 1.0},
    {"name": "delete", "duration": 0.5}
  ]
})";

// Frames of 0.125 s, exact in binary; one has run, so a chip spawned between frames reads a real
// frame time.
class ChipVariantsTest : public ::testing::Test {
protected:
    Engine::HeadlessRunner runner{0.125f};
    GameObject* container = GameObject::Create("Chips");
    SpritePtr normalSprite = MakeSprite("Chip_8");
    std::vector<SpritePtr> kinds = {MakeSprite("Chip_0"), MakeSprite("Chip_1"), MakeSprite("Chip_2")};
    std::shared_ptr<const Engine::SkeletonData> skeletonData;
    std::string deleteAnimation = "delete";

    void SetUp() override {
        std::string error;
        auto data = Engine::SkeletonData::FromJson(nlohmann::json::parse(kSkeleton), &error);
        // A failed assertion here also keeps the test body from running, so no test goes on with
        // null skeleton data.
        ASSERT_TRUE(data) << error;
        skeletonData = std::make_shared<const Engine::SkeletonData>(std::move(*data));
        Engine::Resources::RegisterTemplate("Test/ChipDelete",
                                            [] { return GameObject::Create("ChipDelete"); });
        // The builders read kinds, skeletonData and deleteAnimation from the fixture when they
        // run, not when they are registered, so a test can still change a member before its first
        // Spawn.
        Engine::Resources::RegisterTemplate("Test/ScatterChip", [this] {
            GameObject* root = GameObject::Create("Chip_8");
            auto* chip = root->AddComponent<ScatterChip>();
            chip->SetDesign(Design(root, E_ChipType::ScatterBuff));
            chip->SetBaseChipSprites(kinds);
            chip->SetSpeed(2.0f);
            return root;
        });
        Engine::Resources::RegisterTemplate("Test/SpineChip", [this] {
            GameObject* root = GameObject::Create("Chip_13");
            auto* chip = root->AddComponent<SpineChip>();
            chip->SetDesign(Design(root, E_ChipType::Boot));
            SpineChip::SpineDesign spine;
            spine.bgGO = GameObject::Create("Bg", root);
            // Starts switched off, so an active background later proves that the chip turned it
            // on.
            spine.bgGO->SetActive(false);
            auto* skeleton = GameObject::CreateWith<Engine::RectTransform>("Skeleton", root)
                                 ->AddComponent<Engine::SkeletonAnimation>();
            skeleton->SetSkeletonData(skeletonData);
            spine.skeletonAnimation = skeleton;
            spine.showAnimation = "idle";
            spine.deleteAnimation = deleteAnimation;
            chip->SetSpineDesign(spine);
            return root;
        });
        runner.Step();
    }

    // Also adds the SpriteRenderer to root, so call it once per root. Only ScatterBuff gets
    // isTrigger.
    Chip::Design Design(GameObject* root, E_ChipType type) const {
        Chip::Design design;
        design.deleteTemplate = Engine::Resources::Load<Engine::Template>("Test/ChipDelete");
        design.spriteRenderer = root->AddComponent<SpriteRenderer>();
        design.normalSprite = normalSprite;
        design.chipType = type;
        design.isTrigger = type == E_ChipType::ScatterBuff;
        return design;
    }

    template <class T>
    T* Spawn(const std::string& path, Vector3 at = {}) {
        GameObject* templateRoot = Engine::Resources::Load<Engine::Template>(path)->GetRoot();
        return ObjectPool::Spawn(templateRoot, container->GetTransform(), at)->GetComponent<T>();
    }
    static GameObject* TemplateRoot(const std::string& path) {
        return Engine::Resources::Load<Engine::Template>(path)->GetRoot();
    }
    static const SpritePtr& SpriteOf(const Chip* chip) {
        return chip->GetComponent<SpriteRenderer>()->GetSprite();
    }
};

TEST_F(ChipVariantsTest, ScatterChipCyclesTheKindsPicturesWhileEnabled) {
    ScatterChip* chip = Spawn<ScatterChip>("Test/ScatterChip");
    EXPECT_TRUE(chip->IsAnimating());
    EXPECT_EQ(SpriteOf(chip), kinds[0]);
    // Speed 2: each picture for 4 frames of 0.125 s.
    runner.RunFrames(3);
    EXPECT_EQ(SpriteOf(chip), kinds[0]);
    runner.Step();
    EXPECT_EQ(SpriteOf(chip), kinds[1]);
    runner.RunFrames(4);
    EXPECT_EQ(SpriteOf(chip), kinds[2]);
    runner.RunFrames(4);
    EXPECT_EQ(SpriteOf(chip), kinds[0]) << "again from the first";

    // The cycle keeps its own place: PlayNormal replaces the picture shown, but four frames later
    // kinds[1] follows, because kinds[0] was the cycle's last.
    chip->PlayNormal();
    EXPECT_EQ(SpriteOf(chip), normalSprite) << "until the cycle's next picture";
    runner.RunFrames(4);
    EXPECT_EQ(SpriteOf(chip), kinds[1]);
}

TEST_F(ChipVariantsTest, ScatterChipTakenFromThePoolAgainRestartsAtTheFirstPicture) {
    ScatterChip* chip = Spawn<ScatterChip>("Test/ScatterChip");
    // Eight frames are two changes of four, so the chip is parked on kinds[2], away from the first
    // picture.
    runner.RunFrames(8);
    ASSERT_EQ(SpriteOf(chip), kinds[2]);
    chip->PlayDelete();
    EXPECT_FALSE(chip->IsAnimating()) << "the cycle stopped with the object";
    runner.RunFrames(8);

    ScatterChip* again = Spawn<ScatterChip>("Test/ScatterChip");
    // Getting the same object back matters: a new chip would start at the first picture anyway.
    ASSERT_EQ(again, chip);
    EXPECT_EQ(SpriteOf(again), kinds[0]);
    runner.RunFrames(4);
    EXPECT_EQ(SpriteOf(again), kinds[1]) << "a whole first picture, not the rest of an old one";

    // An old cycle left running would be due to show kinds[2] in the same frame as the new one
    // shows kinds[1].
    again->SetEnabled(false);
    again->SetEnabled(true);
    EXPECT_EQ(SpriteOf(again), kinds[0]) << "one cycle, started again";
    runner.RunFrames(4);
    EXPECT_EQ(SpriteOf(again), kinds[1]);
}

TEST_F(ChipVariantsTest, ScatterChipWithoutPicturesHasNoCycle) {
    ScatterChip* chip = Spawn<ScatterChip>("Test/ScatterChip");
    // The cycle begins when the chip is enabled, so the list is emptied while the chip is parked
    // and takes effect on the next spawn.
    ObjectPool::Recycle(chip->GetGameObject());
    chip->SetBaseChipSprites({});
    ScatterChip* again = Spawn<ScatterChip>("Test/ScatterChip");
    ASSERT_EQ(again, chip);
    EXPECT_FALSE(again->IsAnimating());
    runner.Step();
}

TEST_F(ChipVariantsTest, SpineChipLoopsItsShowAnimationBehindItsBackground) {
    SpineChip* chip = Spawn<SpineChip>("Test/SpineChip");
    chip->Init(false);
    chip->PlayNormal();
    const SpineChip::SpineDesign& spine = chip->GetSpineDesign();
    EXPECT_TRUE(spine.bgGO->IsActiveSelf());
    EXPECT_EQ(SpriteOf(chip), normalSprite) << "the chip's own normal look too";
    auto entry = spine.skeletonAnimation->GetCurrent(0);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->AnimationName(), "idle");
    EXPECT_TRUE(entry->Loop());
    // Twelve frames are 1.5 s, past the 1 s length of idle, so an animation played once would have
    // ended by now.
    runner.RunFrames(12);
    EXPECT_EQ(spine.skeletonAnimation->GetCurrent(0), entry) << "still looping";
}

TEST_F(ChipVariantsTest, SpineChipStaysWhileItsDeleteAnimationPlaysThenGoesBack) {
    SpineChip* chip = Spawn<SpineChip>("Test/SpineChip", {130, -65, 0});
    chip->PlayNormal();
    runner.Step();
    // Status, background and effect change at once; only the return to the pool waits for the
    // animation.
    chip->PlayDelete();
    const SpineChip::SpineDesign& spine = chip->GetSpineDesign();
    EXPECT_EQ(chip->ChipStatus(), E_ChipStatus::Delete);
    EXPECT_FALSE(spine.bgGO->IsActiveSelf());
    EXPECT_EQ(ObjectPool::CountSpawned(TemplateRoot("Test/ChipDelete")), 1);
    EXPECT_EQ(spine.skeletonAnimation->GetCurrent(0)->AnimationName(), "delete");

    // The 0.5 s animation completes in its fourth frame.
    runner.RunFrames(3);
    EXPECT_TRUE(ObjectPool::IsSpawned(chip->GetGameObject()));
    EXPECT_TRUE(chip->GetGameObject()->IsActiveSelf()) << "visible while it plays";
    runner.Step();
    EXPECT_FALSE(ObjectPool::IsSpawned(chip->GetGameObject()));
    EXPECT_FALSE(chip->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(ObjectPool::CountPooled(TemplateRoot("Test/SpineChip")), 1);

    // The spine reference can still be used after the return, since the pool hands back the same
    // object.
    SpineChip* again = Spawn<SpineChip>("Test/SpineChip");
    ASSERT_EQ(again, chip);
    again->PlayNormal();
    EXPECT_TRUE(spine.bgGO->IsActiveSelf());
    EXPECT_EQ(spine.skeletonAnimation->GetCurrent(0)->AnimationName(), "idle");
}

TEST_F(ChipVariantsTest, SpineChipWithoutItsDeleteAnimationGoesBackAtOnce) {
    TestSupport::LogCapture log;
    // Must come before the first Spawn, as the template builder copies this name into the design.
    // The skeleton has no such animation, so there is no completion to wait for: PlayDelete
    // returns the chip to the pool within the call, and the log names the animation.
    deleteAnimation = "vanish";
    SpineChip* chip = Spawn<SpineChip>("Test/SpineChip");
    chip->PlayNormal();
    chip->PlayDelete();
    EXPECT_EQ(chip->ChipStatus(), E_ChipStatus::Delete);
    EXPECT_FALSE(ObjectPool::IsSpawned(chip->GetGameObject()));
    EXPECT_TRUE(log.Contains("vanish"));
}

}  // namespace
