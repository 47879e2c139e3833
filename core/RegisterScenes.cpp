/*
 * Registers the scene Main under its build index, with a callback that gives the scene its two
 * manager objects.
 */
#include "core/RegisterScenes.h"

#include "core/AppController.h"
#include "core/E_SceneBuildIndex.h"
#include "core/TimeManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace Ornavel::Core {

void RegisterScenes() {
    Engine::SceneManager::RegisterScene(
        static_cast<int>(E_SceneBuildIndex::Main), "Main", [](Engine::Scene&) {
            // TimeManager is in place before AppController's component is added.
            Engine::GameObject::Create("TimeManager")->AddComponent<TimeManager>();
            Engine::GameObject::Create("AppController")->AddComponent<AppController>();
        });
}

}  // namespace Ornavel::Core
