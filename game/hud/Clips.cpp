/*
 * Builds animator controllers from plain clip descriptions by writing them as JSON and passing
 * that to the engine's own loader. AddClips attaches the result to an object, and PlayFromStart
 * later starts one of its states by name.
 */
#include "game/hud/Clips.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/animation/Animator.h"

namespace Ornavel::Game::UI {

std::shared_ptr<const Engine::AnimatorController> MakeClips(const std::vector<Clip>& clips) {
    nlohmann::json states = nlohmann::json::array();
    // The default state is a looping one without events, so enabling the animator does not by
    // itself run a widget's clip or fire its callbacks.
    states.push_back({{"name", "Idle"}, {"length", 1.0}, {"loop", true}});
    for (const Clip& clip : clips) {
        nlohmann::json state{{"name", clip.name}, {"length", clip.seconds}, {"loop", clip.loop}};
        nlohmann::json events = nlohmann::json::array();
        for (const auto& [time, function] : clip.events) {
            events.push_back({{"time", time}, {"function", function}});
        }
        if (!clip.endEvent.empty()) {
            // Event times are fractions of the clip, so 1.0 is the end whatever the length in
            // seconds.
            events.push_back({{"time", 1.0}, {"function", clip.endEvent}});
        }
        if (!events.empty()) {
            state["events"] = std::move(events);
        }
        states.push_back(std::move(state));
    }
    const nlohmann::json json{
        {"layers", {{{"name", "Base Layer"}, {"defaultState", "Idle"}, {"states", std::move(states)}}}}};
    std::string error;
    std::optional<Engine::AnimatorController> controller = Engine::AnimatorController::FromJson(json, &error);
    if (!controller) {
        Base::Log::Error("Clips", "Clips do not load: " + error);
        return nullptr;
    }
    return std::make_shared<const Engine::AnimatorController>(std::move(*controller));
}

Engine::Animator* AddClips(Engine::GameObject* object, const std::vector<Clip>& clips) {
    auto* animator = object->AddComponent<Engine::Animator>();
    animator->SetController(MakeClips(clips));
    // Stays off until PlayFromStart, because widgets read an enabled animator as one that is
    // playing.
    animator->SetEnabled(false);
    return animator;
}

void PlayFromStart(Engine::Animator* animator, std::string_view state) {
    if (animator == nullptr) {
        return;
    }
    animator->SetEnabled(true);
    animator->Play(state, -1, 0.0f);
    animator->Update(0.0f);
}

}  // namespace Ornavel::Game::UI
