/*
 * Builds the overlay of a scene switch and times its spinner around the base window's animations.
 * Both transitions put the view away before the base class starts, and the end-of-show callback
 * brings it back with a freshly looked-up text.
 */
#include "ui/dialogs/ScenePreloaderWindow.h"

#include "core/localization/Localization.h"
#include "engine/scene/GameObject.h"
#include "ui/dialogs/PreloaderView.h"
#include "ui/windowing/WindowTemplate.h"

namespace Ornavel::UI::Window {

// Does nothing when the reference gives null, so the window still opens and closes without a view.
void ScenePreloaderWindow::HidePreloaderView() {
    if (PreloaderView* view = preloaderView_.Get()) {
        view->Hide();
    }
}

void ScenePreloaderWindow::Show(bool animation) {
    HidePreloaderView();
    BaseWindow::Show(animation);
}

void ScenePreloaderWindow::Hide(bool animation) {
    HidePreloaderView();
    BaseWindow::Hide(animation);
}

void ScenePreloaderWindow::OnEndShowAnimation() {
    // The base class finishes its own end-of-show work before the spinner appears.
    BaseWindow::OnEndShowAnimation();
    if (PreloaderView* view = preloaderView_.Get()) {
        view->Show(Core::Localization::Instance()->Get("loading"));
    }
}

Engine::GameObject* ScenePreloaderWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("ScenePreloaderWindow");
    auto* window = root->AddComponent<ScenePreloaderWindow>();
    window->SetAnimator(WindowTemplate::AddAnimator(root, WindowTemplate::kFadeController));
    WindowTemplate::CreateBackground(root, Engine::Color(0.05f, 0.09f, 0.16f, 1.0f));
    window->preloaderView_ = PreloaderView::Create(root);
    return root;
}

}  // namespace Ornavel::UI::Window
