#pragma once

namespace Engine {
class Scene;
}

namespace Ornavel::Game {

// Builds the game scene: the board, the HUD, the battle above the board, the match controller
// wired to the board and the HUD, and the handlers that count the match for the daily quests,
// achievements and daily wins.
void BuildGameScene(Engine::Scene& scene);

}  // namespace Ornavel::Game
