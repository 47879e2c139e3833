/*
 * Pins down the arithmetic of BaseShip and the change events it raises. Tests create a
 * HeadlessRunner first, then a game object with the ship on it, and log the events as text so that
 * one comparison covers values and order. Init has to run before the other setters, because it
 * fills in the starting values they then replace.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "game/battle/BaseShip.h"

namespace BattleTest {
namespace {

using Ornavel::Game::Battle::BaseShip;

// A ship's state before one hit and after it. The events list is compared whole, so an event too
// many fails the case as well.
struct DamageCase {
    const char* name;
    int hp;
    int defense;
    int damage;
    int expectedHp;
    int expectedDefense;
    // The change events in the order they came.
    std::vector<std::string> events;
};

class BaseShipDamage : public ::testing::TestWithParam<DamageCase> {
protected:
    Engine::HeadlessRunner runner;
};

TEST_P(BaseShipDamage, DefenceAbsorbsFirstAndTheRestComesOffTheHitPoints) {
    const DamageCase& c = GetParam();
    auto* ship = Engine::GameObject::Create("Ship")->AddComponent<BaseShip>();
    ship->Init(1, 1, 1, 100, true);
    // These setters run before the listeners are attached, which keeps their own events out of the
    // log.
    ship->SetHp(c.hp);
    ship->SetDefense(c.defense);
    std::vector<std::string> events;
    ship->onHpChanged.Subscribe([&](int hp) { events.push_back("hp " + std::to_string(hp)); });
    ship->onDefenseChanged.Subscribe(
        [&](int defense) { events.push_back("defense " + std::to_string(defense)); });
    ship->onAttackChanged.Subscribe(
        [&](int attack) { events.push_back("attack " + std::to_string(attack)); });

    ship->ReceiveDamage(c.damage);

    EXPECT_EQ(ship->Hp(), c.expectedHp);
    EXPECT_EQ(ship->Defense(), c.expectedDefense);
    EXPECT_EQ(events, c.events);
}

// A value that the hit does not touch raises no event. When both change, hit points are reported
// before defence: 3 defence against 5 damage leaves 2 to come off 40, giving hp 38 and then
// defense 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, BaseShipDamage,
    ::testing::Values(DamageCase{"DefenceEqualToDamage", 40, 5, 5, 40, 0, {"defense 0"}},
                      DamageCase{"DefenceAboveDamage", 40, 9, 5, 40, 4, {"defense 4"}},
                      DamageCase{"DefenceBelowDamage", 40, 3, 5, 38, 0, {"hp 38", "defense 0"}},
                      DamageCase{"NoDefence", 40, 0, 5, 35, 0, {"hp 35"}},
                      DamageCase{"HitPointsStopAtZero", 4, 0, 9, 0, 0, {"hp 0"}},
                      DamageCase{"DefenceThenHitPointsStopAtZero", 4, 2, 9, 0, 0, {"hp 0", "defense 0"}}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// DealDamage lowers the ship's own attack, so 3 - 5 stops at 0. The second SetHp with 0 still
// raises its event, and listeners must expect repeats.
TEST(BaseShip, SettersClampAtZeroAndRaiseEvenWhenNothingChanged) {
    Engine::HeadlessRunner runner;
    auto* ship = Engine::GameObject::Create("Ship")->AddComponent<BaseShip>();
    std::vector<std::string> events;
    ship->onHpChanged.Subscribe([&](int hp) { events.push_back("hp " + std::to_string(hp)); });
    ship->onAttackChanged.Subscribe(
        [&](int attack) { events.push_back("attack " + std::to_string(attack)); });
    // The listeners are already attached here, and Init raises the hit point event but none for
    // attack.
    ship->Init(4, 5, 6, 80, false);
    ship->SetAttack(3);
    ship->DealDamage(5);
    ship->SetHp(-7);
    ship->SetHp(0);

    EXPECT_EQ(events, (std::vector<std::string>{"hp 80", "attack 3", "attack 0", "hp 0", "hp 0"}));
    EXPECT_EQ(ship->Attack(), 0);
    EXPECT_EQ(ship->MaxHp(), 80);
    EXPECT_EQ(ship->ShipTypeId(), 4);
    EXPECT_EQ(ship->SkinTypeId(), 5);
    EXPECT_EQ(ship->ShellTypeId(), 6);
    EXPECT_FALSE(ship->IsLeftPosition());
}

// Defence leaves 2147483647 - 2147483000 = 647 damage, and 2147483600 - 647 = 2147482953. The
// setter accepts that start value although the maximum is 100, so hit points are not capped from
// above.
TEST(BaseShip, ExtremeNumbersSaturateInsteadOfWrapping) {
    Engine::HeadlessRunner runner;
    auto* ship = Engine::GameObject::Create("Ship")->AddComponent<BaseShip>();
    ship->Init(1, 1, 1, 100, true);
    ship->SetHp(2147483600);
    ship->SetDefense(2147483000);
    ship->ReceiveDamage(2147483647);
    EXPECT_EQ(ship->Hp(), 2147482953);
    EXPECT_EQ(ship->Defense(), 0);
    ship->SetAttack(5);
    // Subtracting the lowest int from 5 would overflow, so the attack stops at the highest int
    // instead.
    ship->DealDamage(-2147483647 - 1);
    EXPECT_EQ(ship->Attack(), 2147483647);
}

// With a maximum of 0 the ratio would divide by zero, so the answer is fixed at 0. The second Init
// reuses the ship with a maximum of 200.
TEST(BaseShip, PercentOfAShipWithoutHitPointsIsZero) {
    Engine::HeadlessRunner runner;
    auto* ship = Engine::GameObject::Create("Ship")->AddComponent<BaseShip>();
    ship->Init(1, 1, 1, 0, true);
    EXPECT_EQ(ship->PercentHp(), 0.0f);
    ship->Init(1, 1, 1, 200, true);
    ship->SetHp(50);
    EXPECT_EQ(ship->PercentHp(), 0.25f);
    EXPECT_FALSE(ship->IsFullHp());
}

}  // namespace
}  // namespace BattleTest
