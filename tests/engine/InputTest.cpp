/*
 * Injects key and pointer events, steps a headless frame and checks what a behaviour's Update read
 * from the input state in that frame. The fixture places a probe in the world that copies the
 * state into a shared reading on every update, so a test injects first, steps, and then looks at
 * the reading. Some checks query the input directly between frames, to show that an injected event
 * is not visible before the step and that an edge is gone after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Probe.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/loop/Input.h"

namespace EngineTest {
namespace {

using Engine::Input;
using Engine::KeyCode;
using Engine::Vector2;

// Records, in every Update, what a behaviour would read from Input.
struct Reading {
    // The fields are filled by position from a braced list in SetUp, so their order must match the
    // order of the queries there.
    bool escapeDown = false, escapeUp = false, escapeHeld = false;
    bool pointerDown = false, pointerUp = false, pointerHeld = false, mouse0Down = false;
    int touches = 0;
    Vector2 position;
    std::size_t events = 0;
};

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The probe gets no log, because these tests look at the reading and not at hook order.
        AddProbe(Engine::GameObject::Create("Reader"), "R", nullptr, [this](Probe& p) {
            p.onUpdate = [this](Probe&) {
                now = Reading{Input::GetKeyDown(KeyCode::Escape),
                              Input::GetKeyUp(KeyCode::Escape),
                              Input::GetKey(KeyCode::Escape),
                              Input::GetMouseButtonDown(0),
                              Input::GetMouseButtonUp(0),
                              Input::GetMouseButton(0),
                              Input::GetKeyDown(KeyCode::Mouse0),
                              Input::TouchCount(),
                              Input::MousePosition(),
                              Input::PointerEvents().size()};
            };
        });
    }

    // Built before SetUp runs, so the engine is ready when the reader object is created.
    Engine::HeadlessRunner runner;
    Reading now;
};

TEST_F(InputTest, AKeyIsDownAndUpForExactlyOneFrame) {
    Input::InjectKeyTap(KeyCode::Escape);
    // The tap is only queued here; its edges appear in the next frame. Both fall in that one
    // frame, and since the release comes last the key does not read as held.
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    runner.Step();
    EXPECT_TRUE(now.escapeDown);
    EXPECT_TRUE(now.escapeUp);
    EXPECT_FALSE(now.escapeHeld);
    runner.Step();
    EXPECT_FALSE(now.escapeDown || now.escapeUp);

    Input::InjectKeyDown(KeyCode::Escape);
    runner.Step();
    EXPECT_TRUE(now.escapeDown && now.escapeHeld);
    runner.Step();
    EXPECT_TRUE(!now.escapeDown && now.escapeHeld);
    Input::InjectKeyUp(KeyCode::Escape);
    runner.Step();
    EXPECT_TRUE(now.escapeUp && !now.escapeHeld);
    // The frame that showed the release is over, so the edge is already cleared for code running
    // between frames.
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(InputTest, ThePrimaryPointerIsMouseButtonZeroFromPressToRelease) {
    Input::InjectPointerDown({10, 20});
    runner.Step();
    EXPECT_TRUE(now.pointerDown && now.pointerHeld && now.mouse0Down);
    EXPECT_EQ(now.touches, 1);
    EXPECT_EQ(now.position, (Vector2{10, 20}));
    Input::InjectPointerMove({30, 40});
    runner.Step();
    EXPECT_TRUE(!now.pointerDown && now.pointerHeld);
    EXPECT_EQ(now.position, (Vector2{30, 40}));
    // Read between frames, after the move has been consumed, so the finger counts as resting.
    EXPECT_EQ(Input::GetTouch(0).phase, Engine::TouchPhase::Stationary);
    Input::InjectPointerUp({35, 45});
    runner.Step();
    EXPECT_TRUE(now.pointerUp && !now.pointerHeld);
    // A released finger is still counted in the frame of its release and is gone one frame later,
    // while the position stays where it was lifted.
    EXPECT_EQ(now.touches, 1);
    runner.Step();
    EXPECT_EQ(now.touches, 0);
    EXPECT_EQ(now.position, (Vector2{35, 45}));

    // A tap within one frame: both edges in that frame, the events in order.
    Input::InjectPointerDown({1, 1});
    Input::InjectPointerUp({1, 1});
    runner.Step();
    EXPECT_TRUE(now.pointerDown && now.pointerUp);
    EXPECT_EQ(now.events, 2u);
}

TEST_F(InputTest, SingleTouchModeDropsASecondFinger) {
    Input::SetMultiTouchEnabled(false);
    Input::InjectPointerDown({1, 1}, 0);
    Input::InjectPointerDown({5, 5}, 1);
    runner.Step();
    EXPECT_EQ(now.touches, 1);
    EXPECT_EQ(now.events, 1u);
    Input::InjectPointerUp({1, 1}, 0);
    // The second finger's press was dropped, so its release must be dropped too: one event
    // arrives, not two.
    Input::InjectPointerUp({5, 5}, 1);
    runner.Step();
    EXPECT_EQ(now.events, 1u);

    Input::SetMultiTouchEnabled(true);
    Input::InjectPointerDown({1, 1}, 0);
    Input::InjectPointerDown({5, 5}, 1);
    runner.Step();
    EXPECT_EQ(now.touches, 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    // With two fingers down, the mouse position follows the first one.
    EXPECT_EQ(now.position, (Vector2{1, 1}));
}

}  // namespace
}  // namespace EngineTest
