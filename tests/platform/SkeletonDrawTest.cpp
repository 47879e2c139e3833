// Skeletal animations as the desktop draws them: each region attachment on its bone as the
// current pose places it, in its slot's colour, and a skeleton with nothing to pose as an
// outlined placeholder over its rectangle. Particle systems draw their live particles.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/animation/ParticleSystem.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonData.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/RectTransform.h"
#include "platform/desktop/SoftwareCanvasRenderer.h"
#include "support/Pictures.h"
#include "support/TempFolder.h"

namespace {

using Engine::Color;
using Platform::SoftwareCanvasRenderer;

constexpr Color kBackground{0.1f, 0.1f, 0.1f};
constexpr Color kGreen{0.0f, 1.0f, 0.0f};
constexpr Color kBlue{0.0f, 0.0f, 1.0f};

bool Near(Color a, Color b, float tolerance = 0.03f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

// An arm 100 units right of the root, turned a quarter anticlockwise; the hand's 40 by 20 region
// lies 50 units along the arm, in the slot's green. "lower" turns the arm back down to the
// root's axis over the first second and fades the hand to blue.
constexpr const char* kArm = R"({
  "name": "Arm",
  "skins": ["default"],
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 100, "rotation": 90}],
  "slots": [{"name": "hand", "bone": "arm", "attachment": "hand", "color": "#00ff00ff"}],
  "attachments": {"default": {"hand": {"hand": {"path": "Art/White", "x": 50, "width": 40, "height": 20}}}},
  "animations": [
    {"name": "lower", "duration": 2.0,
     "bones": {"arm": {"rotate": [[0, 0], [1, -90]]}},
     "slots": {"hand": {"color": [[0, "#00ff00ff"], [1, "#0000ffff"]]}}}
  ]
})";

class SkeletonDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(frame.IsReady()) << frame.Error();
        ASSERT_TRUE(TestSupport::WriteSolidPicture(art.Path(), "Art/White", 8, 8, Color::White()));
        auto* camera = Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>();
        camera->SetOrthographicSize(960.0f);
        camera->SetBackgroundColor(kBackground);
    }
    void Draw() {
        frame.BeginFrame(kBackground);
        Engine::SceneRenderer::Render(frame, 1080.0f, 1920.0f);
        frame.EndFrame();
    }
    Color At(float x, float y) const { return frame.PixelAt(static_cast<int>(x), static_cast<int>(y)); }

    Engine::HeadlessRunner runner;
    TestSupport::TempFolder art{"ornavel-skeleton"};
    SoftwareCanvasRenderer frame{{1080, 1920, SoftwareCanvasRenderer::DefaultFontFile(), art.Path()}};
};

TEST_F(SkeletonDrawTest, ARegionAttachmentDrawsOnItsBoneAsThePoseMovesIt) {
    std::string error;
    const std::optional<Engine::SkeletonData> data = Engine::SkeletonData::FromJson(nlohmann::json::parse(kArm), &error);
    ASSERT_TRUE(data) << error;
    Engine::GameObject* object = Engine::GameObject::Create("Arm");
    auto* skeleton = object->AddComponent<Engine::SkeletonAnimation>();
    skeleton->SetSkeletonData(std::make_shared<const Engine::SkeletonData>(*data));
    object->GetTransform()->SetLocalPosition({-200.0f, 100.0f, 0.0f});
    // The root stands at (340, 1060) on the frame.

    Draw();
    // Setup pose: the hand is at (100, 50) from the root, turned upright: 20 wide, 40 tall.
    EXPECT_TRUE(Near(At(440, 1110), kGreen));
    EXPECT_TRUE(Near(At(440, 1110 + 15), kGreen));
    EXPECT_TRUE(Near(At(440 + 15, 1110), kBackground)) << "upright, the region is 20 wide";
    EXPECT_TRUE(Near(At(440, 1110 + 25), kBackground));

    skeleton->SetAnimation(0, "lower", false);
    runner.Step(1.0f);
    Draw();
    // A second in, the arm lies along the root's axis: the hand at (150, 0), 40 wide, and blue.
    EXPECT_TRUE(Near(At(490, 1060), kBlue));
    EXPECT_TRUE(Near(At(490 + 15, 1060), kBlue));
    EXPECT_TRUE(Near(At(490, 1060 + 15), kBackground));
    EXPECT_TRUE(Near(At(440, 1110), kBackground)) << "nothing is left at the setup pose's place";

    // Mirrored with its object, as the boss on the left side is.
    object->GetTransform()->SetLocalScale({-1.0f, 1.0f, 1.0f});
    Draw();
    EXPECT_TRUE(Near(At(340 - 150, 1060), kBlue));
}

TEST_F(SkeletonDrawTest, ASkeletonWithNothingToPoseDrawsAnOutlinedPlaceholder) {
    const std::optional<Engine::SkeletonData> data = Engine::SkeletonData::FromJson(
        nlohmann::json::parse(R"({"name": "Bare", "animations": [{"name": "idle", "duration": 1}]})"));
    ASSERT_TRUE(data);
    Engine::GameObject* object = Engine::GameObject::Create("Bare");
    auto* skeleton = object->AddComponent<Engine::SkeletonAnimation>();
    skeleton->SetSkeletonData(std::make_shared<const Engine::SkeletonData>(*data));
    skeleton->SetColor(kGreen);
    auto* rect = static_cast<Engine::RectTransform*>(object->GetTransform());
    rect->SetSizeDelta({200.0f, 100.0f});
    Draw();
    EXPECT_TRUE(Near(At(540, 960), kGreen));
    EXPECT_FALSE(Near(At(441, 960), kGreen)) << "outlined";
    EXPECT_TRUE(Near(At(430, 960), kBackground));
}

TEST_F(SkeletonDrawTest, AParticleSystemDrawsItsLiveParticlesUntilItStops) {
    Engine::GameObject* object = Engine::GameObject::Create("Sparks");
    object->GetTransform()->SetLocalPosition({100.0f, 0.0f, 0.0f});
    auto* particles = object->AddComponent<Engine::ParticleSystem>();
    particles->SetDuration(1.0f);
    particles->SetMaxParticles(4);
    particles->SetStartSpeed(100.0f);
    particles->SetStartSize(20.0f);
    particles->SetStartColor(kGreen);
    particles->Play();
    runner.Step(0.6f);
    Draw();
    // The first particle left at once along the x axis: 60 units out, faded to 40 %.
    const Color first = At(640 + 60, 960);
    EXPECT_GT(first.g, 0.3f);
    EXPECT_LT(first.r, 0.2f);
    EXPECT_EQ(particles->LiveParticles().size(), 3u) << "the fourth leaves at 0.75 s";
    EXPECT_TRUE(Near(At(640 + 85, 960), kBackground));
    particles->Stop(true);
    Draw();
    EXPECT_TRUE(Near(At(640 + 60, 960), kBackground)) << "a cleared system draws nothing";
}

TEST(SkeletonRigTest, MalformedRigsDoNotLoad) {
    const char* broken[] = {
        R"({"animations": [], "bones": [{"name": "arm", "parent": "root"}]})",
        R"({"animations": [], "bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "none"}]})",
        R"({"animations": [], "bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "color": "green"}]})",
        R"({"animations": [], "bones": [{"name": "root"}], "slots": [], "attachments": {"default": {"s": {}}}})",
        R"({"animations": [{"name": "a", "bones": {"none": {"rotate": [[0, 1]]}}}], "bones": [{"name": "root"}]})",
        R"({"animations": [{"name": "a", "bones": {"root": {"rotate": [[0]]}}}], "bones": [{"name": "root"}]})",
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(Engine::SkeletonData::FromJson(nlohmann::json::parse(text), &error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
