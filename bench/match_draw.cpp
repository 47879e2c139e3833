// Cost of drawing a frame of the match on the desktop, in the software renderer on one core: the
// full board of 64 chips under the board's camera with the HUD's canvases, and the two ships of
// the battle under its own camera, redrawn whole every frame (a frame of the match changes: its
// timer, the chips' moves). The scene is built as the game scene builds it, without the server.
// In play (argument 0) the grid's opaque background hides the battle, which is then not drawn;
// in the battle (argument 1) the background and the board are hidden and the sea and ships show.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "data/match/Match.h"
#include "data/player/PlayerInfo.h"
#include "data/ships/ShipInfo.h"
#include "engine/assets/Resources.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/loop/Screen.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/battle/BaseShip.h"
#include "game/battle/BattleHandler.h"
#include "game/battle/BattleTemplates.h"
#include "game/board/ChipTemplates.h"
#include "game/board/GameProcess.h"
#include "game/hud/HudTemplates.h"
#include "game/match/GameInterface.h"
#include "game/match/GameScene.h"
#include "game/rules/MatchSettings.h"
#include "game/rules/RoundSettings.h"
#include "platform/desktop/SoftwareCanvasRenderer.h"

namespace {

using namespace Ornavel;

std::shared_ptr<PlayerInfo> Card(int shipType, int skinType) {
    return std::make_shared<PlayerInfo>(
        false, "alias", "NL", "Anne", 3, 100, false,
        std::make_shared<ShipInfo>(7, shipType, 2, 8, skinType, std::vector<E_SkinPropertyType>{}), nullptr,
        nullptr, 0, 0, 1, 0);
}

void BM_MatchFrame(benchmark::State& state) {
    Engine::HeadlessRunner runner;
    Game::RegisterChipTemplates();
    Game::Battle::RegisterBattleTemplates();
    Game::UI::RegisterHudTemplates();
    Engine::Camera* camera = Game::CreateGameCameras();
    auto* process = Engine::GameObject::Create("GameProcess")->AddComponent<Game::GameProcess>();
    process->SetCamera(camera);
    Engine::GameObject* board = Engine::GameObject::Create("Chips");
    process->SetBoard(board);
    process->SetChipsContainer(board->GetTransform());
    Game::Battle::BattleHandler* battle = Game::Battle::BuildBattle();
    Engine::GameObject* hudObject = Engine::GameObject::Create("GameInterface");
    hudObject->SetActive(false);
    auto* hud = hudObject->AddComponent<Game::GameInterface>();
    Game::UI::BuildGameInterface(*hud, battle, board->GetTransform(), camera);
    hudObject->SetActive(true);

    std::vector<Game::E_ChipType> kinds;
    for (int n = 0; n <= static_cast<int>(Game::E_ChipType::Tincan); ++n)
        kinds.push_back(static_cast<Game::E_ChipType>(n));
    process->Init(std::make_shared<const MatchSettings>(5, 60.0f, true, kinds), 7, nullptr);
    process->SetRoundSettings(
        Game::RoundSettings({}, std::make_shared<std::vector<Game::E_ChipType>>(), true, {}));
    battle->Init(std::make_shared<Match>(E_MatchType::Training, 0, Card(3, 11), Card(6, 12), 2, std::nullopt,
                                         std::nullopt));
    // Without a ship catalogue the ships stand at their containers' origins with skins of no
    // size: put them apart at full size.
    if (battle->PlayerShip() != nullptr && battle->OpponentShip() != nullptr) {
        battle->PlayerShip()->GetTransform()->SetLocalPosition({-2.5f, 5.5f, 0.0f});
        battle->OpponentShip()->GetTransform()->SetLocalPosition({2.5f, 5.5f, 0.0f});
        for (Game::Battle::BaseShip* ship : {battle->PlayerShip(), battle->OpponentShip()}) {
            ship->GetGameObject()->FindChild("Pivot/Skin")->GetTransform()->SetLocalScale(Engine::Vector3::One());
        }
    }
    if (state.range(0) == 1) {
        if (Engine::GameObject* background = Engine::GameObject::Find("Canvas/Panel/Background")) {
            background->SetActive(false);
        }
        board->SetActive(false);
    }
    runner.RunFrames(3);

    Platform::SoftwareCanvasRenderer frame({Engine::Screen::Width(), Engine::Screen::Height(),
                                            Platform::SoftwareCanvasRenderer::DefaultFontFile(),
                                            Engine::Resources::Root()});
    if (!frame.IsReady()) {
        state.SkipWithError(frame.Error().c_str());
        return;
    }
    int chips = 0;
    for (int col = 0; col < 8; ++col)
        for (int row = 0; row < 8; ++row)
            chips += process->GetChip(Game::Pos2(col, row)) != nullptr ? 1 : 0;
    for (auto _ : state) {
        frame.Invalidate();
        frame.BeginFrame();
        Engine::SceneRenderer::Render(frame);
        frame.EndFrame();
    }
    state.counters["chips"] = chips;
    state.counters["ships"] = battle->PlayerShip() != nullptr && battle->OpponentShip() != nullptr ? 2 : 0;
}
BENCHMARK(BM_MatchFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
