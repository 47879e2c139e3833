// The bundle art the development server serves, as the real client takes it: the client boots
// against the server, downloads the bundles of the manifest, and each picture kind it asks for by
// its own lookups (location icons, battle-season and battle-event banners, product stickers and
// backgrounds, emotion and frame icons) is a sprite of a served bundle that the desktop renderer
// draws with the picture's pixels, as it draws the same bytes handed to it as a texture, not as
// the outlined stand-in of a sprite without a picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "HeadlessClient.h"
#include "ServerHarness.h"
#include "app/RegisterScenes.h"
#include "core/boot/AppConfig.h"
#include "core/boot/DeploymentConfig.h"
#include "core/boot/Preferences.h"
#include "core/boot/ServerConfig.h"
#include "core/bundles/BundleManager.h"
#include "core/scenes/E_SceneBuildIndex.h"
#include "data/cosmetics/EmotionTypeResources.h"
#include "data/cosmetics/FrameTypeResources.h"
#include "data/cosmetics/LocationTypeResources.h"
#include "data/events/BattleEventResources.h"
#include "data/seasons/BattleSeasonResources.h"
#include "data/store/ProductResources.h"
#include "engine/assets/Resources.h"
#include "engine/loop/Application.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/ICanvasRenderer.h"
#include "platform/desktop/SoftwareCanvasRenderer.h"
#include "support/RunUntilTransferred.h"
#include "windows/account/AccountWindows.h"

namespace ServerTest {
namespace {

using Engine::Color;

constexpr int kFrame = 256;

// Compares channel by channel, so one channel that is off by 0.03 fails even if the others are
// equal. The tolerance of 0.02 is about 5 steps of 255, enough for rounding. Alpha is left out.
bool Near(Color a, Color b) {
    constexpr float kTolerance = 0.02f;
    return std::fabs(a.r - b.r) <= kTolerance && std::fabs(a.g - b.g) <= kTolerance &&
           std::fabs(a.b - b.b) <= kTolerance;
}

class BundleArtAgainstServer : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver that the environment already names. It has to be set
        // before anything starts SDL's video.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // Written first, because the client is started with the path of this file.
        WriteClientConfig(harness_, config_.Path() / "deploy.json");
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(StartHeadlessClient(runner_, clientData_.Path(), config_.Path() / "deploy.json"));
    }
    // Stops the client while the server and the temporary folders still exist; the members are
    // destroyed only after this.
    void TearDown() override { StopHeadlessClient(runner_); }

    // The picture drawn over the whole frame, as a sprite (placeholder or not) or as a texture.
    static Engine::DrawPrimitive Covering() {
        Engine::DrawPrimitive primitive;
        // The corners run round the frame in order, starting at the origin. Kind and picture are
        // left for the caller to set.
        primitive.quad = {Engine::Vector2{0, 0}, Engine::Vector2{0, kFrame}, Engine::Vector2{kFrame, kFrame},
                          Engine::Vector2{kFrame, 0}};
        // White, so that no tint is laid over the picture's own colours.
        primitive.color = Color(1, 1, 1);
        return primitive;
    }

    // Members are destroyed in reverse order, so the server declared first outlives the runner and
    // both folders.
    ServerHarness harness_{ServerHarness::Options{.bundleFolder = DevelopmentBundles()}};
    // A new folder for each test, so no bundle saved by an earlier run can take the place of a
    // download.
    TestSupport::TempFolder clientData_{"ornavel-art-client"};
    TestSupport::TempFolder config_{"ornavel-art-config"};
    std::unique_ptr<Engine::HeadlessRunner> runner_;
};

TEST_F(BundleArtAgainstServer, TheClientsLookupsFindServedPicturesAndTheRendererDrawsTheirPixels) {
    using namespace Ornavel;
    // Where the picture should come from, as bundle and asset, beside the client's own way of
    // finding it.
    struct Case {
        const char* what;
        std::string bundle;
        std::string asset;
        // Held as a function because the table is built before the bundles are loaded; it is
        // called only after the wait.
        std::function<std::shared_ptr<const Engine::Sprite>()> lookup;
    };
    // Bundle names come from the client's constants and functions where it has them; the last two
    // rows spell out group_0, the group in which id 1 is looked for.
    const Case cases[] = {
        {"location icon", LocationTypeResources::BUNDLE_NAME, "LocationType_1_Icon",
         [] { return LocationTypeResources::GetIconSprite(1); }},
        {"battle season banner", BattleSeasonResources::GetBundleName(1), "Banner",
         [] { return BattleSeasonResources::GetBannerSprite(1); }},
        {"battle season reward icon", BattleSeasonResources::GetBundleName(2), "InfoRewardIcon_1",
         [] { return BattleSeasonResources::GetInfoRewardIconSprite(2, 1); }},
        {"battle event banner", BattleEventResources::GetBundleName(1), "BannerRegistration",
         [] { return BattleEventResources::GetBannerRegistrationSprite(1); }},
        {"battle event bot icon", BattleEventResources::GetBundleName(3), "BotLevelIcon_1",
         [] { return BattleEventResources::GetBotLevelIconSprite(3, 1); }},
        {"product sticker", ProductResources::MAIN_BUNDLE_NAME, "Sticker_1",
         [] { return ProductResources::GetStickerSprite(1); }},
        {"product background", ProductResources::MAIN_BUNDLE_NAME, "ProductBg_2",
         [] { return ProductResources::GetBgSpriteWithRarity(2); }},
        {"emotion icon", "emotion_types2/group_0", "EmotionType_1_Icon", [] { return EmotionTypeResources::GetIconSprite(1); }},
        {"frame icon", "frame_types2/group_0", "FrameType_1_Icon", [] { return FrameTypeResources::GetIconSprite(1); }},
    };
    // The start-up downloads every bundle of the manifest.
    ASSERT_TRUE(TestSupport::RunUntilTransferred(
        *runner_,
        [&] {
            // The start waits for the privacy policy to be accepted.
            auto* policy = Engine::GameObject::FindObjectOfType<UI::Window::PrivacyPolicyWindow>();
            // Runs on each check of the condition. The window, its button or the button's
            // readiness may still be missing in early rounds, and then the wait simply goes on.
            if (policy != nullptr && policy->OkButton() != nullptr && policy->OkButton()->IsInteractable())
                policy->OkButton()->Click();
            const auto* bundles = Core::BundleManager::Existing();
            if (bundles == nullptr) return false;
            // One bundle not yet loaded keeps the wait going; afterwards the lookups can be made
            // without further waiting.
            for (const auto& c : cases)
                if (bundles->GetAssetBundle(c.bundle) == nullptr) return false;
            return true;
        },
        std::chrono::seconds(60)))
        << "the client did not load the served bundles";

    Platform::SoftwareCanvasRenderer frame{
        {kFrame, kFrame, Platform::SoftwareCanvasRenderer::DefaultFontFile(), Engine::Resources::Root()}};
    ASSERT_TRUE(frame.IsReady()) << frame.Error();
    // Draws one primitive on a frame cleared to black, so nothing of the previous drawing is left,
    // and returns the sampled colours. They are always taken in the same order, so index i is the
    // same point in every list.
    auto draw = [&](const Engine::DrawPrimitive& primitive) {
        frame.BeginFrame(Color::Black());
        frame.Draw(primitive);
        frame.EndFrame();
        std::vector<Color> pixels;
        // Samples lie at 8, 24 and so on up to 248, which makes 16 by 16, or 256 in all, and keeps
        // them off the frame's border.
        for (int y = 8; y < kFrame; y += 16)
            for (int x = 8; x < kFrame; x += 16) pixels.push_back(frame.PixelAt(x, y));
        return pixels;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto sprite = c.lookup();
        ASSERT_NE(sprite, nullptr) << "no sprite for " << c.bundle << "/" << c.asset;
        // A sprite's path is its bundle and asset joined by a slash, so this catches a lookup that
        // finds some other picture.
        EXPECT_EQ(sprite->Path(), c.bundle + "/" + c.asset);
        EXPECT_GT(sprite->Width(), 0);
        EXPECT_GT(sprite->Height(), 0);
        // The same asset asked for as a texture; its drawing is the reference for the sprite's.
        const auto texture = Core::BundleManager::Existing()->GetAsset<Engine::Texture2D>(c.bundle, c.asset);
        ASSERT_NE(texture, nullptr);

        auto asSprite = Covering();
        asSprite.kind = Engine::DrawKind::Sprite;
        asSprite.sprite = sprite;
        auto asTexture = Covering();
        asTexture.kind = Engine::DrawKind::Texture;
        asTexture.texture = texture;
        // Copied from the sprite's primitive, so the placeholder flag is the only difference
        // between the two drawings.
        auto standIn = asSprite;
        standIn.placeholder = true;
        const auto drawn = draw(asSprite);
        const auto expected = draw(asTexture);
        const auto placeholder = draw(standIn);
        int same = 0;
        int likeStandIn = 0;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            same += Near(drawn[i], expected[i]) ? 1 : 0;
            likeStandIn += Near(drawn[i], placeholder[i]) ? 1 : 0;
        }
        // All 256 samples have to match.
        EXPECT_EQ(same, static_cast<int>(drawn.size())) << "the sprite's pixels are the picture's";
        EXPECT_LT(likeStandIn, static_cast<int>(drawn.size()) / 2) << "the sprite is not drawn as the stand-in";
    }
}

}  // namespace
}  // namespace ServerTest
