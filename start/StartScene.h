#pragma once
// The scene Start: background, version line, progress bar, nickname panel and the controller
// that runs the boot with them.
namespace Engine {
class Scene;
}

namespace Ornavel::Start {

// Registers the scene under its build index, and the background templates it chooses from.
void RegisterStartScene();
// The scene's contents; the registered builder.
void BuildStartScene(Engine::Scene& scene);

}  // namespace Ornavel::Start
