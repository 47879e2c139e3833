/*
 * Injects Escape taps into a headless engine and compares what the engine's own input reports with
 * what InputHandler lets through while its gate is open and while it is closed. A probe component
 * samples both sources in Update and keeps the answers, which the test reads after each step of
 * the runner.
 */
#include <gtest/gtest.h>

#include "core/behaviours/InputHandler.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/loop/Input.h"
#include "engine/loop/KeyCode.h"

namespace CoreTest {
namespace {

using Ornavel::Core::InputHandler;

// Reads the keys inside the frame, where a press and a release are visible.
class KeyProbe : public Engine::Behaviour {
public:
    bool engineUp = false;
    bool gateDown = false;
    bool gateUp = false;

protected:
    void Update() override {
        // Read past the gate: this proves the tap arrived, so a closed gate cannot pass merely for
        // want of input.
        engineUp = Engine::Input::GetKeyUp(Engine::KeyCode::Escape);
        gateDown = InputHandler::GetKeyDown(Engine::KeyCode::Escape);
        gateUp = InputHandler::GetKeyUp(Engine::KeyCode::Escape);
    }
};

class BackKeyGateTest : public ::testing::Test {
protected:
    // The gate is static and outlives the test, which ends with it closed; later tests in the
    // process would otherwise see no keys.
    void TearDown() override { InputHandler::SetEnabled(true); }
    Engine::HeadlessRunner runner;
};

TEST_F(BackKeyGateTest, AClosedGateHidesEveryKeyThatTheEngineReports) {
    struct Case {
        bool enabled;
        bool down;
        bool up;
    };
    auto* probe = Engine::GameObject::Create("Probe")->AddComponent<KeyProbe>();
    for (const Case c : {Case{true, true, true}, Case{false, false, false}}) {
        SCOPED_TRACE(c.enabled);
        InputHandler::SetEnabled(c.enabled);
        Engine::Input::InjectKeyTap(Engine::KeyCode::Escape);
        runner.Step();
        EXPECT_TRUE(probe->engineUp);
        EXPECT_EQ(probe->gateDown, c.down);
        EXPECT_EQ(probe->gateUp, c.up);
        // A release is reported for one frame only.
        runner.Step();
        EXPECT_FALSE(probe->gateUp);
    }
}

}  // namespace
}  // namespace CoreTest
