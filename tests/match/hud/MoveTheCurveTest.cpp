/*
 * Runs a mover for a set number of frames in each animation type and wrap mode, then checks how
 * far it ended from its start. The fixture builds the mover, the runner advances the frames, and a
 * table holds the expected offsets. The fixed step is global state, so it is changed before the
 * test and put back afterwards for the rest of the process.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/loop/Time.h"
#include "engine/scene/Transform.h"
#include "game/hud/MoveTheCurve.h"

namespace HudTest {
namespace {

using Ornavel::MoveTheCurve;
using Vec = Engine::Vector3;

// Frames of a tenth of a second against a fixed step of 1/32 s: the mover takes the fixed step.
class MoveTheCurveTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousStep = Engine::Time::FixedDeltaTime();
        Engine::Time::SetFixedDeltaTime(0.03125f);
    }
    void TearDown() override { Engine::Time::SetFixedDeltaTime(previousStep); }

    // The object stays inactive until its position, type, wrap mode and distances are set, so the
    // mover becomes active with its final settings. The test reads the start position before any
    // frame runs, so it must already be known on return.
    MoveTheCurve* Make(MoveTheCurve::AnimationType type, MoveTheCurve::WrapMode wrap) {
        Engine::GameObject* object = Engine::GameObject::Create("Mover");
        object->SetActive(false);
        object->GetTransform()->SetLocalPosition({1.0f, 2.0f, 3.0f});
        auto* mover = object->AddComponent<MoveTheCurve>();
        mover->animationType = type;
        mover->wrapMode = wrap;
        mover->distanceMultiplier = {10.0f, 20.0f, 30.0f};
        object->SetActive(true);
        return mover;
    }
    static Vec Offset(const MoveTheCurve* mover) {
        return mover->GetTransform()->LocalPosition() - mover->StartPosition();
    }

    Engine::HeadlessRunner runner{0.1f};
    float previousStep = 0.02f;
};

TEST_F(MoveTheCurveTest, EachTypeMovesAlongItsCurvesOneFixedStepAFrame) {
    using Type = MoveTheCurve::AnimationType;
    using Wrap = MoveTheCurve::WrapMode;
    struct Case {
        const char* name;
        Type type;
        Wrap wrap;
        int frames;
        Vec offset;
    };
    // At 1/32 a step, 16 frames make 0.5, 32 make 1.0 and 48 make 1.5. Ping-pong folds 1.5 back to
    // 0.5, half of the x distance 10, hence 5. The square at 12 frames stands at 0.375: x is
    // complete and y is halfway along 20. The z distance of 30 must not show in any case.
    const std::vector<Case> cases{
        {"horizontal halfway", Type::Horizontal, Wrap::Loop, 16, {5.0f, 0.0f, 0.0f}},
        {"horizontal looped to its start", Type::Horizontal, Wrap::Loop, 32, {0.0f, 0.0f, 0.0f}},
        {"horizontal held at its end", Type::Horizontal, Wrap::Clamp, 48, {10.0f, 0.0f, 0.0f}},
        {"horizontal on its way back", Type::Horizontal, Wrap::PingPong, 48, {5.0f, 0.0f, 0.0f}},
        {"vertical halfway", Type::Vertical, Wrap::Loop, 16, {0.0f, 10.0f, 0.0f}},
        {"diagonal halfway", Type::Diagonal, Wrap::Loop, 16, {5.0f, 10.0f, 0.0f}},
        {"square on its second side", Type::Square, Wrap::Loop, 12, {10.0f, 10.0f, 0.0f}},
        {"circle at its far side", Type::Circle, Wrap::Loop, 16, {10.0f, 0.0f, 0.0f}},
        {"circle a quarter round", Type::Circle, Wrap::Loop, 8, {5.0f, 10.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        MoveTheCurve* mover = Make(c.type, c.wrap);
        EXPECT_EQ(mover->StartPosition(), (Vec{1.0f, 2.0f, 3.0f})) << c.name;
        runner.RunFrames(c.frames);
        EXPECT_FLOAT_EQ(mover->Time(), 0.03125f * static_cast<float>(c.frames)) << c.name;
        const Vec offset = Offset(mover);
        EXPECT_NEAR(offset.x, c.offset.x, 1e-4f) << c.name;
        EXPECT_NEAR(offset.y, c.offset.y, 1e-4f) << c.name;
        EXPECT_NEAR(offset.z, c.offset.z, 1e-4f) << c.name;
        // The cases share one runner, so a mover left alive would go on moving during the next
        // case's frames.
        Engine::Destroy(mover->GetGameObject());
    }
}

}  // namespace
}  // namespace HudTest
