/*
 * Builds the skin card's object tree and fills it from one skin. CreateTemplate lays out the
 * labels, pictures, property area and buttons, and stores references to them in the window. Start
 * hooks the two action buttons to their click handlers, and the four-argument Show writes the
 * skin's data through the stored references. Clicks leave through the two public events, so
 * applying and selling are up to the subscribers.
 */
#include "windows/skins/SkinInfoWindow.h"

#include "base/Log.h"
#include "core/AudioManager.h"
#include "core/localization/LocalizedText.h"
#include "data/ships/Skin.h"
#include "data/ships/SkinTypeResources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "ui/look/Look.h"
#include "ui/windowing/WindowTemplate.h"
#include "windows/skins/PropertyView.h"

namespace Ornavel::UI::Window {

using SkinInfo::PropertyView;

SkinInfoWindow::SkinInfoWindow() = default;
SkinInfoWindow::~SkinInfoWindow() = default;

// The base Start runs first, then the clicks are connected. A button reference that is empty is
// skipped, so the window still starts without it.
void SkinInfoWindow::Start() {
    DefaultAnimationWindow::Start();
    if (Engine::Button* button = applyButton_.Get()) {
        button->onClick.Subscribe(this, &SkinInfoWindow::ApplyButton_OnClick);
    }
    if (Engine::Button* button = sellButton_.Get()) {
        button->onClick.Subscribe(this, &SkinInfoWindow::SellButton_OnClick);
    }
}

// Only logs: the base Show is not called, so this overload opens nothing.
void SkinInfoWindow::Show(bool /*animation*/) {
    Base::Log::Warning("SkinInfoWindow", "Use another Show");
}

// The qualified BaseWindow::Show opens the window; a plain Show(animation) would pick the overload
// above and only log. Each part is filled only if its reference is set.
void SkinInfoWindow::Show(const Skin& skin, bool canApply, bool canSell, bool animation) {
    BaseWindow::Show(animation);
    if (Engine::Text* text = titleText_.Get()) {
        text->SetText(SkinTypeResources::GetName(skin.TypeId()));
        text->SetColor(SkinTypeResources::GetSkinRarityNameColor(skin.Rarity()));
    }
    if (Engine::Image* image = iconImage_.Get()) {
        image->SetSprite(SkinTypeResources::GetSmallSprite(skin.TypeId()));
        // Takes the size from the sprite, so it must follow SetSprite; it replaces the size given
        // in CreateTemplate.
        image->SetNativeSize();
    }
    if (Engine::Image* image = glowImage_.Get()) {
        image->SetSprite(SkinTypeResources::GetGlow(skin.Rarity()));
        image->SetNativeSize();
    }
    // Decides between the note and the rows, which share one spot. With two properties the note is
    // hidden and two rows are made; with none the note shows and the loop is skipped.
    const bool hasProperties = !skin.PropertyTypes().empty();
    if (Engine::GameObject* note = nonePropertyGO_.Get()) {
        note->SetActive(!hasProperties);
    }
    Engine::RectTransform* content = propertiesContent_.Get();
    if (hasProperties && content != nullptr && propertyViewTemplate_ != nullptr) {
        // Rows are added to whatever the content already holds, one per entry. If a row can't be
        // instantiated, it is skipped and the rest still follow.
        for (const E_SkinPropertyType property : skin.PropertyTypes()) {
            if (auto* view = propertyViewTemplate_->Instantiate<PropertyView>(content->GetGameObject())) {
                view->Set(property);
            }
        }
    }
    if (Engine::Button* button = applyButton_.Get()) {
        button->SetInteractable(canApply);
    }
    if (Engine::Button* button = sellButton_.Get()) {
        button->SetInteractable(canSell);
    }
}

void SkinInfoWindow::ApplyButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    if (onApplyButtonClicked.HasListeners()) {
        onApplyButtonClicked.Raise();
    }
}

void SkinInfoWindow::SellButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    if (onSellButtonClicked.HasListeners()) {
        onSellButtonClicked.Raise();
    }
}

Engine::GameObject* SkinInfoWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("SkinInfoWindow");
    auto* window = root->AddComponent<SkinInfoWindow>();
    Engine::GameObject* panel = WindowTemplate::DressDialog(window, {900.0f, 1200.0f});
    window->propertyViewTemplate_ = std::make_shared<const Engine::Template>(
        "Windows/SkinInfo/PropertyView", Ornavel::UI::Look::Dressed(&PropertyView::CreateTemplate));
    window->titleText_ = WindowTemplate::CreateLabel(panel, "TitleText", {820.0f, 90.0f}, {0.0f, 520.0f}, 48);
    // The glow is created before the icon at the same centre, so the icon is drawn over it.
    // Neither is a raycast target, so they don't catch clicks.
    Engine::Image* glow = Engine::UiBuilder::CreatePanel(panel, "GlowImage", {420.0f, 420.0f},
                                                         Engine::Color::White(), {0.0f, 250.0f});
    glow->SetRaycastTarget(false);
    window->glowImage_ = glow;
    Engine::Image* icon = Engine::UiBuilder::CreatePanel(panel, "IconImage", {320.0f, 320.0f},
                                                         Engine::Color::White(), {0.0f, 250.0f});
    icon->SetRaycastTarget(false);
    window->iconImage_ = icon;
    Engine::RectTransform* content =
        Engine::UiBuilder::CreateRect(panel, "PropertiesContent", {800.0f, 420.0f}, {0.0f, -170.0f});
    auto* layout = content->GetGameObject()->AddComponent<Engine::VerticalLayoutGroup>();
    layout->SetSpacing(10.0f);
    // The layout leaves row heights alone, so each row keeps its own height with 10 units between
    // rows.
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandHeight(false);
    window->propertiesContent_ = content;
    Engine::Text* note =
        WindowTemplate::CreateLabel(panel, "NonePropertyGO", {800.0f, 80.0f}, {0.0f, -170.0f}, 32);
    note->GetGameObject()->AddComponent<Core::LocalizedText>()->SetLocalizedKey("skin_property_none");
    window->nonePropertyGO_ = note->GetGameObject();
    // Positions are centres measured from the panel's centre: at width 360, apply spans -380 to
    // -20 and sell 20 to 380, leaving a gap of 40 within the panel's -450 to 450.
    window->applyButton_ = WindowTemplate::CreateButton(panel, "ApplyButton", "button_apply",
                                                        {360.0f, 120.0f}, {-200.0f, -510.0f});
    window->sellButton_ =
        WindowTemplate::CreateButton(panel, "SellButton", "button_sell", {360.0f, 120.0f}, {200.0f, -510.0f});
    // Centred at (400, 550) with side 100, it reaches 450 and 600, exactly the top right corner of
    // the 900 by 1200 panel.
    window->AddCloseButton(
        WindowTemplate::CreateButton(panel, "CloseButton", "", {100.0f, 100.0f}, {400.0f, 550.0f}));
    return root;
}

}  // namespace Ornavel::UI::Window
