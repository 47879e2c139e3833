/*
 * Plays clips on a skeleton's track and checks the order and frame of every callback. SetUp loads
 * the clips from JSON and subscribes a logger to start, complete, end and named events; the tests
 * then queue, replace or clear clips and compare the log. A new entry reports its start on a
 * runner step, not inside SetAnimation, which is why the tests step before they expect one. The
 * last tests cover clips that are extremely short.
 */
#include "engine/animation/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/ui/canvas/RectTransform.h"

namespace {

// Event times are in seconds from the start of the clip: "blink" at 0.25 fires on the second frame
// of "idle", halfway through its 0.5 s.
const char* const kSkeleton = R"({
  "name": "Chest",
  "skins": ["default", "with_ruby", "without_ruby"],
  "animations": [
    {"name": "show", "duration": 1.0, "events": [{"name": "show_particle", "time": 0.4}]},
    {"name": "idle", "duration": 0.5, "events": [{"name": "blink", "time": 0.25}]},
    {"name": "background", "duration": 160, "events": [{"name": "flash", "time": 10}]}
  ]
})";

// Frames of 0.125 s, exact in binary: "show" lasts 8 frames, a loop of "idle" 4.
class SkeletonAnimationTest : public ::testing::Test {
protected:
    Engine::HeadlessRunner runner{0.125f};
    Engine::SkeletonAnimation* skeleton = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        skeleton = Engine::GameObject::CreateWith<Engine::RectTransform>("Chest")
                       ->AddComponent<Engine::SkeletonAnimation>();
        std::string error;
        auto data = Engine::SkeletonData::FromJson(nlohmann::json::parse(kSkeleton), &error);
        ASSERT_TRUE(data) << error;
        skeleton->SetSkeletonData(std::make_shared<const Engine::SkeletonData>(std::move(*data)));
        auto name = [](const Engine::TrackEntry& e) { return e.AnimationName(); };
        skeleton->onStart.Subscribe([this, name](const Engine::TrackEntry& e) { Write("start " + name(e)); });
        skeleton->onComplete.Subscribe(
            [this, name](const Engine::TrackEntry& e) { Write("complete " + name(e)); });
        skeleton->onEnd.Subscribe([this, name](const Engine::TrackEntry& e) { Write("end " + name(e)); });
        skeleton->onEvent.Subscribe(
            [this, name](const Engine::TrackEntry& e, const Engine::SkeletonEventData& ev) {
                Write(ev.name + " in " + name(e));
            });
    }

    // Every line begins with the runner's frame count, so comparing the log checks the timing as
    // well as the order.
    void Write(const std::string& what) { log.push_back(std::to_string(runner.FrameCount()) + ": " + what); }
};

TEST_F(SkeletonAnimationTest, QueuedAnimationStartsAfterTheFirstWithItsNamedEvents) {
    auto show = skeleton->SetAnimation(0, "show", false);
    // A delay of zero queues the clip to begin when the previous one completes.
    auto idle = skeleton->AddAnimation(0, "idle", true, 0.0f);
    ASSERT_TRUE(show && idle);
    runner.RunFrames(13);
    // The particle event at 0.4 s lies between frame 3 (0.375 s) and frame 4 (0.5 s), so it is
    // reported on frame 4. "show" completes on frame 8, and "idle" starts in that same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"1: start show", "4: show_particle in show", "8: complete show",
                                             "8: end show", "8: start idle", "10: blink in idle",
                                             "12: complete idle"}));
    EXPECT_TRUE(show->HasEnded());
    EXPECT_TRUE(show->IsComplete());
    EXPECT_EQ(skeleton->GetCurrent(0), idle);
    // "idle" has run for frames 9 to 13, 5 × 0.125 = 0.625 s. Track time keeps growing across
    // loops, while animation time takes off the finished 0.5 s.
    EXPECT_FLOAT_EQ(idle->TrackTime(), 0.625f);
    EXPECT_FLOAT_EQ(idle->AnimationTime(), 0.125f) << "wrapped in the loop";
}

TEST_F(SkeletonAnimationTest, DelaysTimeScaleAndReplacing) {
    skeleton->SetAnimation(0, "show", false);
    // A positive delay counts from the start of the previous entry and cuts it short.
    skeleton->AddAnimation(0, "idle", false, 0.25f);
    // At double speed one frame covers 0.25 s, which is just the delay, so "show" starts and is
    // cut short within the first step.
    skeleton->SetTimeScale(2.0f);
    runner.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"1: start show", "1: end show", "1: start idle"}));
    log.clear();
    skeleton->SetAnimation(0, "show", false);
    // Replacing a clip ends the old one at once; the new one has not reported its start, as no
    // step has run since.
    EXPECT_EQ(log, std::vector<std::string>{"1: end idle"});
    EXPECT_EQ(skeleton->SetAnimation(0, "missing", true), nullptr);
    EXPECT_EQ(skeleton->GetCurrent(0)->AnimationName(), "show") << "an unknown clip changes nothing";
    skeleton->ClearTracks();
    EXPECT_EQ(log.back(), "1: end show");
    EXPECT_EQ(skeleton->GetCurrent(0), nullptr);
}

TEST_F(SkeletonAnimationTest, CallbacksMayReplaceTheClipTheyReportOn) {
    // This handler is subscribed after the logger from SetUp, so "complete idle" is written before
    // the replacement logs "end idle". The new clip starts on the next step, frame 5.
    skeleton->onComplete.Subscribe([this](const Engine::TrackEntry& e) {
        if (e.AnimationName() == "idle") {
            skeleton->SetAnimation(0, "show", false);
        }
    });
    skeleton->SetAnimation(0, "idle", true);
    runner.RunFrames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"1: start idle", "2: blink in idle", "4: complete idle",
                                             "4: end idle", "5: start show"}));
}

TEST_F(SkeletonAnimationTest, SkinsSetupPoseAndTrackTime) {
    EXPECT_EQ(skeleton->Skin(), "default");
    EXPECT_TRUE(skeleton->SetSkin("with_ruby"));
    // An unknown skin is refused and the current one stays.
    EXPECT_FALSE(skeleton->SetSkin("gold"));
    EXPECT_EQ(skeleton->Skin(), "with_ruby");

    // The phase rule of looping backgrounds: the track time is set from a clock, with no
    // events for the jump.
    auto background = skeleton->SetAnimation(0, "background", true);
    runner.Step();
    skeleton->SetToSetupPose();
    EXPECT_TRUE(skeleton->IsSetupPose());
    // 200 s wraps to 40 s, and the next frame brings it to 40.125. The jump passes "flash" at 10 s
    // without firing it.
    background->SetTrackTime(std::fmod(200.0f, 160.0f));
    runner.Step();
    EXPECT_FALSE(skeleton->IsSetupPose());
    EXPECT_FLOAT_EQ(background->AnimationTime(), 40.125f);
    EXPECT_EQ(log, std::vector<std::string>{"1: start background"});
}

}  // namespace

namespace {

// A looping clip far shorter than a frame, made in code (a file like it is refused): once its
// cycle count passes 2^53 a step must still end, completing at most the bounded number of loops.
TEST_F(SkeletonAnimationTest, ATinyLoopingClipEndsEachStepWithABoundedNumberOfLoops) {
    // A frame of 0.125 s holds about 1.25e29 loops of this clip, far more than could be reported
    // one by one.
    Engine::SkeletonData data;
    data.skins = {"default"};
    Engine::SkeletonAnimationData flicker;
    flicker.name = "flicker";
    flicker.duration = 1e-30f;
    Engine::SkeletonEventData spark;
    spark.name = "spark";
    flicker.events.push_back(spark);
    data.animations.push_back(flicker);
    skeleton->SetSkeletonData(std::make_shared<const Engine::SkeletonData>(std::move(data)));
    ASSERT_TRUE(skeleton->SetAnimation(0, "flicker", true));
    // SetUp's logger is still subscribed, so clearing leaves only what the two frames write.
    log.clear();

    runner.RunFrames(2);
    EXPECT_FALSE(log.empty());
    // A loop can write two lines, its completion and its spark. The bound covers both frames
    // together, with one more line for the start.
    EXPECT_LE(log.size(), 2u * 2002u + 1u);
}

TEST(SkeletonDataFile, ClipDurationsBelowTheMinimumAreRefused) {
    struct Case {
        const char* duration;
        bool loads;
    };
    // Zero loads, while anything else under 0.001 is refused, as is 1e40, which a float can't
    // hold.
    const Case cases[] = {{"1e-30", false}, {"0.0009", false}, {"-1", false}, {"1e40", false},
                          {"0", true},      {"0.001", true},   {"2.5", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        const std::string text =
            std::string(R"({"animations": [{"name": "flicker", "duration": )") + c.duration + "}]}";
        std::string error;
        const auto data = Engine::SkeletonData::FromJson(nlohmann::json::parse(text), &error);
        EXPECT_EQ(data.has_value(), c.loads) << error;
        if (!c.loads) {
            // The error has to name the clip it refuses.
            EXPECT_NE(error.find("flicker"), std::string::npos) << error;
        }
    }
}

}  // namespace
