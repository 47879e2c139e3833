// The game scene as the desktop draws it: under the board's camera the chips lie over the HUD's
// grid background, and the battle's camera draws the ships on the sea under both, where the
// play panel's background leaves the screen open.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/bundles/BundleAsset.h"
#include "data/ServedBundles.h"
#include "data/match/Match.h"
#include "data/player/PlayerInfo.h"
#include "data/ships/ShipInfo.h"
#include "engine/assets/Resources.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/loop/Screen.h"
#include "engine/render/Legibility.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/battle/BaseShip.h"
#include "game/battle/BattleHandler.h"
#include "game/battle/BattleTemplates.h"
#include "game/board/BoardColours.h"
#include "game/board/Chip.h"
#include "game/board/ChipTemplates.h"
#include "game/board/GameProcess.h"
#include "game/hud/HudTemplates.h"
#include "game/match/GameInterface.h"
#include "game/match/GameScene.h"
#include "game/rules/MatchSettings.h"
#include "game/rules/RoundSettings.h"
#include "platform/desktop/SoftwareCanvasRenderer.h"
#include "support/Pictures.h"
#include "support/TempFolder.h"
#include "ui/views/ViewTemplates.h"

namespace {

using namespace Ornavel;
using Engine::Color;

bool Near(Color a, Color b, float tolerance = 0.03f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

std::shared_ptr<PlayerInfo> Card(int shipType, int skinType) {
    return std::make_shared<PlayerInfo>(
        false, "alias", "NL", "Anne", 3, 100, false,
        std::make_shared<ShipInfo>(7, shipType, 2, 8, skinType, std::vector<E_SkinPropertyType>{}), nullptr,
        nullptr, 0, 0, 1, 0);
}

// The match scene built as the game scene builds it: cameras, board, battle and HUD, every chip
// kind on the board.
struct MatchScene {
    Game::GameProcess* process = nullptr;
    Game::Battle::BattleHandler* battle = nullptr;
    Engine::GameObject* board = nullptr;

    MatchScene() {
        Game::RegisterChipTemplates();
        Game::Battle::RegisterBattleTemplates();
        Game::UI::RegisterHudTemplates();
        Engine::Camera* camera = Game::CreateGameCameras();
        process = Engine::GameObject::Create("GameProcess")->AddComponent<Game::GameProcess>();
        process->SetCamera(camera);
        board = Engine::GameObject::Create("Chips");
        process->SetBoard(board);
        process->SetChipsContainer(board->GetTransform());
        battle = Game::Battle::BuildBattle();
        Engine::GameObject* hudObject = Engine::GameObject::Create("GameInterface");
        hudObject->SetActive(false);
        auto* hud = hudObject->AddComponent<Game::GameInterface>();
        Game::UI::BuildGameInterface(*hud, battle, board->GetTransform(), camera);
        hudObject->SetActive(true);
        std::vector<Game::E_ChipType> kinds;
        for (int n = 0; n <= static_cast<int>(Game::E_ChipType::Tincan); ++n)
            kinds.push_back(static_cast<Game::E_ChipType>(n));
        process->Init(std::make_shared<const MatchSettings>(5, 60.0f, false, kinds), 7, nullptr);
        process->SetRoundSettings(Game::RoundSettings({}, nullptr, true, {}));
        battle->Init(std::make_shared<Match>(E_MatchType::Training, 0, Card(3, 11), Card(6, 12), 2, std::nullopt,
                                             std::nullopt));
    }
};

TEST(GameSceneDrawTest, TheBoardLiesOverTheHudAndTheBattleUnderBoth) {
    Engine::HeadlessRunner runner;
    TestSupport::TempFolder art{"ornavel-game-draw"};
    // Every chip kind in one colour of its own, told apart from the white grid background.
    const Color chipColour(0.9f, 0.2f, 0.6f);
    for (int n = 0; n <= static_cast<int>(Game::E_ChipType::Tincan); ++n) {
        const std::string path = "ChipIcons/ChipIcon_" + std::to_string(n);
        ASSERT_TRUE(TestSupport::WriteSolidPicture(art.Path(), path, 100, 100, chipColour));
        Engine::Resources::RegisterSprite(path, 100, 100);
    }
    MatchScene scene;
    Game::GameProcess* process = scene.process;
    Game::Battle::BattleHandler* battle = scene.battle;
    Engine::GameObject* board = scene.board;
    ASSERT_NE(battle->PlayerShip(), nullptr);
    // Without the ship catalogue the ship stands at its container's origin with a skin of no
    // size: one unit left, five up, at full size.
    battle->PlayerShip()->GetTransform()->SetLocalPosition({-1.0f, 5.0f, 0.0f});
    battle->PlayerShip()->GetGameObject()->FindChild("Pivot/Skin")->GetTransform()->SetLocalScale(Engine::Vector3::One());
    if (battle->OpponentShip() != nullptr) {
        battle->OpponentShip()->GetGameObject()->SetActive(false);
    }
    runner.RunFrames(3);

    Platform::SoftwareCanvasRenderer frame({1080, 1920, Platform::SoftwareCanvasRenderer::DefaultFontFile(), art.Path()});
    ASSERT_TRUE(frame.IsReady()) << frame.Error();
    const auto draw = [&] {
        frame.BeginFrame();
        Engine::SceneRenderer::Render(frame, 1080.0f, 1920.0f);
        frame.EndFrame();
    };
    draw();
    const Engine::Vector2 cell = process->SceneToScreenPoint(process->GetGrid().GetCellPosition(3, 4));
    EXPECT_TRUE(Near(frame.PixelAt(static_cast<int>(cell.x), static_cast<int>(cell.y)), chipColour))
        << "a chip shows over the grid's background";
    // Between two chips the HUD's background shows.
    const Engine::Vector2 gap = process->SceneToScreenPoint(process->GetGrid().GetCellPosition(3, 4)) +
                                Engine::Vector2(62.0f, 0.0f);
    const Color between = frame.PixelAt(static_cast<int>(gap.x), static_cast<int>(gap.y));
    EXPECT_FALSE(Near(between, chipColour));
    EXPECT_FALSE(Near(between, Color::FromBytes(30, 79, 122))) << "the sea stays under the HUD";

    // With the play panel's background and the board hidden (as when the panel slid away), the
    // ship is seen on the sea: 100 design pixels to a battle unit, so it stands at (440, 1460).
    Engine::GameObject::Find("Canvas/Panel/Background")->SetActive(false);
    board->SetActive(false);
    draw();
    EXPECT_TRUE(Near(frame.PixelAt(540, 300), Color::FromBytes(30, 79, 122))) << "the battle camera's sea";
    EXPECT_FALSE(Near(frame.PixelAt(440, 1480), Color::FromBytes(30, 79, 122))) << "the ship's skin";
}

// The match's location, as a content bundle gives it: its view names the built-in location view
// with a picture of the bundle, here one plain colour. Once the battle is set up, the picture
// fills the screen behind the ships wherever the board's panel leaves it open, on the design's
// screen and on screens taller and wider than it (to every edge).
TEST(GameSceneDrawTest, TheLocationOfTheMatchIsDrawnBehindTheShips) {
    const Color locationColour = Color::FromBytes(200, 120, 40);
    struct Shape {
        int width;
        int height;
    };
    for (const Shape shape : {Shape{1080, 1920}, Shape{1080, 2340}, Shape{1536, 2048}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        Engine::HeadlessRunner runner;
        Engine::Screen::SetSize(shape.width, shape.height);
        TestSupport::TempFolder art{"ornavel-location-draw"};
        ASSERT_TRUE(TestSupport::WriteSolidPicture(art.Path(), "Backdrop", 54, 96, locationColour));
        std::ifstream file(art.Path() / "Backdrop.png", std::ios::binary);
        const std::vector<std::uint8_t> png{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        ASSERT_FALSE(png.empty());
        const std::string view =
            R"({"template": "Cosmetics/LocationView", "pictures": {"Icon": "LocationType_2_Backdrop"}})";
        DataTest::ServedBundles bundles(runner);
        bundles.Add("location_types", {{"LocationType_2_Backdrop", Core::AssetKind::Sprite, png},
                                       {"LocationType_2_View", Core::AssetKind::Template,
                                        std::vector<std::uint8_t>(view.begin(), view.end())}});
        bundles.Load();
        UI::RegisterViewTemplates();

        MatchScene scene;  // location type 2
        Game::Battle::BattleHandler* battle = scene.battle;
        ASSERT_NE(battle->PlayerShip(), nullptr);
        battle->PlayerShip()->GetTransform()->SetLocalPosition({-1.0f, 5.0f, 0.0f});
        battle->PlayerShip()->GetGameObject()->FindChild("Pivot/Skin")->GetTransform()->SetLocalScale(
            Engine::Vector3::One());
        if (battle->OpponentShip() != nullptr) {
            battle->OpponentShip()->GetGameObject()->SetActive(false);
        }
        Engine::GameObject::Find("Canvas/Panel/Background")->SetActive(false);
        scene.board->SetActive(false);
        runner.RunFrames(3);

        Platform::SoftwareCanvasRenderer frame(
            {shape.width, shape.height, Platform::SoftwareCanvasRenderer::DefaultFontFile(), art.Path()});
        ASSERT_TRUE(frame.IsReady()) << frame.Error();
        frame.BeginFrame();
        Engine::SceneRenderer::Render(frame, static_cast<float>(shape.width), static_cast<float>(shape.height));
        frame.EndFrame();
        // Pixels count from the bottom row up: low in the middle, at mid height by both side
        // edges, and the middle of the bottom and top rows (the cards leave the top one open).
        const int w = shape.width;
        const int h = shape.height;
        for (const auto& [x, y] : {std::pair{w / 2, 300}, std::pair{w - 2, h / 2}, std::pair{1, h / 2},
                                   std::pair{w / 2, 1}, std::pair{w / 2, h - 2}}) {
            EXPECT_TRUE(Near(frame.PixelAt(x, y), locationColour))
                << "the location's picture, not the bare sea, at (" << x << ", " << y << ")";
        }
        if (shape.width == 1080 && shape.height == 1920) {
            EXPECT_FALSE(Near(frame.PixelAt(440, 1480), locationColour)) << "the ship stands in front of it";
        }
    }
}

// One frame of the whole portrait screen, as the window draws it.
void DrawWholeScreen(Platform::SoftwareCanvasRenderer& frame) {
    frame.BeginFrame();
    Engine::SceneRenderer::Render(frame, 1080.0f, 1920.0f);
    frame.EndFrame();
}

// With the game's own chip art, each kind's cells average to a colour of their own: every two
// kinds differ by more than the least difference a player tells at a glance.
TEST(GameSceneDrawTest, EveryTwoChipKindsOfTheBoardLookClearlyDifferent) {
    Engine::HeadlessRunner runner;
    MatchScene scene;
    runner.RunFrames(3);
    Platform::SoftwareCanvasRenderer frame(
        {1080, 1920, Platform::SoftwareCanvasRenderer::DefaultFontFile(), Engine::Resources::Root()});
    ASSERT_TRUE(frame.IsReady()) << frame.Error();
    DrawWholeScreen(frame);
    const auto samples =
        Game::DrawnChipColours(*scene.process, [&frame](int x, int y) { return frame.PixelAt(x, y); });
    EXPECT_GE(samples.size(), 7u) << "the board shows most kinds";
    for (const Engine::LikenessProblem& problem : Engine::CheckColourLikeness(samples)) {
        ADD_FAILURE() << problem.Describe();
    }
}

// The HUD over the board with the game's own art: every text it shows reads against what it is
// drawn on and stays inside its rectangle.
TEST(GameSceneDrawTest, TheHudsTextsRead) {
    Engine::HeadlessRunner runner;
    MatchScene scene;
    runner.RunFrames(3);
    Platform::SoftwareCanvasRenderer frame(
        {1080, 1920, Platform::SoftwareCanvasRenderer::DefaultFontFile(), Engine::Resources::Root()});
    ASSERT_TRUE(frame.IsReady()) << frame.Error();
    DrawWholeScreen(frame);
    for (const Engine::TextProblem& problem : Engine::CheckTextLegibility(frame.LegibilityFrame())) {
        ADD_FAILURE() << problem.Describe();
    }
}

}  // namespace
