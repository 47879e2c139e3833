/*
 * Asks for confirmation before a skin is sold, showing its name, rarity, picture and sale price.
 * Show reads these from the skin and its type and rarity resources into the widgets that
 * CreateTemplate stored. The OK click is connected in Start and reaches the opener through
 * `onOkButtonClicked`; the sale itself is left to that listener. Hide clears the event, so a
 * listener for one skin is not called for the next.
 */
#include "windows/skins/SkinConfirmSellWindow.h"

#include <string>

#include "base/Log.h"
#include "core/AudioManager.h"
#include "data/ships/Skin.h"
#include "data/ships/SkinTypeResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/windowing/WindowTemplate.h"

namespace Ornavel::UI::Window {

void SkinConfirmSellWindow::Start() {
    DefaultAnimationWindow::Start();
    if (Engine::Button* button = okButton_.Get()) {
        button->onClick.Subscribe(this, &SkinConfirmSellWindow::OkButton_OnClick);
    }
}

void SkinConfirmSellWindow::Show(bool /*animation*/) {
    Base::Log::Warning("SkinConfirmSellWindow", "Use another Show");
}

void SkinConfirmSellWindow::Show(const Skin& skin, bool animation) {
    // Goes straight to the base because this class's Show(bool) does no more than warn.
    BaseWindow::Show(animation);
    // Looked up once and used for both texts, so the name and the rarity share a colour.
    const Engine::Color color = SkinTypeResources::GetSkinRarityNameColor(skin.Rarity());
    if (Engine::Text* text = nameText_.Get()) {
        text->SetText(SkinTypeResources::GetName(skin.TypeId()));
        text->SetColor(color);
    }
    if (Engine::Text* text = rarityText_.Get()) {
        text->SetText(SkinTypeResources::GetRarityName(skin.Rarity()));
        text->SetColor(color);
    }
    if (Engine::Image* image = iconImage_.Get()) {
        image->SetSprite(SkinTypeResources::GetSmallSprite(skin.TypeId()));
        // The sprite has to be set first, since it decides the native size; this replaces the size
        // given in the template.
        image->SetNativeSize();
    }
    if (Engine::Image* image = glowImage_.Get()) {
        image->SetSprite(SkinTypeResources::GetGlow(skin.Rarity()));
        image->SetNativeSize();
    }
    if (Engine::Text* text = priceText_.Get()) {
        const auto& price = skin.PriceSell();
        // The price is the Count of the first entry: a count of 250 reads "250". An empty list or
        // a null first entry reads "0", so the label does not keep the price of the skin shown
        // before.
        text->SetText(!price.empty() && price.front() != nullptr ? std::to_string(price.front()->Count)
                                                                 : std::string("0"));
    }
}

void SkinConfirmSellWindow::Hide(bool animation) {
    onOkButtonClicked.Clear();
    DefaultAnimationWindow::Hide(animation);
}

void SkinConfirmSellWindow::OkButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    // Without a listener the button just clicks. Closing the window is not done here either, so a
    // listener that wants it closed has to do so.
    if (onOkButtonClicked.HasListeners()) {
        onOkButtonClicked.Raise();
    }
}

Engine::GameObject* SkinConfirmSellWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("SkinConfirmSellWindow");
    auto* window = root->AddComponent<SkinConfirmSellWindow>();
    Engine::GameObject* panel = WindowTemplate::DressDialog(window, {900.0f, 1000.0f});
    window->nameText_ = WindowTemplate::CreateLabel(panel, "NameText", {820.0f, 90.0f}, {0.0f, 420.0f}, 48);
    window->rarityText_ =
        WindowTemplate::CreateLabel(panel, "RarityText", {820.0f, 60.0f}, {0.0f, 340.0f}, 34);
    // Glow and icon share the position (0, 90). The glow is created first so that the icon is
    // drawn over it, and its template size of 420 against 320 leaves a rim of 50 on each side.
    Engine::Image* glow = Engine::UiBuilder::CreatePanel(panel, "GlowImage", {420.0f, 420.0f},
                                                         Engine::Color::White(), {0.0f, 90.0f});
    // Decoration, as is the icon below: neither picture takes taps meant for what lies behind it.
    glow->SetRaycastTarget(false);
    window->glowImage_ = glow;
    Engine::Image* icon = Engine::UiBuilder::CreatePanel(panel, "IconImage", {320.0f, 320.0f},
                                                         Engine::Color::White(), {0.0f, 90.0f});
    icon->SetRaycastTarget(false);
    window->iconImage_ = icon;
    window->priceText_ =
        WindowTemplate::CreateLabel(panel, "PriceText", {600.0f, 70.0f}, {0.0f, -200.0f}, 44);
    window->okButton_ =
        WindowTemplate::CreateButton(panel, "OkButton", "button_ok", {360.0f, 120.0f}, {200.0f, -400.0f});
    // Cancel is registered as the window's close button, which is why Start connects OK alone.
    window->AddCloseButton(WindowTemplate::CreateButton(panel, "CancelButton", "button_cancel",
                                                        {360.0f, 120.0f}, {-200.0f, -400.0f}));
    return root;
}

}  // namespace Ornavel::UI::Window
