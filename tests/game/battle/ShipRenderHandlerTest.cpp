/*
 * A ship preview is wired to a recording ship, and the tests check what it passes on: the ship's
 * class, skin, side and position, the bonus call and the demo volleys. Each test starts from a
 * fresh preview that has already run one frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/loop/Time.h"
#include "engine/scene/Transform.h"
#include "game/battle/Ship.h"
#include "ui/views/ShipRenderHandler.h"

namespace BattleTest {
namespace {

using Ornavel::UI::ShipRenderHandler;

// The battle ship view with its volleys and bonus glow recorded instead of played.
class RecordingShip : public Ornavel::Game::Battle::Ship {
public:
    void ShowShoot(bool withMiss) override { volleys.push_back(withMiss); }
    void ShowShipBonus() override { ++bonuses; }

    std::vector<bool> volleys;
    int bonuses = 0;
};

class ShipRenderHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::GameObject* root = Engine::GameObject::Create("ShipPreview");
        preview = root->AddComponent<ShipRenderHandler>();
        ship = Engine::GameObject::Create("Ship", root)->AddComponent<RecordingShip>();
        preview->SetPlayerShip(ship);
        preview->SetShipPosition({1.5f, -2.0f, 0.0f});
        runner.Step();
    }

    Engine::HeadlessRunner runner{0.25f};
    ShipRenderHandler* preview = nullptr;
    RecordingShip* ship = nullptr;
};

TEST_F(ShipRenderHandlerTest, SetShipPutsTheClassAndSkinOnThePlayersSideAtTheShipPosition) {
    preview->Set(4, 41, 7);
    EXPECT_EQ(ship->ShipTypeId(), 4);
    EXPECT_EQ(ship->SkinTypeId(), 41);
    EXPECT_TRUE(ship->IsLeftPosition());
    // Set receives no hit points; the preview supplies the 100 itself.
    EXPECT_EQ(ship->MaxHp(), 100);
    EXPECT_EQ(ship->GetTransform()->LocalPosition(), (Engine::Vector3{1.5f, -2.0f, 0.0f}));
    EXPECT_EQ(preview->LocationTypeId(), 7);
    EXPECT_EQ(preview->LocationObject(), nullptr) << "no scenery without its view";
    preview->ShowShipBonus();
    EXPECT_EQ(ship->bonuses, 1);
}

TEST_F(ShipRenderHandlerTest, AtMostOneDemoVolleyStartsPerSecondOfUnscaledTime) {
    struct Case {
        const char* name;
        float gap;
        float timeScale;
        std::size_t volleys;
    };
    // A gap of exactly one second already allows the next volley. In the last case only 0.1 s of
    // game time passes, yet the second volley still starts, because the limit ignores the time
    // scale.
    const Case cases[] = {
        {"half a second apart", 0.5f, 1.0f, 1},
        {"a second apart", 1.0f, 1.0f, 2},
        {"a second apart while the game is slowed", 1.0f, 0.1f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ship->volleys.clear();
        // Two seconds clear the limit left by the previous case, so the first volley of this case
        // can start.
        runner.Step(2.0f);
        Engine::Time::SetTimeScale(c.timeScale);
        preview->PlayDemoShooting();
        runner.Step(c.gap);
        preview->PlayDemoShooting();
        // The time scale is global and would otherwise slow the next case too.
        Engine::Time::SetTimeScale(1.0f);
        EXPECT_EQ(ship->volleys.size(), c.volleys);
        EXPECT_EQ(ship->volleys.front(), true) << "misses allowed";
    }
}

}  // namespace
}  // namespace BattleTest
