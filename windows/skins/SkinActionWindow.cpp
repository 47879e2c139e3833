/*
 * Opens a small action menu at a given position and reports the chosen action through one of three
 * events. Start ties each button to its event, and the clicks go through the shared Raise. Show
 * moves the panel, opens the window and then sets the name and the two permissions. Hide clears
 * the three events, so the opener subscribes again each time.
 */
#include "windows/skins/SkinActionWindow.h"

#include "base/Log.h"
#include "core/AudioManager.h"
#include "data/ships/Skin.h"
#include "data/ships/SkinTypeResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "ui/windowing/WindowTemplate.h"
#include "windows/PopUpPanel.h"

namespace Ornavel::UI::Window {

void SkinActionWindow::Start() {
    BaseWindow::Start();
    // One lambda serves the three buttons. The click handler keeps a reference to the event, so
    // what is passed in must live as long as the window, as its member events do.
    const auto wire = [this](const Engine::Ref<Engine::Button>& button, Engine::Event<>& event) {
        if (Engine::Button* b = button.Get()) {
            b->onClick.Subscribe([this, &event] { Raise(event); });
        }
    };
    wire(applyButton_, onApplyButtonClicked);
    wire(infoButton_, onInfoButtonClicked);
    wire(sellButton_, onSellButtonClicked);
}

void SkinActionWindow::Show(bool /*animation*/) {
    Base::Log::Warning("SkinActionWindow", "Use another Show");
}

void SkinActionWindow::Show(const Skin& skin, bool canApply, bool canSell, Engine::Vector3 targetPosition) {
    if (Engine::RectTransform* panel = panelTransform_.Get()) {
        // Moved before the window is shown, so the panel does not appear at the previous skin's
        // position first.
        panel->SetPosition(targetPosition);
    }
    BaseWindow::Show(false);
    if (Engine::Text* text = nameText_.Get()) {
        text->SetText(SkinTypeResources::GetName(skin.TypeId()));
        text->SetColor(SkinTypeResources::GetSkinRarityNameColor(skin.Rarity()));
    }
    if (Engine::Button* button = applyButton_.Get()) {
        // A forbidden action stays visible but cannot be pressed. Info has no such condition and
        // is left alone.
        button->SetInteractable(canApply);
    }
    if (Engine::Button* button = sellButton_.Get()) {
        button->SetInteractable(canSell);
    }
}

void SkinActionWindow::Hide(bool animation) {
    onApplyButtonClicked.Clear();
    onInfoButtonClicked.Clear();
    onSellButtonClicked.Clear();
    BaseWindow::Hide(animation);
}

void SkinActionWindow::Raise(Engine::Event<>& event) {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    // An action nobody listens to still plays the click.
    if (event.HasListeners()) {
        event.Raise();
    }
}

Engine::GameObject* SkinActionWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("SkinActionWindow");
    auto* window = root->AddComponent<SkinActionWindow>();
    Engine::RectTransform* panel = PopUpPanel::Create(window);
    window->panelTransform_ = panel;
    window->nameText_ = PopUpPanel::AddLabel(panel, "NameText", 60.0f, 40);
    window->applyButton_ = PopUpPanel::AddButton(panel, "ApplyButton", "button_apply");
    window->infoButton_ = PopUpPanel::AddButton(panel, "InfoButton", "button_info");
    window->sellButton_ = PopUpPanel::AddButton(panel, "SellButton", "button_sell");
    return root;
}

}  // namespace Ornavel::UI::Window
