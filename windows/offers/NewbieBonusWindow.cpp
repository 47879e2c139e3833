/*
 * Shows a bonus already in use through one embedded view, with a single button to dismiss it. The
 * template creates the view under the dialog panel, and the typed Show hands it the data; the
 * window keeps no copy of its own.
 */
#include "windows/offers/NewbieBonusWindow.h"

#include "base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/RectTransform.h"
#include "ui/views/UsedStuffView.h"
#include "ui/windowing/WindowTemplate.h"

namespace Ornavel::UI::Window {

void NewbieBonusWindow::Show(bool /*animation*/) {
    Base::Log::Warning("NewbieBonusWindow", "Use another Show");
}

// Opens the window first and then fills the view; if the view is gone, the window still opens,
// without the bonus data.
void NewbieBonusWindow::Show(const UsedStuff& usedStuff, bool animation) {
    BaseWindow::Show(animation);
    if (Game::UI::UsedStuffView* view = usedStuffView_.Get()) {
        view->Init(usedStuff);
    }
}

Engine::GameObject* NewbieBonusWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("NewbieBonusWindow");
    auto* window = root->AddComponent<NewbieBonusWindow>();
    Engine::GameObject* panel = WindowTemplate::DressDialog(window, {900.0f, 900.0f});
    window->usedStuffView_ = Game::UI::UsedStuffView::Create(panel);
    window->usedStuffView_->GetGameObject()->GetTransform()->SetLocalPosition({0.0f, 120.0f, 0.0f});
    // The OK button is registered as a close button, so confirming is the same as closing and the
    // window needs no click handler or event of its own.
    window->AddCloseButton(
        WindowTemplate::CreateButton(panel, "OkButton", "button_ok", {420.0f, 120.0f}, {0.0f, -340.0f}));
    return root;
}

}  // namespace Ornavel::UI::Window
