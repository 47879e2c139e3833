/*
 * Checks a coroutine wrapper that runs on an owning behaviour and keeps the value yielded last.
 * The first step runs during construction and later ones with each runner step. The value stays
 * readable after the routine ends, be it by finishing, by the end of its owner or by an exception.
 */
#include "core/RoutineWithData.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "core/CoreFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/scene/Object.h"

namespace CoreTest {
namespace {

using Ornavel::Core::DataRoutine;
using Ornavel::Core::RoutineWithData;

class Owner : public Engine::Behaviour {};

// Counts the frames of a target that are gone, so a test sees that it was freed.
struct FrameGuard {
    // Points at a counter in the test, which must outlive the routine; it is declared first there
    // for that reason.
    int* destroyed;
    ~FrameGuard() { ++*destroyed; }
};

DataRoutine<std::string> Steps(int* destroyed) {
    const FrameGuard guard{destroyed};
    co_yield std::string("first");
    co_yield std::nullopt;
    co_yield std::string("third");
}

DataRoutine<int> Throws() {
    co_yield 1;
    throw std::runtime_error("broken step");
}

TEST(RoutineWithData, RunsOneStepPerFrameAndKeepsWhatEachStepYielded) {
    Engine::HeadlessRunner runner;
    auto* owner = Engine::GameObject::Create("Owner")->AddComponent<Owner>();
    int destroyed = 0;
    const RoutineWithData<std::string> routine(*owner, Steps(&destroyed));
    // The first step runs at once.
    EXPECT_EQ(routine.Result(), std::optional<std::string>("first"));
    EXPECT_FALSE(routine.Routine().IsDone());
    runner.Step();
    // An empty yield replaces the earlier value instead of leaving "first" in place.
    EXPECT_EQ(routine.Result(), std::nullopt);
    runner.Step();
    EXPECT_EQ(routine.Result(), std::optional<std::string>("third"));
    EXPECT_FALSE(routine.Routine().IsDone());
    // After three yields a fourth resume is needed to reach the end of the body; it yields
    // nothing, so "third" remains.
    runner.Step();
    EXPECT_TRUE(routine.Routine().IsDone());
    EXPECT_EQ(routine.Result(), std::optional<std::string>("third"));
    EXPECT_EQ(destroyed, 1);
}

TEST(RoutineWithData, StopsWithItsOwnerAndEndsOnAFailingStep) {
    Engine::HeadlessRunner runner;
    Engine::GameObject* object = Engine::GameObject::Create("Owner");
    auto* owner = object->AddComponent<Owner>();
    int destroyed = 0;
    const RoutineWithData<std::string> stopped(*owner, Steps(&destroyed));
    Engine::Object::Destroy(object);
    runner.Step();
    EXPECT_TRUE(stopped.Routine().IsDone());
    EXPECT_EQ(stopped.Result(), std::optional<std::string>("first"));

    LogCapture log;
    auto* second = Engine::GameObject::Create("Second")->AddComponent<Owner>();
    const RoutineWithData<int> failing(*second, Throws());
    // Resumes past the yielded 1 into the throw. The exception must not leave Step: it ends the
    // routine and reaches the log.
    runner.Step();
    EXPECT_TRUE(failing.Routine().IsDone());
    EXPECT_EQ(failing.Result(), std::optional<int>(1));
    EXPECT_TRUE(log.Contains("broken step"));
}

}  // namespace
}  // namespace CoreTest
