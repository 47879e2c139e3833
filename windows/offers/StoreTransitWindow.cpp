/*
 * Fills a dialog with a title, a message and a product group, and passes the press of OK on to
 * subscribers. CreateTemplate builds the object tree and sets the references, Start hooks the
 * button, and the four-argument Show writes the texts. Hide drops the subscribers, so a caller
 * subscribes again for the next showing.
 */
#include "windows/offers/StoreTransitWindow.h"

#include "base/Log.h"
#include "core/AudioManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/text/Text.h"
#include "ui/windowing/WindowTemplate.h"

namespace Ornavel::UI::Window {

void StoreTransitWindow::Start() {
    DefaultAnimationWindow::Start();
    if (Engine::Button* button = okButton_.Get()) {
        button->onClick.Subscribe(this, &StoreTransitWindow::OkButton_OnClick);
    }
}

void StoreTransitWindow::Show(bool /*animation*/) {
    Base::Log::Warning("StoreTransitWindow", "Use another Show");
}

void StoreTransitWindow::Show(const std::string& title, const std::string& message,
                              E_ProductGroup productGroup, bool animation) {
    // Called on BaseWindow by name, because the one-argument Show is overridden here to log a
    // warning and open nothing.
    BaseWindow::Show(animation);
    if (Engine::Text* text = titleText_.Get()) {
        text->SetText(title);
    }
    if (Engine::Text* text = messageText_.Get()) {
        text->SetText(message);
    }
    // Kept because onOkButtonClicked carries no arguments: a handler reads the group back through
    // ProductGroup().
    productGroup_ = productGroup;
}

void StoreTransitWindow::Hide(bool animation) {
    // Handlers belong to one showing. If they stayed, the next OK would also run those of the
    // previous caller.
    onOkButtonClicked.Clear();
    DefaultAnimationWindow::Hide(animation);
}

void StoreTransitWindow::OkButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    if (onOkButtonClicked.HasListeners()) {
        onOkButtonClicked.Raise();
    }
}

Engine::GameObject* StoreTransitWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("StoreTransitWindow");
    auto* window = root->AddComponent<StoreTransitWindow>();
    Engine::GameObject* panel = WindowTemplate::DressDialog(window, {900.0f, 700.0f});
    window->titleText_ = WindowTemplate::CreateLabel(panel, "TitleText", {820.0f, 90.0f}, {0.0f, 240.0f}, 48);
    window->messageText_ =
        WindowTemplate::CreateLabel(panel, "MessageText", {820.0f, 260.0f}, {0.0f, 40.0f}, 36);
    window->okButton_ =
        WindowTemplate::CreateButton(panel, "OkButton", "button_ok", {420.0f, 130.0f}, {0.0f, -240.0f});
    window->AddCloseButton(
        WindowTemplate::CreateButton(panel, "CloseButton", "", {100.0f, 100.0f}, {390.0f, 290.0f}));
    return root;
}

}  // namespace Ornavel::UI::Window
