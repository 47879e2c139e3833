// The ship results: a class unlocked by a new level, and a ship built or an upgrade attempt with
// its title, pictures, colours, level icon, stat rows and sounds. The ship pictures and layouts
// come from content bundles served on loopback.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RewardFixture.h"
#include "core/bundles/BundleFixture.h"
#include "data/ServedBundles.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "support/LogCapture.h"
#include "ui/WindowTestFixture.h"
#include "ui/views/ShipStatView.h"
#include "windows/rewards/ShipUnlockWindow.h"
#include "windows/inventory/UpgradeShipWindow.h"

namespace WindowsTest {
namespace {

using Ornavel::Core::AssetKind;
using Ornavel::UI::ShipChangeStatView;
using Ornavel::UI::Window::ShipUnlockWindow;
using Ornavel::UI::Window::UpgradeShipWindow;

// Shows the two ship result windows with a brig and a frigate and compares what they display with
// the catalogue, the served bundles and the sounds played. SetUp creates the catalogue, then
// serves and loads the bundles, because the windows take pictures and scales from them. Layout()
// writes the scale into x and y of skinUiScale, so 0.5 becomes "0.500000", and the image's local
// scale must match it. Texts and looks are checked right after Show(); UntilStopped() then runs
// frames until the effects that come during the show are due.
std::vector<std::uint8_t> Layout(float scale) {
    const std::string s = std::to_string(scale);
    return BundleTest::Bytes(R"({"shipPosition": [0, 0, 0], "skinStartPosition": [0, 0, 0],
        "skinMiddlePosition": [0, 1, 0], "skinEndPosition": [0, 2, 0], "skinScale": [1, 1, 1],
        "skinUiScale": [)" + s +
                             ", " + s + R"(, 1], "canonPositions": [[3, 0, 0]]})");
}

class ShipResultWindowsTest : public WindowTest::MainScene {
protected:
    void RegisterExtras() override {
        RegisterRewardSounds();
        for (const char* name : {"SuccessBg", "SuccessTitle", "SuccessLevelIcon", "UnsuccessBg",
                                 "UnsuccessTitle", "UnsuccessLevelIcon"}) {
            // The 24 by 12 size returns in the upgrade test, where the level icon must take its
            // sprite's native size.
            Engine::Resources::RegisterSprite(std::string("UpgradeShipWindow/") + name, 24, 12);
        }
    }
    void SetUp() override {
        MainScene::SetUp();
        Ornavel::Core::Localization::Instance()->SetLanguage("EN",
                                                             std::string(WindowTest::kTexts) + kRewardTexts);
        catalogue_ = std::make_unique<RewardCatalogue>();
        bundles_ = std::make_unique<DataTest::ServedBundles>(runner);
        // Type 3 belongs to the brig and type 5 to the frigate. Their scales differ, so a window
        // that used the wrong layout would show 0.75 where 0.5 is expected.
        bundles_->Add("ship_types", {{"ShipType_3_ShipData", AssetKind::Data, Layout(0.5f)},
                                     {"ShipType_5_ShipData", AssetKind::Data, Layout(0.75f)}});
        // The pictures differ in size as well: skin 31 is 310 by 120 and skin 51 is 510 by 200,
        // which lets the size checks tell them apart.
        bundles_->Add("skin_types/group_1",
                      {{"SkinType_31_Skin", AssetKind::Sprite, BundleTest::Png(310, 120)}});
        bundles_->Add("skin_types/group_2",
                      {{"SkinType_51_Skin", AssetKind::Sprite, BundleTest::Png(510, 200)}});
        // A fatal failure inside Load() would end only that call; the wrapper ends SetUp too.
        ASSERT_NO_FATAL_FAILURE(bundles_->Load());
        // Set after the bundles are loaded. At 0.05 seconds a frame, the 100 frames of
        // UntilStopped() cover up to 5 seconds of show.
        runner.SetFrameSeconds(0.05f);
    }
    void TearDown() override {
        // Released in reverse order of creation and before the base TearDown, since the bundles
        // were built on the scene's runner.
        bundles_.reset();
        catalogue_.reset();
        MainScene::TearDown();
    }

    // Uses EXPECT because an ASSERT cannot stand in a function that returns a value. A failed load
    // is reported here and the null is still returned.
    template <class T>
    T* Load() {
        T* window = Manager()->template LoadWindow<T>();
        EXPECT_NE(window, nullptr);
        return window;
    }
    // The frame limit makes a show that does not end fail the caller's ASSERT instead of hanging
    // the test.
    bool UntilStopped(const Ornavel::UI::Window::BaseWindow* window) {
        for (int i = 0; i < 100 && !window->IsStopped(); ++i) {
            runner.Step();
        }
        return window->IsStopped();
    }
    // An image without a sprite gives "none", so the comparison fails with a readable value
    // instead of going through a null sprite.
    static std::string SpritePath(const Engine::Image* image) {
        return image->GetSprite() ? image->GetSprite()->Path() : "none";
    }

    std::unique_ptr<RewardCatalogue> catalogue_;
    std::unique_ptr<DataTest::ServedBundles> bundles_;
};

TEST_F(ShipResultWindowsTest, TheUnlockedClassShowsItsDefaultSkinAtNativeSizeAndItsLayoutsScale) {
    auto* window = Load<ShipUnlockWindow>();
    window->Show(*catalogue_->Frigate(), true);
    EXPECT_EQ(window->NameText()->GetText(), "Frigate");
    EXPECT_EQ(SpritePath(window->ShipImage()), "skin_types/group_2/SkinType_51_Skin");
    // Equals the pixel size of the served picture; the layout's 0.75 is applied as local scale and
    // leaves this size unchanged.
    EXPECT_EQ(window->ShipImage()->GetRectTransform()->SizeDelta(), Engine::Vector2(510.0f, 200.0f));
    EXPECT_EQ(window->ShipImage()->GetTransform()->LocalScale(), Engine::Vector3(0.75f, 0.75f, 1.0f));
    ASSERT_TRUE(UntilStopped(window));
    // Counted only once the show has stopped, as the reward sound belongs to the show and need not
    // have played right after Show().
    EXPECT_EQ(Audio().CountPlayed("Reward"), 1);

    // The capture must exist before the call. The Show() without a ship is not meant for this
    // window and is expected only to log a hint to use the other one.
    TestSupport::LogCapture log;
    Load<ShipUnlockWindow>()->Show(true);
    EXPECT_TRUE(log.Contains("Use another Show"));
}

TEST_F(ShipResultWindowsTest, EachUpgradeOutcomeHasItsTitleLookLevelIconRowsAndSounds) {
    const auto& brig = catalogue_->Brig();
    const auto& frigate = catalogue_->Frigate();
    const Engine::Color success = Engine::Color::FromBytes(0, 255, 0, 255);
    const Engine::Color failure = Engine::Color::FromBytes(255, 85, 84, 255);
    struct Case {
        // The level reached comes first and the old level second, in the order of the Show()
        // arguments. The trace prints them the other way round, as "4 -> 5".
        int after;
        int before;
        const char* title;
        // Whether the window looks successful, which is not the same as a raised level: 1 to 1
        // looks good although nothing rose.
        bool good;
        // "none", or the level icon's sprite name.
        const char* icon;
        // The hit-point row's change text; empty for a single value.
        std::string change;
    };
    // The expected change is computed from the ship's own hit points. A loss gets its minus sign
    // from to_string, so only the gain needs a sign put in front.
    const int hp4 = brig->GetHpWithUserLevel(kUserLevel, 4);
    const int hp5 = brig->GetHpWithUserLevel(kUserLevel, 5);
    // Inserting, not "+" + text: GCC 12 at -O3 reports a false overlap for the latter.
    std::string gain = std::to_string(hp5 - hp4);
    gain.insert(gain.begin(), '+');
    const Case cases[] = {
        {1, 0, "Built", true, "none", ""},
        {5, 4, "Raised", true, "SuccessLevelIcon", gain},
        {5, 5, "Failed", false, "none", ""},
        {4, 5, "Failed", false, "UnsuccessLevelIcon", std::to_string(hp4 - hp5)},
        // Any after-level of 1 reads as a creation.
        {1, 1, "Built", true, "none", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " -> " + std::to_string(c.after));
        // Sound records pile up over the cases, so each case looks only at those added after this
        // index.
        const std::size_t soundsBefore = Audio().Records().size();
        auto* window = Load<UpgradeShipWindow>();
        window->Show(*brig, c.after, c.before, true);
        // Decides Success(), the reward sound and the reward particles. It is true for 0 to 1 and
        // 4 to 5, and false for 5 to 5, 5 to 4 and 1 to 1.
        const bool raised = c.before < c.after;
        EXPECT_EQ(window->Success(), raised);
        EXPECT_EQ(window->TitleText()->GetText(), c.title);
        EXPECT_EQ(window->ShipNameText()->GetText(), "Brig");
        EXPECT_EQ(SpritePath(window->ShipImage()), "skin_types/group_1/SkinType_31_Skin") << "the worn skin";
        EXPECT_EQ(window->ShipImage()->GetRectTransform()->SizeDelta(), Engine::Vector2(310.0f, 120.0f));
        EXPECT_EQ(window->ShipImage()->GetTransform()->LocalScale(), Engine::Vector3(0.5f, 0.5f, 1.0f));
        const std::string look = c.good ? "UpgradeShipWindow/Success" : "UpgradeShipWindow/Unsuccess";
        EXPECT_EQ(SpritePath(window->Look().bgImage.Get()), look + "Bg");
        EXPECT_EQ(SpritePath(window->TitleImage()), look + "Title");
        EXPECT_EQ(window->LevelText()->GetText(), "Level " + std::to_string(c.after));
        EXPECT_EQ(window->LevelText()->GetColor(), c.good ? success : failure);
        const bool withIcon = std::string(c.icon) != "none";
        // The icon appears only when an existing ship's level moved: 4 to 5 and 5 to 4 have one,
        // while a creation and an unchanged level have none.
        EXPECT_EQ(window->LevelIconImage()->GetGameObject()->IsActiveSelf(), withIcon);
        if (withIcon) {
            EXPECT_EQ(SpritePath(window->LevelIconImage()), std::string("UpgradeShipWindow/") + c.icon);
            EXPECT_EQ(window->LevelIconImage()->GetRectTransform()->SizeDelta(),
                      Engine::Vector2(24.0f, 12.0f));
        }
        EXPECT_EQ(window->GlowGO()->IsActiveSelf(), c.good);
        EXPECT_EQ(window->StarsParticleGO()->IsActiveSelf(), c.good);

        // Rows before and after against the last ship at 30, or single values at the level reached.
        ShipChangeStatView* hp = window->HpShipChangeStatView();
        EXPECT_EQ(hp->StatText()->GetText(), std::to_string(brig->GetHpWithUserLevel(kUserLevel, c.after)));
        // A creation from 0 to 1 counts as raised but has no change text, because there is no
        // earlier ship to compare with.
        EXPECT_EQ(hp->AddText()->GetGameObject()->IsActiveSelf(), !c.change.empty());
        if (!c.change.empty()) {
            EXPECT_EQ(hp->AddText()->GetText(), c.change);
            EXPECT_EQ(hp->AddText()->GetColor(), raised ? success : failure);
        }
        const float hpMax = static_cast<float>(frigate->GetHpWithUserLevel(kUserLevel, 30));
        // With a change the bar stands at the lower of the two levels, so 4 to 5 and 5 to 4 both
        // use level 4. Without one it stands at the level reached, such as 5 for 5 to 5.
        const int barLevel = c.change.empty() ? c.after : std::min(c.after, c.before);
        EXPECT_FLOAT_EQ(hp->GetProgressFillView()->Value(),
                        static_cast<float>(brig->GetHpWithUserLevel(kUserLevel, barLevel)) / hpMax);
        // The other rows must show or hide their change together with the hit-point row; only its
        // text is checked in detail.
        for (ShipChangeStatView* row :
             {window->AttackShipChangeStatView(), window->DefenseShipChangeStatView(),
              window->SeatsShipChangeStatView()}) {
            EXPECT_EQ(row->AddText()->GetGameObject()->IsActiveSelf(), !c.change.empty());
        }
        // Attack is a modifier and goes through the multiplier format, while hit points and seats
        // are plain whole numbers.
        EXPECT_EQ(window->AttackShipChangeStatView()->StatText()->GetText(),
                  Ornavel::UI::ShipStatView::MultiplierText(brig->GetAttackModifier(c.after)));
        EXPECT_EQ(window->SeatsShipChangeStatView()->StatText()->GetText(),
                  std::to_string(brig->GetSeatsWithUserLevel(kUserLevel, c.after)));

        // The outcome's sound at once; the reward sound and particles only at the show's event
        // and only when the level rose.
        EXPECT_EQ(SoundsPlayed(Audio(), soundsBefore),
                  std::vector<std::string>{c.good ? "Sounds/UpgradeShipSuccess" : "Sounds/UpgradeShipFail"});
        // Read before any frame has run, so particles switched on by Show() itself would be caught
        // here.
        EXPECT_FALSE(window->RewardParticleGO()->IsActiveSelf());
        ASSERT_TRUE(UntilStopped(window));
        EXPECT_EQ(window->RewardParticleGO()->IsActiveSelf(), raised);
        std::vector<std::string> expected{c.good ? "Sounds/UpgradeShipSuccess" : "Sounds/UpgradeShipFail"};
        if (raised) {
            expected.push_back("Sounds/Reward");
        }
        EXPECT_EQ(SoundsPlayed(Audio(), soundsBefore), expected);
        window->Hide(false);
        runner.Step();
    }
}

}  // namespace
}  // namespace WindowsTest
