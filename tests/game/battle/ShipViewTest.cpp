/*
 * The built-in battle ship is tested here together with the shells it fires, from placement and
 * damage states to volleys, landing effects and sinking. MakeShip creates a ship with known data
 * and a scripted random source, the runner advances time in steps of 0.01 s, and the results are
 * read from transforms, materials, events, the object pool and the headless audio output.
 * Templates and audio clips are registered before each test, since both ships and shells are
 * instantiated from templates.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/rules/GameResources.h"
#include "core/ObjectPool.h"
#include "data/ships/ShipData.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/HeadlessAudioOutput.h"
#include "engine/loop/Screen.h"
#include "engine/math/Rect.h"
#include "game/ScriptedRandom.h"
#include "game/battle/ShellObject.h"
#include "game/battle/BattleTemplates.h"
#include "game/battle/MeshRenderer.h"
#include "game/battle/Ship.h"

namespace BattleTest {
namespace {

using Ornavel::ShipData;
using Ornavel::Core::ObjectPool;
using Ornavel::Game::ShellObject;
using Ornavel::Game::Battle::E_ShipState;
using Ornavel::Game::Battle::MeshRenderer;
using Ornavel::Game::Battle::Ship;
using Vec = Engine::Vector3;

// Skin offsets for the three stages: full health, no hit points left, and the end of the sinking
// after a defeat.
constexpr Vec kSkinStart{0.0f, 0.4f, 0.0f};
constexpr Vec kSkinMiddle{0.0f, 0.0f, 0.0f};
constexpr Vec kSkinEnd{0.0f, -2.0f, 0.0f};

std::shared_ptr<const Engine::Texture2D> Texture(const char* name) {
    return std::make_shared<const Engine::Texture2D>(name, 4, 4);
}

// The built-in battle ship under a container, at 100 frames a second, with a plain shell.
class ShipView : public ::testing::Test {
protected:
    void SetUp() override {
        Ornavel::Game::Battle::RegisterBattleTemplates();
        Engine::Resources::RegisterTemplate("Test/Shell", [] {
            Engine::GameObject* root = Engine::GameObject::Create("Shell");
            root->AddComponent<ShellObject>();
            return root;
        });
        for (const char* clip :
             {"Sounds/ShipBoomChange", "Sounds/ShipBoom", "Sounds/shot1", "Sounds/shot2"}) {
            Engine::Resources::RegisterAudioClip(clip, 0.1f);
        }
        // The template can be loaded only after the registration above. This component is also the
        // key under which the pool counts the shells.
        shellTemplate = Engine::Resources::Load<Engine::Template>("Test/Shell")->GetComponent<ShellObject>();
        container = Engine::GameObject::Create("Container");
    }

    // Every ship gets the same position, skin offsets and scale, so tests differ only in side,
    // ending and cannons. The masks run opposite to the states: HP_70 carries mask30, HP_30
    // carries mask70, and HP_100 has none.
    Ship* MakeShip(bool isLeft, Ship::E_EndAnimationType end = Ship::E_EndAnimationType::Normal,
                   std::vector<Vec> cannons = {{0.5f, 0.1f, 0.0f}}) {
        Ship* ship = Engine::Instantiate(Ornavel::Core::GameResources::GetShipTemplate<Ship>(), container);
        EXPECT_NE(ship, nullptr);
        ship->SetRandomSource(random);
        auto data = std::make_shared<const ShipData>(Vec{2.0f, 1.0f, 0.0f}, kSkinStart, kSkinMiddle, kSkinEnd,
                                                     Vec{0.8f, 0.8f, 1.0f}, Vec::One(), std::move(cannons));
        ship->Init(
            1, 2, 3, 100, isLeft, false, data, Texture("skin"),
            {{E_ShipState::HP_100, nullptr}, {E_ShipState::HP_70, mask30}, {E_ShipState::HP_30, mask70}},
            shellTemplate, end);
        return ship;
    }

    static Engine::HeadlessAudioOutput& Audio() { return *Engine::AudioOutput::Headless(); }
    // The pool is asked for spawned copies by the template's root object, so this returns the root
    // and not the template.
    static Engine::GameObject* Effect(const char* path) {
        return Engine::Resources::Load<Engine::Template>(path)->GetRoot();
    }

    Engine::HeadlessRunner runner{0.01f};
    ScriptedRandom random;
    ShellObject* shellTemplate = nullptr;
    Engine::GameObject* container = nullptr;
    const std::shared_ptr<const Engine::Texture2D> mask30 = Texture("mask30");
    const std::shared_ptr<const Engine::Texture2D> mask70 = Texture("mask70");
};

// The ship data holds x = 2. The left ship negates it to -2 and keeps its scale; the right ship
// keeps 2 and flips its x scale to -1.
TEST_F(ShipView, InitPlacesTheLeftShipMirroredInPositionAndTheRightOneMirroredInScale) {
    Ship* left = MakeShip(true);
    Ship* right = MakeShip(false);
    EXPECT_EQ(left->GetTransform()->LocalPosition(), (Vec{-2.0f, 1.0f, 0.0f}));
    EXPECT_EQ(left->GetTransform()->LocalScale(), Vec::One());
    EXPECT_EQ(right->GetTransform()->LocalPosition(), (Vec{2.0f, 1.0f, 0.0f}));
    EXPECT_EQ(right->GetTransform()->LocalScale(), (Vec{-1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(left->Skin()->LocalScale(), (Vec{0.8f, 0.8f, 1.0f}));
    EXPECT_EQ(left->SkinRenderer()->GetMaterial().MainTexture()->Name(), "skin");
    EXPECT_EQ(left->Hp(), 100);
    EXPECT_EQ(left->Skin()->LocalPosition(), kSkinStart);
}

// Every ship class the game ships with, in a battle on the design screen: both ships at full
// health lie wholly on the screen, each on its own half, and a ship without hit points sits lower
// in the water without leaving its place.
TEST_F(ShipView, EveryShippedShipClassSitsOnItsOwnHalfOfTheScreen) {
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::path(ORNAVEL_DEFAULT_RESOURCES_DIR).parent_path() / "content" / "bundles" / "ship_types";
    using Ornavel::Game::Battle::kBattlePixelsPerUnit;
    // The screen is centred on the origin, so its edges lie half the design size away, converted
    // from pixels to world units.
    const float halfWidth = Engine::Screen::kDesignWidth / 2.0f / kBattlePixelsPerUnit;
    const float halfHeight = Engine::Screen::kDesignHeight / 2.0f / kBattlePixelsPerUnit;
    int classes = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (!entry.path().filename().string().ends_with("_ShipData.json")) {
            continue;
        }
        SCOPED_TRACE(entry.path().filename().string());
        ++classes;
        std::ifstream in(entry.path());
        // With exceptions switched off, broken JSON gives a discarded value instead of throwing,
        // and the check below reports it under the file name of the trace.
        const std::optional<ShipData> read = ShipData::FromAssetJson(nlohmann::json::parse(in, nullptr, false));
        ASSERT_TRUE(read.has_value());
        const auto data = std::make_shared<const ShipData>(*read);
        Ship* ships[2] = {nullptr, nullptr};
        Engine::Rect bounds[2];
        for (int side = 0; side < 2; ++side) {
            ships[side] = Engine::Instantiate(Ornavel::Core::GameResources::GetShipTemplate<Ship>(), container);
            ASSERT_NE(ships[side], nullptr);
            ships[side]->Init(1, 2, 3, 100, side == 0, false, data, Texture("skin"), {}, shellTemplate,
                              Ship::E_EndAnimationType::Normal);
            // UpdateSkin takes the health as a fraction, 1 for full and 0 for none.
            ships[side]->UpdateSkin(1.0f);
            ASSERT_TRUE(ships[side]->SkinRenderer()->WorldBounds(bounds[side]));
            EXPECT_GE(bounds[side].XMin(), -halfWidth);
            EXPECT_LE(bounds[side].XMax(), halfWidth);
            EXPECT_GE(bounds[side].YMin(), -halfHeight);
            EXPECT_LE(bounds[side].YMax(), halfHeight);
        }
        EXPECT_LE(bounds[0].XMax(), 0.0f) << "the left ship keeps to the left half";
        EXPECT_GE(bounds[1].XMin(), 0.0f) << "the right ship keeps to the right half";
        ships[0]->UpdateSkin(0.0f);
        Engine::Rect beaten;
        ASSERT_TRUE(ships[0]->SkinRenderer()->WorldBounds(beaten));
        EXPECT_LT(beaten.YMin(), bounds[0].YMin()) << "lower in the water";
        // Half a unit of sideways difference is allowed between the two states.
        EXPECT_NEAR(beaten.XMin(), bounds[0].XMin(), 0.5f) << "in its place";
        EXPECT_GE(beaten.YMax(), -halfHeight) << "still in sight";
    }
    // Without this check an empty folder would let the test pass with no ship examined.
    EXPECT_GT(classes, 0);
}

struct SkinStep {
    int hp;
    E_ShipState state;
    // Null means that the material has no mask, as in the undamaged state.
    const char* mask;
    // Explosion sounds played so far.
    int booms;
};

TEST_F(ShipView, SkinStateChangesBelowSeventyAndThirtyPercentAndOnlyWorseStatesMakeANoise) {
    Ship* ship = MakeShip(true);
    // Both limits are exclusive: 70 still counts as HP_100 and 69 does not, 30 still counts as
    // HP_70 and 29 does not. Going back up to 50 and 70 changes the mask silently. The last step
    // falls from HP_100 straight to HP_30, skipping a state, and adds a single sound.
    const std::vector<SkinStep> steps{
        {70, E_ShipState::HP_100, nullptr, 0}, {69, E_ShipState::HP_70, "mask30", 1},
        {30, E_ShipState::HP_70, "mask30", 1}, {29, E_ShipState::HP_30, "mask70", 2},
        {50, E_ShipState::HP_70, "mask30", 2}, {70, E_ShipState::HP_100, nullptr, 2},
        {0, E_ShipState::HP_30, "mask70", 3},
    };
    for (const SkinStep& step : steps) {
        ship->SetHp(step.hp);
        const std::shared_ptr<const Engine::Texture2D> mask =
            ship->SkinRenderer()->GetMaterial().GetTexture(MeshRenderer::kMaskTexture);
        EXPECT_EQ(ship->CurrSkinState(), step.state) << "hp " << step.hp;
        // Both sides turn a missing mask into "none", so no string is built from a null pointer.
        EXPECT_EQ(mask ? mask->Name() : std::string("none"), step.mask ? step.mask : "none")
            << "hp " << step.hp;
        EXPECT_EQ(Audio().CountPlayed("ShipBoomChange"), step.booms) << "hp " << step.hp;
    }
    EXPECT_TRUE(ship->GetGameObject()->FindChild("DamageChange")->IsActiveSelf());
}

TEST_F(ShipView, SkinSinksAndDarkensWithTheHitPointsOnlyWithTheNormalEnd) {
    const Engine::Color start = Engine::Color::White();
    const Engine::Color middle{0.55f, 0.55f, 0.55f, 1.0f};
    Ship* normal = MakeShip(true);
    Ship* fast = MakeShip(true, Ship::E_EndAnimationType::FastWithoutBlackout);
    const Engine::Color fastColor = fast->SkinRenderer()->GetColor();
    for (Ship* ship : {normal, fast}) {
        ship->SetHp(50);
        // Half health puts the skin halfway between 0.4 and 0.0, at 0.2. The ending makes no
        // difference to this height, only to the colour.
        EXPECT_NEAR(ship->Skin()->LocalPosition().y, 0.2f, 1e-6f);
    }
    const Engine::Color half = Engine::Color::Lerp(middle, start, 0.5f);
    EXPECT_EQ(normal->SkinRenderer()->GetColor(), half);
    EXPECT_EQ(fast->SkinRenderer()->GetColor(), fastColor);
    normal->SetHp(0);
    // Losing the last hit points brings the skin only to the middle offset; the rest of the way
    // down belongs to ShowLose.
    EXPECT_EQ(normal->Skin()->LocalPosition(), kSkinMiddle);
    EXPECT_EQ(normal->SkinRenderer()->GetColor(), middle);
}

TEST_F(ShipView, ShipBonusShowsItsGlowBeforeTheNumbersAndTheGlowHidesAtTheEndOfItsAnimation) {
    Ship* ship = MakeShip(true);
    ship->SetAttack(4);
    ship->SetDefense(2);
    Engine::GameObject* glow = ship->GetGameObject()->FindChild("ShipBonus");
    std::vector<std::string> events;
    ship->onShipBonusShowed.Subscribe([&](int attack, int defense) {
        // The glow is sampled inside the event, which proves that it was switched on before the
        // numbers were announced.
        events.push_back(std::string(glow->IsActiveSelf() ? "glowing " : "dark ") + std::to_string(attack) +
                         "/" + std::to_string(defense));
    });
    ship->ShowShipBonus();
    EXPECT_EQ(events, std::vector<std::string>{"glowing 4/2"});
    // The glow is still visible after 0.3 s and gone by 0.7 s, so its animation ends between those
    // two points.
    runner.RunFrames(30);
    EXPECT_TRUE(glow->IsActiveSelf());
    runner.RunFrames(40);
    EXPECT_FALSE(glow->IsActiveSelf());
}

TEST_F(ShipView, EveryCannonFiresOncePerCycle) {
    const std::vector<Vec> cannons{{1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}};
    Ship* ship = MakeShip(true, Ship::E_EndAnimationType::Normal, cannons);
    // Each number is an index into the cannons that have not fired yet. From {1, 2, 3}, index 2
    // takes 3, then index 0 of {1, 2} takes 1, and index 0 of {2} takes 2. The list is then
    // refilled, and 1, 1, 0 take 2, 3 and 1.
    random.ranges = {2, 0, 0, 1, 1, 0};
    std::vector<float> fired;
    for (int shot = 0; shot < 6; ++shot) {
        // This has to be a copy, because the shot changes the ship's own list.
        std::vector<Vec> before = ship->LeftCanonPositions();
        ship->SingleShoot(0.0f);
        const std::vector<Vec>& after = ship->LeftCanonPositions();
        // Firing the last cannon refills the list at once, so comparing before and after would
        // find nothing missing. The cannon is known anyway, as it was the only one left.
        if (before.size() == 1) {
            fired.push_back(before.front().x);
            EXPECT_EQ(after, cannons) << "the list is refilled once every cannon fired";
            continue;
        }
        const auto gone = std::find_if(before.begin(), before.end(), [&](const Vec& c) {
            return std::find(after.begin(), after.end(), c) == after.end();
        });
        ASSERT_NE(gone, before.end());
        fired.push_back(gone->x);
    }
    EXPECT_EQ(fired, (std::vector<float>{3.0f, 1.0f, 2.0f, 2.0f, 3.0f, 1.0f}));
}

TEST_F(ShipView, ShotsWithoutMissChanceAlwaysHitAndShowThePowerRicochet) {
    Ship* ship = MakeShip(true);
    Engine::GameObject* power = Effect(Ornavel::Game::Battle::kPowerRicochetPath);
    Engine::GameObject* splash = Effect(Ornavel::Game::Battle::kWaterSplashPath);
    std::vector<std::string> landings;
    // The effects are counted at the moment of landing, so each entry shows what had already been
    // spawned when the event was raised.
    ship->onShootAnimationEnded.Subscribe([&](bool isMiss) {
        landings.push_back(std::string(isMiss ? "miss" : "hit") + " power " +
                           std::to_string(ObjectPool::CountSpawned(power)) + " splash " +
                           std::to_string(ObjectPool::CountSpawned(splash)));
    });
    // Even a draw of 0.0 is not below a miss chance of 0.0, so neither shot can miss.
    random.values = {0.0f, 0.5f, 0.5f, 0.0f, 0.0f, 0.5f, 0.5f, 0.0f};
    ship->SingleShoot(0.0f);
    ship->SingleShoot(0.0f);
    // Both shells are in the air together, and 0.6 s is enough for them to land.
    runner.RunFrames(60);
    EXPECT_EQ(landings, (std::vector<std::string>{"hit power 1 splash 0", "hit power 2 splash 0"}));
    EXPECT_EQ(ObjectPool::CountSpawned(shellTemplate), 0) << "landed shells go back to the pool";
}

TEST_F(ShipView, WithAMissChanceMissesSplashIntoTheWaterAndHitsShowOnlyTheShellsBurst) {
    Ship* ship = MakeShip(false);
    Engine::GameObject* power = Effect(Ornavel::Game::Battle::kPowerRicochetPath);
    Engine::GameObject* splash = Effect(Ornavel::Game::Battle::kWaterSplashPath);
    std::vector<std::string> landings;
    ship->onShootAnimationEnded.Subscribe([&](bool isMiss) {
        landings.push_back(std::string(isMiss ? "miss" : "hit") + " power " +
                           std::to_string(ObjectPool::CountSpawned(power)) + " splash " +
                           std::to_string(ObjectPool::CountSpawned(splash)));
    });
    // A hit (0.9 is not below the chance) and then a miss, each with its two target draws.
    random.values = {0.9f, 0.5f, 0.5f, 0.1f, 0.5f, 0.5f};
    ship->SingleShoot(0.5f);
    ship->SingleShoot(0.5f);
    runner.RunFrames(60);

    // The hit shows no power ricochet here, unlike a hit fired with no chance to miss. The miss
    // has its splash in place before the landing is reported.
    EXPECT_EQ(landings, (std::vector<std::string>{"hit power 0 splash 0", "miss power 0 splash 1"}));
    std::vector<Engine::GameObject*> splashes;
    ObjectPool::GetSpawned(splash, splashes);
    ASSERT_EQ(splashes.size(), 1u);
    // The right ship shoots leftwards, into the water behind the target line.
    EXPECT_NEAR(splashes[0]->GetTransform()->LocalPosition().x, -3.375f, 1e-5f);
    EXPECT_NEAR(splashes[0]->GetTransform()->LocalPosition().z, -1.18f, 1e-5f);
    EXPECT_EQ(splashes[0]->GetTransform()->LocalScale(), (Vec{0.15f, 0.15f, 0.15f}));
    // The right ship fires with the sound shot2, the left one with shot1.
    EXPECT_EQ(Audio().CountPlayed("shot2"), 2);
}

TEST_F(ShipView, ANewVolleyStopsTheOlderOneAfterItsCurrentShot) {
    Ship* ship = MakeShip(true);
    random.ranges = {4};
    ship->ShowShoot(false);
    // The first shot of a volley is fired inside ShowShoot, before any frame runs.
    EXPECT_EQ(Audio().CountPlayed("shot1"), 1);
    random.ranges = {1};
    ship->ShowShoot(false);
    runner.RunFrames(200);
    // Two seconds later there is one shot from each volley. If the older volley had gone on, its
    // remaining shots would have raised the count.
    EXPECT_EQ(Audio().CountPlayed("shot1"), 2);
}

TEST_F(ShipView, ShellFliesAnArcAndReportsItsLandingOnce) {
    Ship* ship = MakeShip(true);
    auto* shell = ObjectPool::Spawn(shellTemplate, container->GetTransform(), Vec{});
    int landings = 0;
    shell->onAnimationEnded.Subscribe([&] { ++landings; });
    shell->Shoot(true, false, Vec{0.0f, 0.0f, 0.0f}, Vec{1.0f, 0.0f, 0.0f});
    EXPECT_EQ(shell->GetTransform()->LocalPosition(), Vec{});
    runner.RunFrames(25);
    // After 0.25 s the shell is halfway along x and 0.2 above the straight line between its end
    // points, which both lie at height 0. By frame 51 it has landed, so the flight takes about
    // half a second.
    EXPECT_NEAR(shell->GetTransform()->LocalPosition().x, 0.5f, 1e-4f);
    EXPECT_NEAR(shell->GetTransform()->LocalPosition().y, 0.2f, 1e-4f);
    runner.RunFrames(26);
    EXPECT_EQ(landings, 1);
    EXPECT_FALSE(ObjectPool::IsSpawned(shell));
    // Shells are reused, so a listener left behind would also hear the landings of later shots.
    EXPECT_FALSE(shell->onAnimationEnded.HasListeners());
    (void)ship;
}

struct ShellEffectsCase {
    bool isLeft;
    bool isMiss;
    float shellScaleX;
    int bursts;
    // Not checked for a miss, where no burst exists.
    float burstScaleX;
};

TEST_F(ShipView, ShellShowsItsFlashAndTrailAndOnAHitItsBurstFacingItsSide) {
    for (const char* path : {"Test/Flash", "Test/Burst", "Test/Trail"}) {
        // The path is captured by value because the loop variable is gone by the time the template
        // is built; the literal it points to stays valid.
        Engine::Resources::RegisterTemplate(path, [path] { return Engine::GameObject::Create(path); });
    }
    Engine::GameObject* flash = Effect("Test/Flash");
    Engine::GameObject* burst = Effect("Test/Burst");
    Engine::GameObject* trail = Effect("Test/Trail");
    const std::vector<ShellEffectsCase> cases{
        {true, false, 1.0f, 1, 1.0f}, {false, false, -1.0f, 1, -1.0f}, {true, true, 1.0f, 0, 0.0f}};
    for (const ShellEffectsCase& c : cases) {
        // Effects from the previous case would otherwise still be counted and break the checks for
        // exactly one copy.
        ObjectPool::RecycleAll();
        auto* shell = ObjectPool::Spawn(shellTemplate, container->GetTransform(), Vec{});
        // All three templates must be set before Shoot, which spawns the flash and the trail
        // immediately.
        shell->SetFlashTemplate(flash);
        shell->SetHitTemplate(burst);
        shell->SetTrailTemplate(trail);
        const Vec from{0.5f, 0.3f, 0.0f};
        const Vec to{3.0f, 0.4f, 0.0f};
        shell->Shoot(c.isLeft, c.isMiss, from, to);

        EXPECT_EQ(shell->GetTransform()->LocalScale().x, c.shellScaleX);
        std::vector<Engine::GameObject*> spawned;
        ObjectPool::GetSpawned(flash, spawned);
        ASSERT_EQ(spawned.size(), 1u);
        EXPECT_EQ(spawned[0]->GetTransform()->LocalPosition(), from);
        // The flash has an x scale of -1 for both sides, while the burst follows the side of the
        // shell.
        EXPECT_EQ(spawned[0]->GetTransform()->LocalScale(), (Vec{-1.0f, 1.0f, 1.0f}));
        ObjectPool::GetSpawned(trail, spawned);
        ASSERT_EQ(spawned.size(), 1u);
        EXPECT_EQ(spawned[0]->GetParent(), shell->GetGameObject());

        runner.RunFrames(60);
        // The list still holds the trail fetched before the flight. It has moved from the shell to
        // the container, so it no longer depends on a shell that goes back to the pool.
        EXPECT_EQ(spawned[0]->GetParent(), container) << "the trail fades where the shell left it";
        ObjectPool::GetSpawned(burst, spawned);
        ASSERT_EQ(static_cast<int>(spawned.size()), c.bursts);
        if (c.bursts == 1) {
            EXPECT_EQ(spawned[0]->GetTransform()->LocalPosition(), to);
            EXPECT_EQ(spawned[0]->GetTransform()->LocalScale().x, c.burstScaleX);
        }
    }
}

TEST_F(ShipView, ANormalShipWaitsAndDarkensAsItSinksAFastOneGoesAtOnceInItsColour) {
    Ship* normal = MakeShip(true);
    Ship* fast = MakeShip(true, Ship::E_EndAnimationType::FastWithoutBlackout);
    normal->SetHp(0);
    fast->SetHp(0);
    // Taken after the hit points are gone but before the sinking, so that any darkening during
    // ShowLose would show up as a difference.
    const Engine::Color fastColor = fast->SkinRenderer()->GetColor();
    normal->ShowLose();
    fast->ShowLose();
    // One explosion for each ship, played as soon as ShowLose is called. The damage sound caused
    // by SetHp(0) is a different clip and is not counted.
    EXPECT_EQ(Audio().CountPlayed("ShipBoom"), 2);
    // After one second the normal ship has not moved from the middle offset, while the fast one is
    // already more than half a unit down.
    runner.RunFrames(100);
    EXPECT_EQ(normal->Skin()->LocalPosition(), kSkinMiddle) << "still waiting after the explosion";
    EXPECT_LT(fast->Skin()->LocalPosition().y, -0.5f);
    runner.RunFrames(260);
    EXPECT_NEAR(normal->Skin()->LocalPosition().y, kSkinEnd.y, 0.01f);
    EXPECT_NEAR(fast->Skin()->LocalPosition().y, kSkinEnd.y, 0.01f);
    // The red channel goes on from the 0.55 reached at zero hit points down to 0.2 while the
    // normal ship sinks.
    EXPECT_NEAR(normal->SkinRenderer()->GetColor().r, 0.2f, 0.01f);
    EXPECT_EQ(fast->SkinRenderer()->GetColor(), fastColor);
}

}  // namespace
}  // namespace BattleTest
