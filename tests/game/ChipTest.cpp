/*
 * Tests a pooled Chip through its status operations, motion fields, removal and grey look. The
 * fixture registers a chip template and a delete-effect template and makes a pool of two chips,
 * from which Spawn takes one and places it under a shared container. Tests call the chip directly
 * and read the outcome from the chip, its SpriteRenderer or ObjectPool; no frame is stepped, so
 * the checks see only what the calls do at once.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "game/board/Chip.h"
#include "game/board/SpriteRenderer.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;
using Ornavel::Core::ObjectPool;
using Ornavel::Game::Chip;
using Ornavel::Game::E_ChipStatus;
using Ornavel::Game::E_ChipType;
using Ornavel::Game::SpriteRenderer;

class ChipTest : public ::testing::Test {
protected:
    // Members are built in this order, so the runner exists before GameObject::Create is called
    // below, and it is destroyed after the members that follow it.
    Engine::HeadlessRunner runner;
    // Sprites and materials are compared as pointers, so the checks ask for this very object, not
    // one with an equal name.
    std::shared_ptr<const Engine::Sprite> sprite =
        std::make_shared<Engine::Sprite>("Chip_3", "Chips/Chip_3", 130, 130);
    std::shared_ptr<Engine::Material> normal = std::make_shared<Engine::Material>("Default");
    std::shared_ptr<Engine::Material> grey = std::make_shared<Engine::Material>("Grayscale");
    GameObject* container = GameObject::Create("Chips");
    GameObject* chipTemplate = nullptr;
    GameObject* effectTemplate = nullptr;

    void SetUp() override {
        Engine::Resources::RegisterTemplate("Test/ChipDelete",
                                            [] { return GameObject::Create("ChipDelete"); });
        Engine::Resources::RegisterTemplate("Test/Chip", [this] {
            GameObject* root = GameObject::Create("Chip");
            Chip* chip = root->AddComponent<Chip>();
            Chip::Design design;
            design.deleteTemplate = Engine::Resources::Load<Engine::Template>("Test/ChipDelete");
            design.spriteRenderer = root->AddComponent<SpriteRenderer>();
            design.normalSprite = sprite;
            design.defaultMaterial = normal;
            design.grayscaleMaterial = grey;
            design.chipType = E_ChipType::Cannon;
            design.isAttack = true;
            chip->SetDesign(design);
            return root;
        });
        chipTemplate = Engine::Resources::Load<Engine::Template>("Test/Chip")->GetRoot();
        effectTemplate = Engine::Resources::Load<Engine::Template>("Test/ChipDelete")->GetRoot();
        ObjectPool::CreatePool(chipTemplate, 2);
    }

    Chip* Spawn(Vector3 at = {}) {
        return ObjectPool::Spawn(chipTemplate, container->GetTransform(), at)->GetComponent<Chip>();
    }
};

TEST_F(ChipTest, StatusOperationsSetTheirStatusAndRestoreTheNormalLook) {
    Chip* chip = Spawn();
    SpriteRenderer* renderer = chip->GetComponent<SpriteRenderer>();
    struct Case {
        const char* name;
        void (*operation)(Chip&);
        E_ChipStatus status;
    };
    // One chip runs through all the rows, so their order matters: StopHint follows PlayHint, which
    // makes its return to Normal a real change of status.
    const Case cases[] = {
        {"PlayNormal", [](Chip& c) { c.PlayNormal(); }, E_ChipStatus::Normal},
        {"PlaySelect", [](Chip& c) { c.PlaySelect(); }, E_ChipStatus::Select},
        {"PlayHint", [](Chip& c) { c.PlayHint(); }, E_ChipStatus::Hint},
        {"StopHint", [](Chip& c) { c.StopHint(); }, E_ChipStatus::Normal},
        {"PlaySwap", [](Chip& c) { c.PlaySwap(); }, E_ChipStatus::Swap},
        {"PlayMove",
         [](Chip& c) {
             c.PlayMove({0, -130, 0});
         },
         E_ChipStatus::Move},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Spoils scale, rotation and sprite before each operation, so the checks below pass only
        // if the operation itself restored them. Select is left out of those checks.
        chip->GetTransform()->SetLocalScale({1.4f, 1.4f, 1});
        chip->GetTransform()->SetLocalRotation(10);
        renderer->SetSprite(nullptr);
        c.operation(*chip);
        EXPECT_EQ(chip->ChipStatus(), c.status);
        if (c.status != E_ChipStatus::Select) {
            EXPECT_EQ(chip->GetTransform()->LocalScale(), Vector3::One());
            EXPECT_EQ(chip->GetTransform()->LocalRotation(), 0.0f);
            EXPECT_EQ(renderer->GetSprite(), sprite);
        }
    }
}

TEST_F(ChipTest, RestAndMotionFields) {
    Chip* chip = Spawn({5, 6, 0});
    // The three-argument form puts the chip at its start at once, so the spawn position 5, 6 is
    // overwritten.
    chip->PlayMove({0, 600, 0}, {0, -65, 0}, 0.5f);
    EXPECT_EQ(chip->GetTransform()->LocalPosition(), Vector3(0, 600, 0));
    EXPECT_EQ(chip->StartPosition(), Vector3(0, 600, 0));
    EXPECT_EQ(chip->TargetPosition(), Vector3(0, -65, 0));
    EXPECT_EQ(chip->SpeedFactor(), 0.5f);
    EXPECT_FALSE(chip->IsAvailable());
    EXPECT_FALSE(chip->CanSelected());

    // The one-argument form takes the current position as start, still 0, 600 as no frame has
    // moved it, and drops the factor from 0.5 to 0.
    chip->PlayMove({0, -195, 0});
    EXPECT_EQ(chip->StartPosition(), Vector3(0, 600, 0)) << "from where it stands";
    EXPECT_EQ(chip->SpeedFactor(), 0.0f);

    chip->PlayNormal();
    EXPECT_TRUE(chip->JustNowStopped());
    EXPECT_EQ(chip->SpeedFactor(), 0.0f);
    // PlayNormal raised the flag; clearing it by hand lets the check after StopHint show that
    // neither PlayHint nor StopHint raises it again.
    chip->SetJustNowStopped(false);
    chip->PlayHint();
    EXPECT_TRUE(chip->IsAvailable());
    EXPECT_TRUE(chip->CanSelected());
    chip->StopHint();
    EXPECT_FALSE(chip->JustNowStopped()) << "StopHint leaves it";
    chip->PlaySelect();
    EXPECT_TRUE(chip->IsAvailable());
    EXPECT_FALSE(chip->CanSelected());
}

TEST_F(ChipTest, DeleteLeavesAnEffectWhereTheChipStoodAndParksTheChipAtOnce) {
    Chip* chip = Spawn({130, -65, 0});
    chip->PlayDelete();
    EXPECT_EQ(chip->ChipStatus(), E_ChipStatus::Delete) << "its cell still reads it until freed";
    EXPECT_FALSE(chip->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(ObjectPool::IsSpawned(chip->GetGameObject()));
    // One of the two pooled chips was taken, leaving one; its return makes two again. The pool
    // keeps the object, which is why the chip can still be read here.
    EXPECT_EQ(ObjectPool::CountPooled(chipTemplate), 2);
    ASSERT_EQ(ObjectPool::CountSpawned(effectTemplate), 1);
    std::vector<GameObject*> effects;
    ObjectPool::GetSpawned(effectTemplate, effects);
    EXPECT_EQ(effects[0]->GetParent(), container);
    EXPECT_EQ(effects[0]->GetTransform()->LocalPosition(), Vector3(130, -65, 0));
}

TEST_F(ChipTest, GreyMaterialFollowsInit) {
    Chip* chip = Spawn();
    SpriteRenderer* renderer = chip->GetComponent<SpriteRenderer>();
    chip->Init(true);
    EXPECT_EQ(renderer->GetSharedMaterial(), grey);
    chip->Init(false);
    EXPECT_EQ(renderer->GetSharedMaterial(), normal);
    // Init(false) has put the default material back, so grey here can only come from
    // ApplyGrayscale.
    chip->ApplyGrayscale(true);
    EXPECT_EQ(renderer->GetSharedMaterial(), grey);
}

TEST_F(ChipTest, TextForm) {
    Chip* chip = Spawn();
    chip->PlayMove({0, 600, 0}, {-455, 65, 0}, 0.25f);
    // The start height of 600 is not printed, only the target, with one decimal per coordinate.
    EXPECT_EQ(
        chip->ToString(),
        "[Chip] ChipType: Cannon, TargetPosition: (-455.0, 65.0, 0.0), SpeedFactor: 0.25, ChipStatus: Move");
    EXPECT_TRUE(chip->IsAttack());
    EXPECT_FALSE(chip->IsDefense());
    EXPECT_FALSE(chip->IsTrigger());
}

}  // namespace
