#include "tutorial/TutorialLayer.h"

#include "core/behaviours/CameraHandler.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "tutorial/MatchTutorial.h"
#include "tutorial/MenuScript.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialProcess.h"

namespace Ornavel::Tutorial {

void CreateTutorialLayer() {
    auto* camera = Engine::GameObject::Create("TutorialCamera")->AddComponent<Engine::Camera>();
    camera->SetDepth(kCameraDepth);
    // It draws over what the cameras below drew, and only its canvas: never the world again.
    camera->SetClearFlags(Engine::CameraClearFlags::Depth);
    camera->SetCullingMask(1u << Engine::Camera::kUILayer);
    // Sized as the scene cameras are, so what it draws lies where the canvas puts it.
    camera->GetGameObject()->AddComponent<Core::CameraHandler>();
    Engine::Canvas* canvas = Engine::UiBuilder::CreateCanvas("TutorialCanvas", kCanvasSortingOrder);
    canvas->GetGameObject()->SetLayer(Engine::Camera::kUILayer);
    canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);

    // A clear full-screen target that takes every touch while it is active; nothing listens to
    // its clicks.
    Engine::GameObject* blockout =
        Engine::UiBuilder::CreateStretched(canvas->GetGameObject(), "BlockoutButton")->GetGameObject();
    blockout->AddComponent<Engine::Image>()->SetColor(Engine::Color::Clear());
    auto* blockoutButton = blockout->AddComponent<Engine::Button>();
    blockout->SetActive(false);
    Engine::GameObject* steps =
        Engine::UiBuilder::CreateStretched(canvas->GetGameObject(), kStepsContainerName)->GetGameObject();

    auto* process = Engine::GameObject::Create("TutorialProcess")->AddComponent<TutorialProcess>();
    process->SetBlockoutButton(blockoutButton);
    AddMatchTutorial(*process, steps);
    MenuScript::Register(*process, steps);
    Engine::GameObject::Create("TutorialController")
        ->AddComponent<TutorialController>()
        ->SetTutorialProcess(process);
}

}  // namespace Ornavel::Tutorial
