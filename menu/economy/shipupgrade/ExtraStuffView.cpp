/*
 * Shows one extra stuff as a tab with its icon, owned count and add button. `Set` binds the type
 * and prepares the icon and the button, then `UpdateContent` reads the current count and colours
 * the parts, while `ApplyState` handles only the on mark. An add press leaves as an event carrying
 * the stuff type.
 */
#include "menu/economy/shipupgrade/ExtraStuffView.h"

#include "base/Format.h"
#include "core/AudioManager.h"
#include "data/DataManager.h"
#include "data/stuff/StuffTypeResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "menu/shell/MenuTemplate.h"

namespace Ornavel::Menu::ShipUpgrade {

// The group is looked up before the redraw because `UpdateContent` needs it to decide on the add
// button. A type missing from the catalogue leaves the previous group in place.
void ExtraStuffView::Set(E_StuffTypeId stuffTypeId) {
    stuffTypeId_ = stuffTypeId;
    if (const auto* type = DataManager::Instance()->StuffTypes().Get(stuffTypeId); type != nullptr && *type) {
        stuffGroup_ = (*type)->Group;
    }
    if (Engine::Image* image = iconImage_.Get()) {
        image->SetSprite(StuffTypeResources::GetIconSprite(stuffTypeId));
        image->SetNativeSize();
    }
    // The flag keeps a second `Set` from subscribing again, which would raise the add event twice
    // per press.
    if (Engine::Button* button = addButton_.Get(); button != nullptr && !addButtonWired_) {
        button->onClick.Subscribe(this, &ExtraStuffView::AddButton_OnClick);
        addButtonWired_ = true;
    }
    UpdateContent();
}

void ExtraStuffView::ApplyState() {
    if (Engine::GameObject* on = onGO_.Get()) {
        on->SetActive(IsOn());
    }
}

void ExtraStuffView::UpdateContent() {
    TabButton::UpdateContent();
    const auto* owned = DataManager::Instance()->Stuffs().Get(stuffTypeId_);
    // A missing or null entry counts as owning 0.
    const int count = owned != nullptr && *owned ? (*owned)->Count : 0;
    // Deficit here means owning none, whatever the price. With 1 owned and a price of 3 the view
    // keeps its normal colours, while `ExtraStuffSelectView` reports the selection as not enough.
    const bool deficit = count <= 0;
    if (Engine::Text* text = valueText_.Get()) {
        text->SetText(Base::Format("{0}", count));
        text->SetColor(deficit ? kDeficitTextColor : kNormalTextColor);
    }
    if (Engine::Image* image = iconImage_.Get()) {
        image->SetColor(deficit ? kDeficitIconColor : kNormalIconColor);
    }
    // Drafts are not crafted: their add button stays hidden whatever the count.
    if (Engine::Button* button = addButton_.Get()) {
        // At count 0 a folio shows the button and a draft does not; at count 1 neither does.
        button->GetGameObject()->SetActive(deficit && stuffGroup_ != E_StuffGroup::Drafts);
    }
}

void ExtraStuffView::AddButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    onAddButtonClicked.Raise(stuffTypeId_);
}

// Builds the view without a parent and returns its root. The type and the add button's
// subscription are missing until `Set` is called on an instance.
Engine::GameObject* ExtraStuffView::CreateTemplate() {
    Engine::Button* button = Engine::UiBuilder::CreateButton(nullptr, "ExtraStuffView", "", {180.0f, 200.0f});
    Engine::GameObject* root = button->GetGameObject();
    auto* view = root->AddComponent<ExtraStuffView>();
    view->SetButton(button);
    view->onGO_ = MenuTemplate::CreateImage(root, "OnGO", {180.0f, 200.0f}, {})->GetGameObject();
    view->iconImage_ = MenuTemplate::CreateImage(root, "IconImage", {120.0f, 120.0f}, {0.0f, 20.0f});
    view->valueText_ = MenuTemplate::CreateLabel(root, "ValueText", {160.0f, 40.0f}, {0.0f, -70.0f}, 30);
    view->addButton_ = MenuTemplate::CreateButton(root, "AddButton", {60.0f, 60.0f}, {60.0f, 70.0f});
    return root;
}

}  // namespace Ornavel::Menu::ShipUpgrade
