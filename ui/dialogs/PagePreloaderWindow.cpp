/*
 * Builds the page-switch overlay from a full background and a spinner, faded by an animator on the
 * root; showing and hiding come from BaseWindow unchanged.
 */
#include "ui/dialogs/PagePreloaderWindow.h"

#include "engine/assets/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/windowing/WindowTemplate.h"

namespace Ornavel::UI::Window {

Engine::GameObject* PagePreloaderWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("PagePreloaderWindow");
    auto* window = root->AddComponent<PagePreloaderWindow>();
    window->SetAnimator(WindowTemplate::AddAnimator(root, WindowTemplate::kFadeController));
    // The alpha has to stay at 1.0, since a lower value would let the page swap show through.
    WindowTemplate::CreateBackground(root, Engine::Color(0.05f, 0.09f, 0.16f, 1.0f));
    Engine::Image* spinner = Engine::UiBuilder::CreatePanel(root, "Spinner", {160.0f, 160.0f});
    spinner->SetRaycastTarget(false);
    spinner->SetSprite(Engine::Resources::Load<Engine::Sprite>("UI/Spinner"));
    spinner->SetPreserveAspect(true);
    return root;
}

}  // namespace Ornavel::UI::Window
