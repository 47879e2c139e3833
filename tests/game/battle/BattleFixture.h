#pragma once
// A headless battle at 100 frames a second (so the controller's waits of 0.06 and 0.09 s are 6
// and 9 frames): ships that record what they were asked to show, a scripted random source and
// the battle's sounds registered, so the headless output records them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/assets/Resources.h"
#include "engine/loop/Time.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/HeadlessAudioOutput.h"
#include "game/ScriptedRandom.h"
#include "game/battle/BaseShip.h"
#include "game/battle/BattleHandler.h"

namespace BattleTest {

using Ornavel::E_PlayerStatus;
using Ornavel::PlayerRoundResult;
using Ornavel::Game::E_ChipType;
using Ornavel::Game::Battle::BaseShip;
using Ornavel::Game::Battle::BattleHandler;

// Records the show operations and the damage it takes, and keeps the model's behaviour.
class RecordingShip : public BaseShip {
public:
    std::vector<std::string> shows;
    std::vector<int> received;
    // When set, each volley reports one landed shot at once.
    bool landsAtOnce = false;

    void ReceiveDamage(int damage) override {
        received.push_back(damage);
        BaseShip::ReceiveDamage(damage);
    }
    void ShowReceiveDamage() override { shows.push_back("hit reaction"); }
    void ShowShoot(bool withMiss) override {
        shows.push_back(withMiss ? "shoot with miss" : "shoot");
        if (landsAtOnce) {
            OnShootAnimationEnded(false);
        }
    }
    void ShowBuff(E_ChipType chipType) override {
        shows.push_back("buff " + Ornavel::Game::ToString(chipType));
        BaseShip::ShowBuff(chipType);
    }
    void HideBuff(E_ChipType chipType) override {
        shows.push_back("hide " + Ornavel::Game::ToString(chipType));
        BaseShip::HideBuff(chipType);
    }
    void ShowWin() override { shows.push_back("win"); }
    void ShowLose() override { shows.push_back("lose"); }
};

inline PlayerRoundResult Result(E_PlayerStatus status, int hpLeft = 50) {
    PlayerRoundResult result;
    result.PlayerStatus = status;
    result.Hp = 100;
    result.HpLeft = hpLeft;
    return result;
}

class BattleFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.01f;

    void SetUp() override {
        for (const char* clip :
             {"Sounds/BattleStart", "Sounds/HeartUse", "Sounds/ParrotUse", "Sounds/OctopusUse",
              "Sounds/ShipBoomChange", "Sounds/ShipBoom", "Sounds/shot1", "Sounds/shot2"}) {
            Engine::Resources::RegisterAudioClip(clip, 0.1f);
        }
        for (const char* clip : {"Music/Battle1", "Music/Battle2"}) {
            Engine::Resources::RegisterAudioClip(clip, 60.0f);
        }
        handler = Engine::GameObject::Create("Battle")->AddComponent<BattleHandler>();
        handler->SetRandomSource(random);
        player = MakeShip("Player", 100, true);
        opponent = MakeShip("Opponent", 100, false);
        handler->SetPlayerShip(player);
        handler->SetOpponentShip(opponent);
    }

    static RecordingShip* MakeShip(const char* name, int maxHp, bool isLeft) {
        auto* ship = Engine::GameObject::Create(name)->AddComponent<RecordingShip>();
        ship->Init(1, 2, 3, maxHp, isLeft);
        return ship;
    }

    // Runs the routine on the handler to its end; false when it still runs after maxFrames.
    bool RunToEnd(Engine::Routine routine, int maxFrames = 100000) {
        const Engine::RoutineHandle handle = handler->StartRoutine(std::move(routine));
        return runner.RunUntil([&] { return handle.IsDone(); }, maxFrames);
    }

    static Engine::HeadlessAudioOutput& Audio() { return *Engine::AudioOutput::Headless(); }

    Engine::HeadlessRunner runner{kFrame};
    ScriptedRandom random;
    BattleHandler* handler = nullptr;
    RecordingShip* player = nullptr;
    RecordingShip* opponent = nullptr;
};

}  // namespace BattleTest
