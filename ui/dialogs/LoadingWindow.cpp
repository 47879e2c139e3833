/*
 * Builds the busy overlay from a half-transparent black background and a spinner image, with a
 * fade animator on the root; the class adds no behaviour of its own to BaseWindow.
 */
#include "ui/dialogs/LoadingWindow.h"

#include "engine/assets/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/windowing/WindowTemplate.h"

namespace Ornavel::UI::Window {

Engine::GameObject* LoadingWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("LoadingWindow");
    auto* window = root->AddComponent<LoadingWindow>();
    window->SetAnimator(WindowTemplate::AddAnimator(root, WindowTemplate::kFadeController));
    WindowTemplate::CreateBackground(root, Engine::Color(0.0f, 0.0f, 0.0f, 0.5f));
    Engine::Image* spinner = Engine::UiBuilder::CreatePanel(root, "Spinner", {160.0f, 160.0f});
    // The spinner is only decoration, so it is left out of pointer hit tests.
    spinner->SetRaycastTarget(false);
    spinner->SetSprite(Engine::Resources::Load<Engine::Sprite>("UI/Spinner"));
    spinner->SetPreserveAspect(true);
    return root;
}

}  // namespace Ornavel::UI::Window
