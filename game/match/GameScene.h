#pragma once

namespace Engine {
class Camera;
class Scene;
}

namespace Ornavel::Game {

// Builds the game scene: the board, the HUD, the battle above the board, the match controller
// wired to the board and the HUD, and the handlers that count the match for the daily quests,
// achievements and daily wins.
void BuildGameScene(Engine::Scene& scene);

// The game scene's two cameras: the battle's (drawn first, on the sea, only the battle's layer,
// a hundred design pixels to a unit) and the board's (over it, everything else in design units,
// sized by CameraHandler). Returns the board's, which the HUD's canvases and the board use.
Engine::Camera* CreateGameCameras();

}  // namespace Ornavel::Game
