#pragma once
// Animators of the match HUD's widgets and panels. Each widget plays a named clip from its start
// (the first frame applied at once) and learns of its end by the clip's end event; its animating
// flag is the animator's enabled state. The clips built here stand in for authored ones: a plain
// length and an end event, no tracks.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/AnimatorController.h"

namespace Engine {
class Animator;
class GameObject;
}  // namespace Engine

namespace Ornavel::Game::UI {

struct Clip {
    Clip(std::string name, float seconds, std::string endEvent = {}, bool loop = false,
         std::vector<std::pair<float, std::string>> events = {})
        : name(std::move(name)),
          seconds(seconds),
          endEvent(std::move(endEvent)),
          loop(loop),
          events(std::move(events)) {}

    std::string name;
    float seconds = 0.3f;
    // Called at the clip's last frame; empty for none.
    std::string endEvent;
    bool loop = false;
    // Further events by normalized time, before the end.
    std::vector<std::pair<float, std::string>> events;
};

std::shared_ptr<const Engine::AnimatorController> MakeClips(const std::vector<Clip>& clips);
// A disabled animator with those clips on `object`.
Engine::Animator* AddClips(Engine::GameObject* object, const std::vector<Clip>& clips);
// Enables the animator and plays the state from its start, applying its first frame now.
void PlayFromStart(Engine::Animator* animator, std::string_view state);

}  // namespace Ornavel::Game::UI
