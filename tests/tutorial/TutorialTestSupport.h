#pragma once
// Shared pieces of the tutorial tests: hint views built the way a layout builds them (hidden,
// with a Next button, optionally with an animator whose clips end after half a second), the
// pointer's animator, and a log of named happenings in order.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiBuilder.h"

namespace TutorialTest {

inline constexpr float kClipSeconds = 0.5f;

// The two clips of a hint view, each calling its end handler at its last frame, and the
// pointer's clips, which loop.
inline std::shared_ptr<const Engine::AnimatorController> StepController() {
    auto state = [](const char* name, const char* endEvent, bool loop) {
        nlohmann::json json{{"name", name}, {"length", kClipSeconds}, {"loop", loop}};
        if (endEvent != nullptr) {
            json["events"] = nlohmann::json::array({{{"time", 1.0}, {"function", endEvent}}});
        }
        return json;
    };
    const nlohmann::json json{
        {"layers",
         {{{"name", "Base Layer"},
           {"defaultState", "Idle"},
           {"states",
            {state("Idle", nullptr, true), state("ShowAnimation", "OnEndShowAnimation", false),
             state("HideAnimation", "OnEndHideAnimation", false), state("IndicateAnimation", nullptr, true),
             state("SwapChipToLeftAnimation", nullptr, true),
             state("SwapChipToRightAnimation", nullptr, true), state("SwapChipToUpAnimation", nullptr, true),
             state("SwapChipToDownAnimation", nullptr, true)}}}}}};
    std::string error;
    std::optional<Engine::AnimatorController> controller = Engine::AnimatorController::FromJson(json, &error);
    EXPECT_TRUE(controller.has_value()) << error;
    return std::make_shared<const Engine::AnimatorController>(std::move(*controller));
}

inline Engine::Animator* AddAnimator(Engine::GameObject* object) {
    auto* animator = object->AddComponent<Engine::Animator>();
    animator->SetController(StepController());
    animator->SetEnabled(false);
    return animator;
}

// A hidden hint view of type T under `parent` (a root when null) with a Next button and a cloud,
// and an animator when asked for.
template <class T>
T* MakeStep(const std::string& name, bool withAnimator, Engine::GameObject* parent = nullptr) {
    Engine::GameObject* object = Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent);
    object->SetActive(false);
    auto* step = object->AddComponent<T>();
    if (withAnimator) {
        step->SetAnimator(AddAnimator(object));
    }
    step->SetNextButton(Engine::UiBuilder::CreateButton(object, "NextButton", "Next"));
    auto* cloud = Engine::UiBuilder::CreateRect(object, "Cloud", {400.0f, 200.0f});
    step->SetCloudRT(cloud);
    return step;
}

// Names what happened, in order.
class Happenings {
public:
    void Add(std::string what) { names_.push_back(std::move(what)); }
    const std::vector<std::string>& Names() const { return names_; }
    void Clear() { names_.clear(); }

private:
    std::vector<std::string> names_;
};

}  // namespace TutorialTest
