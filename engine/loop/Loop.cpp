/*
 * Runs one frame as a fixed chain of phases over the process-wide clock, input, world, routines
 * and scenes. The phase marker is Idle between frames, and Step, WaitUntil and Reset are refused
 * while it is anything else. Three hook lists and the idle wait, each built on first use, are the
 * points where other code plugs in; Reset empties them.
 */
#include "engine/loop/Loop.h"

#include <cmath>
#include <string>
#include <thread>
#include <utility>

#include "base/Log.h"
#include "engine/loop/Application.h"
#include "engine/loop/Input.h"
#include "engine/loop/QualitySettings.h"
#include "engine/math/Random.h"
#include "engine/assets/Resources.h"
#include "engine/loop/RoutineScheduler.h"
#include "engine/scene/SceneManager.h"
#include "engine/loop/Screen.h"
#include "engine/loop/Time.h"
#include "engine/scene/World.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOutput.h"
#include "engine/loop/EveryFrame.h"

namespace Engine {

namespace {

HookList& FrameStartHooks() {
    static HookList hooks;
    return hooks;
}

HookList& FrameEndHooks() {
    static HookList hooks;
    return hooks;
}

HookList& LayoutPasses() {
    static HookList passes;
    return passes;
}

Loop::IdleWait& TheIdleWait() {
    static Loop::IdleWait wait;
    return wait;
}

}  // namespace

ENGINE_EVERY_FRAME void Loop::Step(float deltaSeconds) {
    if (phase_ != Phase::Idle) {
        Base::Log::Warning("Loop", "Step: refused inside a frame");
        return;
    }
    // The finite check is needed for NaN, which a test for below zero would let through. A frame
    // of 0 seconds still runs every phase.
    if (!std::isfinite(deltaSeconds) || deltaSeconds < 0.0f) {
        Base::Log::Warning("Loop", "Step: frame time " + std::to_string(deltaSeconds) + " taken as 0");
        deltaSeconds = 0.0f;
    }
    World& world = World::Get();
    RoutineScheduler& routines = RoutineScheduler::Get();

    Time::Advance(deltaSeconds);
    phase_ = Phase::FrameStart;
    // These run before the input phase, so events a hook injects here count in this same frame.
    FrameStartHooks().Run();
    phase_ = Phase::Input;
    Input::BeginFrame();
    phase_ = Phase::Start;
    world.RunStarts();
    phase_ = Phase::Update;
    world.RunUpdates();
    phase_ = Phase::Routines;
    routines.RunRoutinePass();
    phase_ = Phase::LateUpdate;
    world.RunLateUpdates();
    phase_ = Phase::EndOfFrame;
    routines.RunEndOfFramePass();
    phase_ = Phase::Scenes;
    SceneManager::RunScenePhase();
    phase_ = Phase::Layout;
    LayoutPasses().Run();
    phase_ = Phase::Free;
    routines.Compact();
    world.FreeDestroyed();
    SceneManager::FreeRetiredScenes();
    // One-frame input is cleared before the frame-end hooks, which therefore see no presses or
    // releases; what they inject belongs to the next frame.
    Input::EndFrame();
    FrameEndHooks().Run();
    // Set only after the frame-end hooks, so a hook that calls Step or Reset is refused.
    phase_ = Phase::Idle;
}

HookToken Loop::AddFrameStartHook(std::function<void()> hook) {
    return FrameStartHooks().Add(std::move(hook));
}
bool Loop::RemoveFrameStartHook(HookToken token) {
    return FrameStartHooks().Remove(token);
}
HookToken Loop::AddFrameEndHook(std::function<void()> hook) {
    return FrameEndHooks().Add(std::move(hook));
}
bool Loop::RemoveFrameEndHook(HookToken token) {
    return FrameEndHooks().Remove(token);
}
HookToken Loop::AddLayoutPass(std::function<void()> pass) {
    return LayoutPasses().Add(std::move(pass));
}
bool Loop::RemoveLayoutPass(HookToken token) {
    return LayoutPasses().Remove(token);
}

bool Loop::WaitUntil(Clock::time_point due) {
    if (phase_ != Phase::Idle) {
        Base::Log::Warning("Loop", "WaitUntil: refused inside a frame");
        return false;
    }
    // Called in place: an idle wait never calls into the game, so nothing replaces it mid-call.
    if (const IdleWait& wait = TheIdleWait()) {
        if (wait(due)) {
            return true;
        }
    }
    // An idle wait may return false early; the rest is slept here. With due 16 ms away and a wait
    // that gives up after 5 ms, about 11 ms remain.
    if (Clock::now() < due) {
        std::this_thread::sleep_until(due);
    }
    return false;
}

void Loop::SetIdleWait(IdleWait wait) {
    TheIdleWait() = std::move(wait);
}

void Loop::Reset() {
    if (phase_ != Phase::Idle) {
        Base::Log::Warning("Loop", "Reset: refused inside a frame");
        return;
    }
    // Scenes go first because their disable and destroy hooks run here, while the clock, settings
    // and hook lists still stand. Those are reset afterwards, so changes made by such hooks do not
    // outlast the reset.
    SceneManager::Reset();
    RoutineScheduler::Get().Clear();
    World::Get().FreeDestroyed();
    SceneManager::FreeRetiredScenes();
    Resources::Reset();
    FrameStartHooks().Clear();
    FrameEndHooks().Clear();
    LayoutPasses().Clear();
    TheIdleWait() = nullptr;
    Time::Reset();
    Input::Reset();
    Screen::Reset();
    Application::Reset();
    QualitySettings::Reset();
    Random::Reset();
    AudioListener::ResetGlobals();
    AudioOutput::Reset();
}

}  // namespace Engine
