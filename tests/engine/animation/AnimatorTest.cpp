/*
 * Runs an animator on a small window and checks what it writes to the scene and which events it
 * sends. The controller is parsed from JSON; each step of the runner moves the current state on,
 * its tracks set the group's alpha and the panel's position, and its events reach the view by
 * name, where they are logged. The log is therefore the record of which events fired and in what
 * order. Two further tests cover extreme state lengths, one built in code and one read through the
 * JSON loader.
 */
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/loop/Time.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/RectTransform.h"

namespace {

using Engine::Animator;

// Event and key times are fractions of the state's length, not seconds: time 1 in ShowAnimation,
// which lasts 0.5 s, falls at 0.5 s. Open is true by default, so the way from HideAnimation back
// to Idle waits only for the exit time.
const char* const kController = R"({
  "parameters": [{"name": "Hide", "type": "trigger"}, {"name": "Open", "type": "bool", "default": true}],
  "layers": [{
    "name": "Base Layer", "defaultState": "Idle",
    "states": [
      {"name": "Idle", "length": 1, "loop": true},
      {"name": "ShowAnimation", "length": 0.5,
       "events": [{"time": 0, "function": "OnShowStart"}, {"time": 1, "function": "OnEndShowAnimation"}],
       "tracks": [{"property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
                  {"path": "Panel", "property": "position",
                   "keys": [{"time": 0, "value": [0, -400]}, {"time": 1, "value": [0, 0]}]}]},
      {"name": "HideAnimation", "length": 0.25, "events": [{"time": 1, "function": "OnEndHideAnimation"}]},
      {"name": "Blink", "length": 0.5, "loop": true, "events": [{"time": 0.5, "function": "OnBlink", "int": 7}]}
    ],
    "transitions": [{"from": "Any", "to": "HideAnimation", "conditions": [{"parameter": "Hide", "mode": "if"}]},
                    {"from": "HideAnimation", "to": "Idle", "exitTime": 1,
                     "conditions": [{"parameter": "Open", "mode": "if"}]}]
  }]
})";

// A window-like view: counts its animation events; its end-of-show handler switches the
// animator off, as the game's views do.
class View : public Engine::Behaviour, public Engine::AnimationEventReceiver {
public:
    std::vector<std::string> log;
    // The names registered here must match the "function" strings in kController, as that is how
    // an event finds its handler.
    View() {
        RegisterAnimationEvent("OnShowStart", [this] { log.push_back("start"); });
        RegisterAnimationEvent("OnEndShowAnimation", [this] {
            log.push_back("end show");
            // The animator is looked up when the event arrives, because it is added to the object
            // after this view is constructed. Switching it off here happens in the middle of its
            // own update.
            GetComponent<Animator>()->SetEnabled(false);
        });
        RegisterAnimationEvent("OnEndHideAnimation", [this] { log.push_back("end hide"); });
        RegisterAnimationEvent("OnBlink", [this](const Engine::AnimationEvent& e) {
            log.push_back("blink " + std::to_string(e.intParameter));
        });
    }
};

// Members are initialised in the order they are declared, so object has to stay above the
// components added to it. The child must be called "Panel", the path used by the position track.
class AnimatorTest : public ::testing::Test {
protected:
    Engine::HeadlessRunner runner{0.125f};
    Engine::GameObject* object = Engine::GameObject::CreateWith<Engine::RectTransform>("Window");
    Engine::CanvasGroup* group = object->AddComponent<Engine::CanvasGroup>();
    Engine::RectTransform* panel = static_cast<Engine::RectTransform*>(
        Engine::GameObject::CreateWith<Engine::RectTransform>("Panel", object)->GetTransform());
    View* view = object->AddComponent<View>();
    Animator* animator = object->AddComponent<Animator>();

    void SetUp() override {
        std::string error;
        auto controller = Engine::AnimatorController::FromJson(nlohmann::json::parse(kController), &error);
        ASSERT_TRUE(controller) << error;
        animator->SetController(std::make_shared<const Engine::AnimatorController>(std::move(*controller)));
    }
};

TEST_F(AnimatorTest, ShowStateAppliesItsFirstFrameAtOnceAndCallsItsEndHandlerOnce) {
    // Update with zero seconds shows the first frame without moving time: the event at time 0
    // fires and both tracks take their first key.
    animator->Play("ShowAnimation", 0, 0.0f);
    animator->Update(0.0f);
    EXPECT_EQ(view->log, std::vector<std::string>{"start"});
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_EQ(panel->AnchoredPosition(), Engine::Vector2(0, -400));

    runner.Step();  // 0.125 of 0.5 s
    EXPECT_FLOAT_EQ(group->Alpha(), 0.25f);
    const Engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("ShowAnimation"));
    EXPECT_TRUE(info.IsName("Base Layer.ShowAnimation"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("ShowAnimation"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(info.length, 0.5f);

    // With the step above this makes 4 × 0.125 = 0.5 s, the whole state. The end handler disables
    // the animator, yet the last key is still applied, so alpha ends at 1.
    runner.RunFrames(3);
    EXPECT_EQ(view->log, (std::vector<std::string>{"start", "end show"}));
    EXPECT_FALSE(animator->IsEnabled());
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    // Evaluated again by hand: past its end, a non-looping state fires nothing more.
    animator->Update(1.0f);
    EXPECT_EQ(view->log.size(), 2u);
    // Normalized time runs on above 1 instead of stopping at the end.
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
}

TEST_F(AnimatorTest, TriggersTakeTransitionsAndLoopsFireEveryCycle) {
    animator->SetTrigger("Hide");
    runner.Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("HideAnimation"));
    // HideAnimation lasts 0.25 s, which two frames of 0.125 s cover. Its end event fires, and the
    // exit transition leads to Idle.
    runner.Step();
    runner.Step();
    EXPECT_EQ(view->log, std::vector<std::string>{"end hide"});
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"))
        << "exit time reached and Open holds";
    // A trigger that stayed set would lead from Any into HideAnimation again on this step.
    runner.Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "the trigger was used up";

    view->log.clear();
    animator->Play("Blink");
    runner.RunFrames(8);  // one second: two loops
    EXPECT_EQ(view->log, (std::vector<std::string>{"blink 7", "blink 7"}));
}

TEST_F(AnimatorTest, TimeModesPlaybackAndUnknownStates) {
    animator->Play("ShowAnimation");
    // At scale 0 the state stands still until the animator reads unscaled time; one frame then
    // adds 0.125 / 0.5 = 0.25.
    Engine::Time::SetTimeScale(0.0f);
    runner.Step();
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f) << "scaled time stands";
    animator->SetUpdateMode(Animator::UpdateMode::UnscaledTime);
    runner.Step();
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);

    animator->StartPlayback();
    // Playback time is given in seconds, so 0.25 of 0.5 s reads as 0.5 normalized. The four frames
    // that follow don't move it, as playback holds the time it was given.
    animator->SetPlaybackTime(0.25f);
    runner.RunFrames(4);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    EXPECT_EQ(view->log, std::vector<std::string>{"start"}) << "no events in playback";
    animator->StopPlayback();

    // An unknown name leaves the current state playing.
    animator->Play("NoSuchState");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("ShowAnimation"));
    std::string error;
    EXPECT_FALSE(Engine::AnimatorController::FromJson(
        nlohmann::json::parse(R"({"layers": [{"states": [{}]}]})"), &error));
    EXPECT_NE(error.find("name"), std::string::npos) << error;
}

}  // namespace

namespace {

// A looping state far shorter than a frame, made in code (a file like it is refused): once its
// cycle count passes 2^53 a step must still end, firing at most the bounded number of loops.
TEST_F(AnimatorTest, ATinyLoopingStateEndsEachStepWithABoundedNumberOfLoops) {
    // One update of 0.125 s spans about 1.25e29 cycles of this state. Above 2^53 a double can no
    // longer grow by one, so a loop that counts cycles singly would never reach its end.
    Engine::AnimatorController controller;
    Engine::AnimatorLayer layer;
    Engine::AnimatorState state;
    state.name = "Blink";
    // Without the loader the hash is filled in by hand and has to match the name.
    state.hash = Animator::StringToHash(state.name);
    state.length = 1e-30f;
    state.loop = true;
    Engine::AnimationEvent blink;
    blink.functionName = "OnBlink";
    blink.time = 0.5f;
    state.events.push_back(blink);
    layer.states.push_back(state);
    layer.defaultState = 0;
    controller.layers.push_back(layer);
    animator->SetController(std::make_shared<const Engine::AnimatorController>(std::move(controller)));

    animator->Update(0.125f);
    const std::size_t first = view->log.size();
    EXPECT_GT(first, 0u);
    EXPECT_LE(first, 1001u);
    animator->Update(0.125f);
    // Only the events added by the second call are counted, so the bound holds for each update and
    // not just for the total.
    EXPECT_LE(view->log.size() - first, 1001u);
}

TEST(AnimatorControllerData, StateLengthsBelowTheMinimumAreRefused) {
    // The length is kept as JSON text and pasted into the document, so the loader sees it exactly
    // as a file would spell it, including 1e40, which is too large for a float.
    struct Case {
        const char* length;
        bool loads;
    };
    // Zero loads although it is below the 0.001 minimum; 0.0009 and negative lengths don't.
    const Case cases[] = {{"1e-30", false}, {"0.0009", false}, {"-1", false}, {"1e40", false},
                          {"0", true},      {"0.001", true},   {"0.25", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text =
            std::string(R"({"layers": [{"states": [{"name": "Blink", "loop": true, "length": )") + c.length +
            "}]}]}";
        std::string error;
        const auto controller = Engine::AnimatorController::FromJson(nlohmann::json::parse(text), &error);
        EXPECT_EQ(controller.has_value(), c.loads) << error;
        if (!c.loads) {
            // The message has to name the state, so that the faulty entry can be found in a large
            // controller.
            EXPECT_NE(error.find("Blink"), std::string::npos) << error;
        }
    }
}

}  // namespace
