/*
 * Opens a drop-down next to a given button and passes each entry's click on as an event.
 * CreateTemplate builds the object tree and stores the references, Start connects the entries, and
 * the positioned Show places the panel. Hide drops the entry listeners before the base hide
 * begins, so an entry tapped during the hide animation still clicks audibly but reaches no earlier
 * subscriber.
 */
#include "ui/windowing/MenuWindow.h"

#include "base/Log.h"
#include "core/AudioManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "ui/windowing/WindowTemplate.h"

namespace Ornavel::UI::Window {

void MenuWindow::Start() {
    // The base hook connects the close buttons, here the background; without it a tap beside the
    // panel would do nothing.
    BaseWindow::Start();
    Wire(customizationButton_.Get(), &MenuWindow::onCustomizationButtonClicked);
    Wire(playerInfoButton_.Get(), &MenuWindow::onPlayerInfoButtonClicked);
    Wire(trainingMatchButton_.Get(), &MenuWindow::onTrainingMatchButtonClicked);
    Wire(supportButton_.Get(), &MenuWindow::onSupportButtonClicked);
    Wire(settingsButton_.Get(), &MenuWindow::onSettingsButtonClicked);
}

void MenuWindow::Wire(Engine::Button* button, Engine::Event<> MenuWindow::*event) {
    if (button == nullptr) {
        return;
    }
    // The pointer to member lets one handler serve every entry: the event is looked up on the live
    // window at click time, so subscriptions made after Start count as well.
    button->onClick.Subscribe([self = Engine::Ref<MenuWindow>(this), event] {
        if (!self) {
            return;
        }
        Core::AudioManager::Instance()->PlaySound(kClickSound);
        (self.Get()->*event).Raise();
    });
}

void MenuWindow::Show(bool /*animation*/) {
    // The base show is not called, so the window stays inactive and none of its events is raised.
    Base::Log::Warning("MenuWindow", "Use another Show");
}

void MenuWindow::Show(Engine::Vector3 targetPosition, Engine::Vector2 targetSize) {
    // The qualified call gets past the refusing override. With no animation, onShowed and
    // onAfterShowed are raised inside it, before the panel is placed, so their handlers must not
    // rely on its position.
    BaseWindow::Show(false);
    // Runs even if the base ignored the show because the window was active; a second call then
    // moves the open panel.
    ApplyPosition(targetPosition, targetSize);
}

void MenuWindow::ApplyPosition(Engine::Vector3 targetPosition, Engine::Vector2 targetSize) {
    if (Engine::RectTransform* panel = panelTransform_.Get()) {
        // A button centred at x 500 and 80 wide puts the panel's pivot at 500 - 40 = 460.
        panel->SetPosition({targetPosition.x - targetSize.x * 0.5f, targetPosition.y, targetPosition.z});
    }
}

void MenuWindow::Hide(bool animation) {
    onCustomizationButtonClicked.Clear();
    onPlayerInfoButtonClicked.Clear();
    onTrainingMatchButtonClicked.Clear();
    onSupportButtonClicked.Clear();
    onSettingsButtonClicked.Clear();
    BaseWindow::Hide(animation);
}

Engine::GameObject* MenuWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("MenuWindow");
    auto* window = root->AddComponent<MenuWindow>();
    // Serves the hide only, since the show always passes false for its animation.
    window->SetAnimator(WindowTemplate::AddAnimator(root, WindowTemplate::kFadeController));
    // A tap anywhere beside the drop-down closes it.
    Engine::Image* background = WindowTemplate::CreateBackground(root, Engine::Color::Clear());
    window->AddCloseButton(background->GetGameObject()->AddComponent<Engine::Button>());

    // The panel hangs from its upper-left corner, which the opener places at its button.
    Engine::RectTransform* panel = WindowTemplate::CreatePanel(root, {520.0f, 660.0f});
    // In pivot coordinates (0, 1) is left and top, so SetPosition in ApplyPosition moves that
    // corner and the panel extends right and down from it.
    panel->SetPivot({0.0f, 1.0f});
    window->panelTransform_ = panel;
    Engine::GameObject* panelObject = panel->GetGameObject();
    const Engine::Vector2 size{480.0f, 110.0f};
    const auto entry = [&](const char* name, const char* key, int row) {
        // Rows step down by 130, from 260 for row 0 to -260 for row 4. With entries 110 high, that
        // leaves gaps of 20 and keeps the column centred on 0.
        const float y = 260.0f - 130.0f * static_cast<float>(row);
        return WindowTemplate::CreateButton(panelObject, name, key, size, {0.0f, y});
    };
    window->customizationButton_ = entry("CustomizationButton", "menu_customization", 0);
    window->playerInfoButton_ = entry("PlayerInfoButton", "menu_player_info", 1);
    window->trainingMatchButton_ = entry("TrainingMatchButton", "menu_training_match", 2);
    window->supportButton_ = entry("SupportButton", "menu_support", 3);
    window->settingsButton_ = entry("SettingsButton", "menu_settings", 4);
    return root;
}

}  // namespace Ornavel::UI::Window
