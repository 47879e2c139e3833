/*
 * The tests here build a battle from its registered templates, hand it a match, and check which
 * ships and decorations come out. Two inputs steer the outcome: the match type and a scripted
 * random source, which has to be in place before Init because Init draws from it. The boss ship
 * and the fog are also built by hand on bare objects, so their timing can be measured frame by
 * frame with the headless runner.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/player/PlayerInfo.h"
#include "data/ships/ShipInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "engine/loop/Time.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonData.h"
#include "data/match/Match.h"
#include "game/ScriptedRandom.h"
#include "game/board/SpriteRenderer.h"
#include "game/battle/AfkEventBossShip.h"
#include "game/battle/BattleHandler.h"
#include "game/battle/BattleTemplates.h"
#include "game/battle/EffectView.h"
#include "game/battle/Fog.h"
#include "game/battle/Ship.h"
#include "support/LogCapture.h"

namespace BattleTest {
namespace {

using Ornavel::E_MatchType;
using Ornavel::Match;
using Ornavel::PlayerInfo;
using Ornavel::ShipInfo;
using Ornavel::Game::Battle::AfkEventBossShip;
using Ornavel::Game::Battle::BattleHandler;
using Ornavel::Game::Battle::Fog;
using Ornavel::Game::Battle::Ship;

// Only the ship type, skin, shell and hit points vary between cards; the tests read these back
// from the ships that Init creates. The other arguments are fixed filler.
std::shared_ptr<PlayerInfo> Card(int shipType, int skinType, int shellType, int maxHp) {
    return std::make_shared<PlayerInfo>(
        false, "alias", "NL", "Anne", 3, maxHp, false,
        std::make_shared<ShipInfo>(7, shipType, 2, 8, skinType, std::vector<Ornavel::E_SkinPropertyType>{}),
        nullptr, nullptr, 0, 0, shellType, 0);
}

class BattleSetup : public ::testing::Test {
protected:
    void SetUp() override { Ornavel::Game::Battle::RegisterBattleTemplates(); }

    // One frame is 0.01 s, so frame counts in these tests are hundredths of a second.
    Engine::HeadlessRunner runner{0.01f};
    ScriptedRandom random;
};

TEST_F(BattleSetup, InitMakesBothShipsAndPicksTheDecorations) {
    BattleHandler* handler = Ornavel::Game::Battle::BuildBattle();
    handler->SetRandomSource(random);
    // The two values straddle the limit: 0.29 is below 0.3 and shows the bird, while 0.3 itself is
    // not below it and leaves the fog hidden. A hidden fog makes no draw of its own, so two values
    // are enough.
    random.values = {0.29f, 0.3f};
    auto match = std::make_shared<Match>(E_MatchType::PVP, 5, Card(3, 11, 4, 120), Card(6, 12, 9, 90), 2,
                                         std::nullopt, std::nullopt);

    handler->Init(match);

    auto* player = dynamic_cast<Ship*>(handler->PlayerShip());
    auto* opponent = dynamic_cast<Ship*>(handler->OpponentShip());
    ASSERT_NE(player, nullptr);
    ASSERT_NE(opponent, nullptr);
    Engine::GameObject* battle = handler->GetGameObject();
    EXPECT_EQ(player->GetGameObject()->GetParent(), battle->FindChild("PlayerShip"));
    EXPECT_EQ(opponent->GetGameObject()->GetParent(), battle->FindChild("OpponentShip"));
    EXPECT_EQ(player->ShipTypeId(), 3);
    EXPECT_EQ(player->SkinTypeId(), 11);
    EXPECT_EQ(player->ShellTypeId(), 4);
    EXPECT_EQ(player->MaxHp(), 120);
    EXPECT_TRUE(player->IsLeftPosition());
    EXPECT_EQ(player->EndAnimationType(), Ship::E_EndAnimationType::Normal);
    EXPECT_EQ(opponent->ShipTypeId(), 6);
    EXPECT_EQ(opponent->Hp(), 90);
    EXPECT_FALSE(opponent->IsLeftPosition());
    EXPECT_TRUE(battle->FindChild("Bird")->IsActiveSelf());
    EXPECT_FALSE(battle->FindChild("Fog")->IsActiveSelf());
    // The three effects start hidden.
    for (const char* effect : {"ShipBonus", "DamageChange", "FinalExplosion"}) {
        EXPECT_FALSE(player->GetGameObject()->FindChild(effect)->IsActiveSelf()) << effect;
    }
}

TEST_F(BattleSetup, InABattleEventThePlayersShipSinksFastAndAMissingBossLeavesTheBattleEmpty) {
    TestSupport::LogCapture log;
    BattleHandler* handler = Ornavel::Game::Battle::BuildBattle();
    handler->SetRandomSource(random);
    auto match = std::make_shared<Match>(E_MatchType::BattleEvent_Category1, 5, Card(3, 11, 4, 120),
                                         Card(6, 12, 9, 900), 2, std::nullopt, std::nullopt);
    handler->Init(match);

    auto* player = dynamic_cast<Ship*>(handler->PlayerShip());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->EndAnimationType(), Ship::E_EndAnimationType::FastWithoutBlackout);
    // The opponent's card does not become an ordinary ship in a battle event; without a boss the
    // slot stays null.
    EXPECT_EQ(handler->OpponentShip(), nullptr);
    // No frame runs between the start and the check, so the routine has to finish within
    // StartRoutine itself, leaving only its log message.
    const Engine::RoutineHandle handle = handler->StartRoutine(handler->ShowBattle({}, {}));
    EXPECT_TRUE(handle.IsDone());
    EXPECT_TRUE(log.Contains("ShowBattle without both ships"));
}

TEST_F(BattleSetup, EachDecorationShowsBelowThirtyPercentAndTheFogDrawsFromTheBattlesSource) {
    BattleHandler* handler = Ornavel::Game::Battle::BuildBattle();
    handler->SetRandomSource(random);
    // The bird's draw, the fog's draw, then the fog's own draw for its first look.
    random.values = {0.3f, 0.1f, 0.9f};
    handler->Init(std::make_shared<Match>(E_MatchType::Training, 0, Card(3, 11, 4, 120), Card(6, 12, 9, 90),
                                          2, std::nullopt, std::nullopt));
    Engine::GameObject* battle = handler->GetGameObject();
    EXPECT_FALSE(battle->FindChild("Bird")->IsActiveSelf());
    Engine::GameObject* fog = battle->FindChild("Fog");
    ASSERT_TRUE(fog->IsActiveSelf());
    EXPECT_TRUE(fog->GetComponent<Ornavel::Game::SpriteRenderer>()->IsEnabled());
    // An empty list proves that the fog took the third value from the battle's source and not from
    // one of its own.
    EXPECT_TRUE(random.values.empty());
}

// The attack lasts 1.2 s and its optional event comes at 0.7 s; the frame counts in the BossBlow
// cases follow from these two times.
std::shared_ptr<const Engine::SkeletonData> BossSkeleton(bool withHitEvent) {
    auto data = std::make_shared<Engine::SkeletonData>();
    data->skins = {"default"};
    Engine::SkeletonAnimationData attack{"attack", 1.2f, {}};
    if (withHitEvent) {
        Engine::SkeletonEventData blow;
        blow.name = "blow";
        blow.time = 0.7f;
        attack.events.push_back(blow);
    }
    // The attack is copied into the list here, so its event has to be added before this line.
    data->animations = {{"idle", 2.0f, {}}, {"hit", 0.4f, {}}, attack, {"lose", 1.5f, {}}};
    return data;
}

AfkEventBossShip* MakeBoss(bool withHitEvent) {
    Engine::GameObject* root = Engine::GameObject::Create("Boss");
    auto* skeleton = root->AddComponent<Engine::SkeletonAnimation>();
    skeleton->SetSkeletonData(BossSkeleton(withHitEvent));
    auto* boss = root->AddComponent<AfkEventBossShip>();
    // The four animation names and the event name must match the skeleton data. The vector at the
    // end becomes the boss's local position once Init has run.
    boss->SetDesign({skeleton, "idle", "hit", "attack", "lose", "blow", {2.5f, 0.2f, 0.0f}});
    boss->Init(1, 1, 1, 500, false);
    return boss;
}

struct BlowCase {
    const char* name;
    bool withHitEvent;
    // Frames at 100 per second from the attack to the blow.
    int frames;
    bool warned;
};

class BossBlow : public BattleSetup, public ::testing::WithParamInterface<BlowCase> {};

TEST_P(BossBlow, LandsAtTheHitEventOrWithoutItAtTheEndOfTheAttack) {
    const BlowCase& c = GetParam();
    // The capture has to exist before the boss is made, because the warning about a missing event
    // is logged while MakeBoss runs.
    TestSupport::LogCapture log;
    AfkEventBossShip* boss = MakeBoss(c.withHitEvent);
    EXPECT_EQ(boss->GetTransform()->LocalPosition(), (Engine::Vector3{2.5f, 0.2f, 0.0f}));
    EXPECT_EQ(boss->Skeleton()->GetCurrent(0)->AnimationName(), "idle");
    EXPECT_EQ(log.Contains("has no event blow"), c.warned);
    std::vector<std::int64_t> blows;
    boss->onShootAnimationEnded.Subscribe([&](bool isMiss) {
        EXPECT_FALSE(isMiss);
        blows.push_back(Engine::Time::FrameCount());
    });
    const std::int64_t start = Engine::Time::FrameCount();

    boss->ShowShoot(false);
    // Two seconds outlast the 1.2 s attack, so a second report at the end of the animation would
    // be caught, and the boss has time to return to idle.
    runner.RunFrames(200);

    ASSERT_EQ(blows.size(), 1u);
    // One frame of tolerance absorbs rounding in the summed frame times.
    EXPECT_NEAR(static_cast<double>(blows[0] - start), c.frames, 1.0);
    EXPECT_EQ(boss->Skeleton()->GetCurrent(0)->AnimationName(), "idle");
}

// With the event the blow lands after 0.7 s * 100 = 70 frames; without it, at the end of the
// attack, after 1.2 s * 100 = 120 frames.
INSTANTIATE_TEST_SUITE_P(Cases, BossBlow,
                         ::testing::Values(BlowCase{"AtTheEvent", true, 70, false},
                                           BlowCase{"AtTheEndWithoutTheEvent", false, 120, true}),
                         [](const ::testing::TestParamInfo<BlowCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(BattleSetup, BossWithoutAnAttackAnimationLandsItsBlowAtOnce) {
    Engine::GameObject* root = Engine::GameObject::Create("Boss");
    auto* skeleton = root->AddComponent<Engine::SkeletonAnimation>();
    skeleton->SetSkeletonData(BossSkeleton(true));
    auto* boss = root->AddComponent<AfkEventBossShip>();
    // The skeleton has no animation called "strike", so there is neither an event nor an end to
    // wait for. The blow must be reported inside ShowShoot, since no frame runs before the check.
    boss->SetDesign({skeleton, "idle", "hit", "strike", "lose", "blow", {}});
    boss->Init(1, 1, 1, 500, false);
    int blows = 0;
    boss->onShootAnimationEnded.Subscribe([&](bool) { ++blows; });
    boss->ShowShoot(false);
    EXPECT_EQ(blows, 1);
}

TEST_F(BattleSetup, BuiltInBossCarriesItsHitEvent) {
    auto boss = Engine::Resources::Load<Engine::Template>(Ornavel::Game::Battle::kBossTemplatePath);
    ASSERT_NE(boss, nullptr);
    auto* copy = Engine::Instantiate(boss->GetComponent<AfkEventBossShip>(),
                                     static_cast<Engine::GameObject*>(nullptr));
    ASSERT_NE(copy, nullptr);
    copy->Init(1, 1, 1, 100, false);
    EXPECT_TRUE(copy->HasHitEvent());
}

TEST_F(BattleSetup, FogDriftsAndWrapsAroundShowingItselfAtRandom) {
    Engine::GameObject* object = Engine::GameObject::Create("Fog");
    // The object stays inactive until the fog is fully configured, because activating it triggers
    // the first draw.
    object->SetActive(false);
    auto* fog = object->AddComponent<Fog>();
    auto* renderer = object->AddComponent<Ornavel::Game::SpriteRenderer>();
    fog->SetRenderer(renderer);
    fog->SetRandomSource(random);
    fog->SetLimitX(1.0f);
    fog->SetSpeed(10.0f);
    // The first value is used on activation and hides the fog; the second is used when it wraps
    // around and shows it again.
    random.values = {0.2f, 0.8f};
    object->SetActive(true);
    EXPECT_FALSE(renderer->IsEnabled());
    // Ten frames of 0.01 s at speed 10 move the fog by 1.0, exactly to the limit, where it does
    // not wrap yet. The next frame puts it at -1.0.
    runner.RunFrames(10);
    EXPECT_NEAR(object->GetTransform()->LocalPosition().x, 1.0f, 1e-4f);
    runner.RunFrames(1);
    EXPECT_NEAR(object->GetTransform()->LocalPosition().x, -1.0f, 1e-4f);
    EXPECT_TRUE(renderer->IsEnabled());
}

}  // namespace
}  // namespace BattleTest
