/*
 * Shows a panel of item actions beside a given target and passes button clicks on to the opener.
 * Start connects the buttons to the window's events, while Hide clears the listeners of those
 * events, so an opener has to subscribe again for each showing. Show sets the texts and the
 * visible buttons before it calls ApplyPosition, because the panel is measured there.
 */
#include "windows/inventory/InventoryActionWindow.h"

#include "base/Log.h"
#include "core/AudioManager.h"
#include "core/behaviours/RectTransformExtensions.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "ui/windowing/WindowTemplate.h"
#include "ui/widgets/Arrow.h"
#include "windows/PopUpPanel.h"

namespace Ornavel::UI::Window {

namespace {

void SetShown(const Engine::Ref<Engine::Button>& button, bool shown) {
    if (Engine::Button* b = button.Get()) {
        b->GetGameObject()->SetActive(shown);
    }
}

}  // namespace

void InventoryActionWindow::Start() {
    BaseWindow::Start();
    const auto wire = [this](const Engine::Ref<Engine::Button>& button, Engine::Event<>& event) {
        if (Engine::Button* b = button.Get()) {
            // Capturing the event by reference outlives this call because it refers to a member of
            // the window, not to the lambda's parameter.
            b->onClick.Subscribe([this, &event] { Raise(event); });
        }
    };
    wire(useButton_, onUseButtonClicked);
    wire(buyButton_, onBuyButtonClicked);
    wire(sellButton_, onSellButtonClicked);
    wire(openButton_, onOpenButtonClicked);
}

void InventoryActionWindow::Show(bool /*animation*/) {
    Base::Log::Warning("InventoryActionWindow", "Use another Show");
}

void InventoryActionWindow::Show(const std::string& title, const std::string& description, bool canUse,
                                 bool canBuy, bool canSell, bool canOpen, Engine::Vector3 targetPosition,
                                 Engine::Vector2 targetSize) {
    BaseWindow::Show(false);
    if (Engine::Text* text = titleText_.Get()) {
        text->SetText(title);
    }
    if (Engine::Text* text = descriptionText_.Get()) {
        text->SetText(description);
    }
    SetShown(useButton_, canUse);
    SetShown(buyButton_, canBuy);
    SetShown(sellButton_, canSell);
    SetShown(openButton_, canOpen);
    ApplyPosition(targetPosition, targetSize);
}

void InventoryActionWindow::Hide(bool animation) {
    // Only the outward events are emptied; the buttons' own click handlers from Start stay
    // connected.
    onUseButtonClicked.Clear();
    onBuyButtonClicked.Clear();
    onSellButtonClicked.Clear();
    onOpenButtonClicked.Clear();
    BaseWindow::Hide(animation);
}

// Puts the panel below a target that lies higher than kBelowAboveY, and above it otherwise, a
// target exactly at the limit included. With target height 200, panel height 400 and arrow height
// 40 the distance between centres is 100 + 200 + 40 = 340. The panel stays at x 0, and the arrow
// receives the target's point.
void InventoryActionWindow::ApplyPosition(Engine::Vector3 targetPosition, Engine::Vector2 targetSize) {
    Engine::RectTransform* panel = panelTransform_.Get();
    Arrow* arrow = arrow_.Get();
    if (panel == nullptr || arrow == nullptr) {
        return;
    }
    // The panel's height is read just below, so it must already reflect the current texts and
    // buttons.
    Core::RectTransformExtensions::ForceUpdateLayout(panel);
    const float half = targetSize.y / 2.0f;
    const float panelHalf = panel->Size().y / 2.0f;
    const Engine::Vector2 point{targetPosition.x, targetPosition.y};
    if (targetPosition.y > kBelowAboveY) {
        arrow->Set(Arrow::E_Direction::Up, point);
        panel->SetPosition({0.0f, targetPosition.y - (half + panelHalf + arrow->Size().y), targetPosition.z});
    } else {
        arrow->Set(Arrow::E_Direction::Down, point);
        panel->SetPosition({0.0f, targetPosition.y + (half + panelHalf + arrow->Size().y), targetPosition.z});
    }
}

// The sound plays even when nobody listens to the event.
void InventoryActionWindow::Raise(Engine::Event<>& event) {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    if (event.HasListeners()) {
        event.Raise();
    }
}

Engine::GameObject* InventoryActionWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("InventoryActionWindow");
    auto* window = root->AddComponent<InventoryActionWindow>();
    Engine::RectTransform* panel = PopUpPanel::Create(window);
    window->panelTransform_ = panel;
    window->titleText_ = PopUpPanel::AddLabel(panel, "TitleText", 60.0f, 40);
    window->descriptionText_ = PopUpPanel::AddLabel(panel, "DescriptionText", 120.0f, 30);
    window->useButton_ = PopUpPanel::AddButton(panel, "UseButton", "button_use");
    window->buyButton_ = PopUpPanel::AddButton(panel, "BuyButton", "button_buy");
    window->sellButton_ = PopUpPanel::AddButton(panel, "SellButton", "button_sell");
    window->openButton_ = PopUpPanel::AddButton(panel, "OpenButton", "button_open");
    window->arrow_ = PopUpPanel::AddArrow(panel);
    return root;
}

}  // namespace Ornavel::UI::Window
