/*
 * Runs each small UI behaviour in a headless engine and checks what it does to its object, its
 * material or another object. A test builds its objects, sets the component's fields, steps the
 * runner and reads the state back; where an effect must be immediate, it is read before the next
 * step. The timed behaviours are driven by the fixed time step, once per frame, so their expected
 * values do not depend on the frame length. The date range test needs no engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "core/behaviours/ActiveDependence.h"
#include "core/behaviours/ActiveDependenceScrollView.h"
#include "core/behaviours/AnimationHelper.h"
#include "core/behaviours/CustomStandaloneInputModule.h"
#include "core/behaviours/IgnoreRaycastFilter.h"
#include "core/behaviours/IntensityRGBHelper.h"
#include "core/ObjectPool.h"
#include "core/behaviours/PreloaderBg.h"
#include "core/behaviours/Rotation.h"
#include "core/behaviours/Scale.h"
#include "core/behaviours/UiOffsetAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "engine/loop/Time.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/Material.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/canvas/UiBuilder.h"

namespace {

using Base::DateTime;
using Base::DateTimeKind;
using Engine::GameObject;
using Engine::UiBuilder;
using Ornavel::Core::Rotation;
using Ornavel::Core::Scale;

// The step rule in exact arithmetic: a step on every frame whose accumulated fixed steps reach
// the interval, as the templates mean it.
std::vector<int> StepFrames(double interval, double fixedStep, int frames) {
    // The counter restarts at zero after a step, so time beyond the interval is not carried over.
    // With an interval of 0.05 and a step of 0.02 the third frame reaches 0.06 and turns, then
    // frames 6 and 9, not 5 or 8. An interval of zero turns on every frame. The small slack keeps
    // a sum such as 5 x 0.02 from missing 0.1 through rounding.
    std::vector<int> steps;
    int sinceStep = 0;
    for (int frame = 1; frame <= frames; ++frame) {
        ++sinceStep;
        if (sinceStep * fixedStep >= interval - 1e-9) {
            steps.push_back(frame);
            sinceStep = 0;
        }
    }
    return steps;
}

TEST(Rotation, TurnsInStepsOnTheFixedTimeStepWhateverTheFrameTime) {
    // Intervals and steps as the templates write them, in decimal.
    struct Case {
        double interval;
        double fixedStep;
        float frameSeconds;
    };
    const Case cases[] = {
        {0.1, 0.02, 1.0f / 60.0f},  {0.1, 0.02, 0.5f},         {0.05, 0.02, 1.0f / 30.0f},
        {0.1, 0.025, 1.0f / 60.0f}, {0.0, 0.02, 1.0f / 60.0f},
    };
    // At most 20 turns of 15 degrees make 300, so even the zero interval stays short of a full
    // circle and each difference can be read directly.
    constexpr int kFrames = 20;
    constexpr float kAngle = 15.0f;
    for (const Case& c : cases) {
        // The frame length goes only to the runner and not into the expected list: 0.1 with a step
        // of 0.02 must turn on frames 5, 10, 15 and 20 at 1/60 s as well as at 0.5 s.
        Engine::HeadlessRunner runner(c.frameSeconds);
        Engine::Time::SetFixedDeltaTime(static_cast<float>(c.fixedStep));
        auto* rotation = GameObject::Create("Wheel")->AddComponent<Rotation>();
        rotation->SetAngle(kAngle);
        // The interval is narrowed to float here while the expected frames come from the decimal
        // doubles, so rounding inside the component must not move a turn to a neighbouring frame.
        rotation->SetDeltaTime(static_cast<float>(c.interval));
        const std::vector<int> expected = StepFrames(c.interval, c.fixedStep, kFrames);
        std::vector<int> turned;
        float last = 0.0f;
        for (int frame = 1; frame <= kFrames; ++frame) {
            runner.Step();
            const float now = rotation->GetTransform()->LocalRotation();
            if (now != last) {
                EXPECT_FLOAT_EQ(now - last, kAngle);
                turned.push_back(frame);
            }
            last = now;
        }
        // Comparing the frame numbers, and not just their count, also catches turns that come
        // early or late.
        EXPECT_EQ(turned, expected) << c.interval << " / " << c.fixedStep << " at " << c.frameSeconds;
    }
}

TEST(Scale, PulsesAlongItsCurveAndRestsAtOneWhenSwitchedOff) {
    // A frame of 0.25 s differs from the fixed step on purpose: a pulse driven by frame time would
    // miss the values below.
    Engine::HeadlessRunner runner(0.25f);
    Engine::Time::SetFixedDeltaTime(0.02f);
    auto* scale = GameObject::Create("Badge")->AddComponent<Scale>();
    // The line from 1 to 2 makes the scale one plus the curve time, so a time of 0.2 reads as 1.2.
    scale->SetScaleCurve(Engine::AnimationCurve::Linear({{0.0f, 1.0f}, {1.0f, 2.0f}}));
    scale->SetSpeed(10.0f);
    // 0.02 × 10 per frame: 0.2, 0.4, 0.6, 0.8, then 1 wraps to 0.
    const float expected[] = {1.2f, 1.4f, 1.6f, 1.8f, 1.0f, 1.2f, 1.4f};
    for (float value : expected) {
        runner.Step();
        EXPECT_NEAR(scale->GetTransform()->LocalScale().x, value, 1e-4f);
        EXPECT_NEAR(scale->GetTransform()->LocalScale().y, value, 1e-4f);
    }

    scale->SetEnabled(true);
    EXPECT_NEAR(scale->GetTransform()->LocalScale().x, 1.4f, 1e-4f) << "already on: nothing changes";
    // Switching off resets the scale at once, before any frame runs, and the five frames after it
    // must leave it alone.
    scale->SetEnabled(false);
    EXPECT_FALSE(scale->IsEnabled());
    EXPECT_EQ(scale->GetTransform()->LocalScale(), Engine::Vector3::One());
    runner.RunFrames(5);
    EXPECT_EQ(scale->GetTransform()->LocalScale(), Engine::Vector3::One());
    scale->SetEnabled(true);
    runner.Step();
    // The pulse stood at 1.4 when it was switched off; resuming there would give 1.6, so 1.2 shows
    // that the curve time was reset too.
    EXPECT_NEAR(scale->GetTransform()->LocalScale().x, 1.2f, 1e-4f) << "the pulse starts over";
}

TEST(UiOffsetAnimation, ScrollsItsOwnCopyOfTheMaterial) {
    Engine::HeadlessRunner runner;
    Engine::Canvas* canvas = UiBuilder::CreateCanvas();
    auto shared = std::make_shared<Engine::Material>("Waves");
    Engine::Image* first = UiBuilder::CreatePanel(canvas->GetGameObject(), "Sea", {100, 100});
    Engine::Image* second = UiBuilder::CreatePanel(canvas->GetGameObject(), "Sky", {100, 100});
    // Both images hold the same material, so scrolling it directly would move the second image as
    // well. The animation has to give its own graphic a copy, which keeps the name.
    first->SetMaterial(shared);
    second->SetMaterial(shared);
    auto* animation = first->GetGameObject()->AddComponent<Ornavel::Core::UiOffsetAnimation>();
    animation->SetGraphic(first);
    animation->SetOffsetPerSecond({2, 1});
    runner.RunFrames(10);
    ASSERT_NE(first->GetMaterial(), shared);
    EXPECT_EQ(first->GetMaterial()->Name(), "Waves");
    EXPECT_EQ(second->GetMaterial(), shared);
    EXPECT_EQ(shared->MainTextureOffset(), Engine::Vector2()) << "the shared material is untouched";
    // Ten fixed steps of 0.02 = 0.2 of the way.
    EXPECT_NEAR(first->GetMaterial()->MainTextureOffset().x, 0.4f, 1e-5f);
    EXPECT_NEAR(first->GetMaterial()->MainTextureOffset().y, 0.2f, 1e-5f);
}

TEST(IntensityRGBHelper, WritesItsFourPropertiesAtOnceAndEveryFrame) {
    Engine::HeadlessRunner runner;
    auto material = std::make_shared<Engine::Material>();
    auto* helper = GameObject::Create("Glow")->AddComponent<Ornavel::Core::IntensityRGBHelper>();
    helper->SetMaterial(material);
    // No frame has run yet when the properties are read, so Set itself must write them.
    helper->Set(0.1f, 0.2f, 0.3f, 2.0f);
    EXPECT_FLOAT_EQ(material->GetFloat("_R"), 0.1f);
    EXPECT_FLOAT_EQ(material->GetFloat("_G"), 0.2f);
    EXPECT_FLOAT_EQ(material->GetFloat("_B"), 0.3f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Intensity"), 2.0f);
    // A value written from outside lasts only until the next frame, when the helper writes its own
    // again.
    material->SetFloat("_Intensity", 9.0f);
    runner.Step();
    EXPECT_FLOAT_EQ(material->GetFloat("_Intensity"), 2.0f);
}

TEST(ActiveDependence, TargetFollowsTheEnabledState) {
    Engine::HeadlessRunner runner;
    GameObject* target = GameObject::Create("Glow");
    // The target starts hidden, so its becoming visible can only come from the owner.
    target->SetActive(false);
    GameObject* owner = GameObject::Create("Button");
    // The owner is inactive while the component is added, so the target is already set when
    // activation enables the component.
    owner->SetActive(false);
    owner->AddComponent<Ornavel::Core::ActiveDependence>()->SetTarget(target);
    owner->SetActive(true);
    EXPECT_TRUE(target->IsActiveSelf());
    owner->SetActive(false);
    EXPECT_FALSE(target->IsActiveSelf());
    owner->SetActive(true);
    // Here the owner stays active and only the component is disabled, which must hide the target
    // just the same.
    owner->GetComponent<Ornavel::Core::ActiveDependence>()->SetEnabled(false);
    EXPECT_FALSE(target->IsActiveSelf());
}

// A 400 tall list whose content holds rows of 100: the hint shows only for content taller than
// the view, decided one frame after the request.
TEST(ActiveDependenceScrollView, ShowsItsObjectOnlyForContentTallerThanTheView) {
    Engine::HeadlessRunner runner;
    Engine::Canvas* canvas = UiBuilder::CreateCanvas();
    Engine::ScrollRect* list = UiBuilder::CreateScrollView(canvas->GetGameObject(), "List", {400, 400});
    GameObject* hint = GameObject::Create("MoreHint", canvas->GetGameObject());
    for (int i = 0; i < 4; ++i) {
        UiBuilder::CreatePanel(list->Content()->GetGameObject(), "Row" + std::to_string(i), {400, 100});
    }
    // The rows need a frame of layout before the content has a height that can be compared.
    runner.Step();
    auto* dependence = list->GetGameObject()->AddComponent<Ornavel::Core::ActiveDependenceScrollView>();
    dependence->SetScrollRect(list);
    dependence->SetActiveGO(hint);
    // This only requests the decision. The hint was created active and stays so until the next
    // frame, when 4 x 100 = 400 turns out no taller than the view.
    dependence->UpdateContent();
    EXPECT_TRUE(hint->IsActiveSelf()) << "decided a frame later";
    runner.Step();
    EXPECT_FLOAT_EQ(list->Content()->GetRect().height, 400.0f);
    EXPECT_FALSE(hint->IsActiveSelf()) << "exactly as tall as the view";

    UiBuilder::CreatePanel(list->Content()->GetGameObject(), "Row4", {400, 100});
    // The fifth row makes the content 500 tall, but without a new request the hint stays hidden,
    // even after this frame.
    runner.Step();
    dependence->UpdateContent();
    EXPECT_FALSE(hint->IsActiveSelf());
    runner.Step();
    EXPECT_TRUE(hint->IsActiveSelf());
}

// A full-screen shade with a hole over the control the tutorial points at.
TEST(IgnoreRaycastFilter, TapsInsideTheTargetPassThroughWhileItIsActive) {
    Engine::HeadlessRunner runner;
    Engine::EventSystem* events = UiBuilder::CreateEventSystem();
    Engine::Canvas* canvas = UiBuilder::CreateCanvas();
    Engine::Image* shade = UiBuilder::CreatePanel(canvas->GetGameObject(), "Shade", {1080, 1920});
    Engine::RectTransform* hole = UiBuilder::CreateRect(canvas->GetGameObject(), "Hole", {200, 200});
    auto* filter = shade->GetGameObject()->AddComponent<Ornavel::Core::IgnoreRaycastFilter>();
    filter->SetTargetRT(hole);
    runner.Step();
    const Engine::Vector2 inside = UiBuilder::ScreenPointOf(hole);
    // The hole is 200 wide and the shade 1080, so 300 along both axes leaves the hole but still
    // lands on the shade.
    const Engine::Vector2 outside = inside + Engine::Vector2(300, 300);
    const auto hitsShade = [&](Engine::Vector2 point) {
        // The whole hit list is searched because the shade need not be the first object under the
        // point.
        for (const Engine::RaycastResult& hit : events->RaycastAll(point)) {
            if (hit.gameObject.Get() == shade->GetGameObject()) {
                return true;
            }
        }
        return false;
    };
    EXPECT_FALSE(hitsShade(inside));
    EXPECT_TRUE(hitsShade(outside));
    hole->GetGameObject()->SetActive(false);
    EXPECT_TRUE(hitsShade(inside)) << "an inactive target cuts no hole";
    hole->GetGameObject()->SetActive(true);
    filter->SetEnabled(false);
    EXPECT_TRUE(hitsShade(inside)) << "a disabled filter cuts no hole";
}

TEST(AnimationHelper, AnimationEventsEndTheObjectTheWayTheyNameIt) {
    Engine::HeadlessRunner runner;
    Engine::Resources::RegisterTemplate("Test/Flash", [] {
        GameObject* root = GameObject::Create("Flash");
        root->AddComponent<Ornavel::Core::AnimationHelper>();
        return root;
    });
    // The template's root serves as the key of the pool: the same pointer goes to Spawn and to
    // CountPooled.
    GameObject* flash = Engine::Resources::Load<Engine::Template>("Test/Flash")->GetRoot();
    int ended = 0;
    // Sends one named event to an object and counts its ended signal. Each call subscribes to a
    // different instance, so one event adds exactly one to the counter.
    const auto fire = [&ended](GameObject* object, const char* name) {
        auto* helper = object->GetComponent<Ornavel::Core::AnimationHelper>();
        helper->onAnimationEnded.Subscribe([&ended] { ++ended; });
        Engine::AnimationEvent event;
        event.functionName = name;
        EXPECT_TRUE(helper->ReceiveAnimationEvent(event));
    };

    GameObject* pooled = Ornavel::Core::ObjectPool::Spawn(flash);
    fire(pooled, "Recycle");
    EXPECT_EQ(Ornavel::Core::ObjectPool::CountPooled(flash), 1);
    EXPECT_FALSE(pooled->IsActiveSelf());

    GameObject* hidden = Engine::Resources::Load<Engine::Template>("Test/Flash")->Instantiate();
    fire(hidden, "Disable");
    EXPECT_FALSE(hidden->IsActiveSelf());
    EXPECT_FALSE(hidden->IsDestroyed());

    // The event destroys this object, so it is held by a Ref, which then tests false; a raw
    // pointer could not be checked afterwards.
    const Engine::Ref<GameObject> gone(
        Engine::Resources::Load<Engine::Template>("Test/Flash")->Instantiate());
    fire(gone.Get(), "Destroy");
    EXPECT_FALSE(gone);

    GameObject* kept = Engine::Resources::Load<Engine::Template>("Test/Flash")->Instantiate();
    // This name only raises the signal and leaves the object active.
    fire(kept, "OnAnimationEnd");
    EXPECT_TRUE(kept->IsActiveSelf());
    // Four events, four signals: recycling, disabling and destroying also announce the end, once
    // each.
    EXPECT_EQ(ended, 4);
}

// The game names the mouse pointer -1; the engine's event system numbers it 0.
TEST(CustomStandaloneInputModule, AnswersForTheMouseFromTheEventSystem) {
    Engine::HeadlessRunner runner;
    Engine::EventSystem* events = UiBuilder::CreateEventSystem();
    auto* module = events->GetGameObject()->AddComponent<Ornavel::Core::CustomStandaloneInputModule>();
    Engine::Canvas* canvas = UiBuilder::CreateCanvas();
    Engine::Image* button = UiBuilder::CreatePanel(canvas->GetGameObject(), "Button", {200, 200});
    runner.Step();
    EXPECT_EQ(module->GetPointerData(), nullptr) << "no mouse event yet";
    // Without pointer data the lookup answers null rather than failing.
    EXPECT_EQ(module->ObjectUnderPointer(), nullptr);

    events->Click(UiBuilder::ScreenPointOf(button));
    ASSERT_NE(module->GetPointerData(), nullptr);
    EXPECT_EQ(module->GetPointerData()->pointerId, 0);
    // The call without an argument must agree with the explicit mouse id below, which the module
    // translates from -1 to the event system's 0.
    EXPECT_EQ(module->ObjectUnderPointer(), button->GetGameObject());
    EXPECT_EQ(module->ObjectUnderPointer(Ornavel::Core::CustomStandaloneInputModule::kMousePointerId),
              button->GetGameObject());
    // An id with no recorded event gives null and does not fall back to the mouse.
    EXPECT_EQ(module->ObjectUnderPointer(3), nullptr) << "a finger never seen";
}

TEST(PreloaderBg, RangeRunsFromMidnightToMidnightBothIncluded) {
    Ornavel::Core::PreloaderBg sameDay;
    sameDay.DateStart = {31, 12, 2023};
    // Equal dates leave a single instant, midnight, and not the whole day: one second later is
    // already outside.
    sameDay.DateEnd = {31, 12, 2023};
    Ornavel::Core::PreloaderBg oneDay;
    oneDay.DateStart = {31, 12, 2023};
    // Ending on the next date covers all of 31 December plus the first instant of 1 January.
    oneDay.DateEnd = {1, 1, 2024};
    Ornavel::Core::PreloaderBg impossible;
    // 30 February does not exist, so the range contains nothing; 29 February 2024 is refused
    // although it is a real day just before the end date.
    impossible.DateStart = {30, 2, 2024};
    impossible.DateEnd = {1, 3, 2024};

    const auto utc = [](int y, int mo, int d, int h, int mi, int s) {
        return DateTime(y, mo, d, h, mi, s, 0, DateTimeKind::Utc);
    };
    EXPECT_TRUE(sameDay.Contains(utc(2023, 12, 31, 0, 0, 0)));
    EXPECT_FALSE(sameDay.Contains(utc(2023, 12, 31, 0, 0, 1)));
    EXPECT_FALSE(sameDay.Contains(utc(2023, 12, 30, 23, 59, 59)));
    EXPECT_TRUE(oneDay.Contains(utc(2023, 12, 31, 12, 0, 0)));
    EXPECT_TRUE(oneDay.Contains(utc(2024, 1, 1, 0, 0, 0)));
    EXPECT_FALSE(oneDay.Contains(utc(2024, 1, 1, 0, 0, 1)));
    EXPECT_FALSE(impossible.Contains(utc(2024, 2, 29, 12, 0, 0)));
}

}  // namespace
