/*
 * Builds one line of a price and keeps its owned and needed counts on show. Create makes the
 * widgets and fixes the stuff kind, Start hooks the add button, and Set can then be called again
 * whenever the counts change. A press goes out with the stuff kind, so the listener decides how
 * the missing amount is obtained.
 */
#include "menu/economy/shipupgrade/PriceStuffView.h"

#include <string>

#include "base/Format.h"
#include "core/AudioManager.h"
#include "data/stuff/StuffTypeResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "menu/shell/MenuTemplate.h"

namespace Ornavel::Menu::ShipUpgrade {

// Being short means owning strictly less than needed. With 50 needed, 50 owned shows "50/50" in
// normal colours without the button, while 49 owned shows "49/50", dimmed, with the button.
void PriceStuffView::Set(int count, int total) {
    const bool deficit = total < count;
    if (Engine::Text* text = valueText_.Get()) {
        text->SetText(Base::Format("{0}/{1}", total, count));
        text->SetColor(deficit ? kDeficitTextColor : kNormalTextColor);
    }
    if (Engine::Image* image = iconImage_.Get()) {
        image->SetColor(deficit ? kDeficitIconColor : kNormalIconColor);
    }
    if (Engine::Button* button = addButton_.Get()) {
        button->GetGameObject()->SetActive(deficit);
    }
}

void PriceStuffView::Start() {
    if (Engine::Button* button = addButton_.Get()) {
        // The button is hooked only if the reference is filled by the time Start runs, which
        // Create does right after adding the component.
        button->onClick.Subscribe(this, &PriceStuffView::AddButton_OnClick);
    }
}

void PriceStuffView::AddButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    onAddButtonClicked.Raise(stuffTypeId_);
}

PriceStuffView* PriceStuffView::Create(Engine::GameObject* parent, E_StuffTypeId stuffTypeId, float x) {
    Engine::GameObject* root = Engine::UiBuilder::CreateRect(
                                   parent, "PriceStuffView_" + std::to_string(static_cast<int>(stuffTypeId)),
                                   {240.0f, 120.0f}, {x, 0.0f})
                                   ->GetGameObject();
    auto* view = root->AddComponent<PriceStuffView>();
    view->stuffTypeId_ = stuffTypeId;
    view->iconImage_ = MenuTemplate::CreateImage(root, "IconImage", {80.0f, 80.0f}, {-70.0f, 0.0f});
    view->iconImage_->SetSprite(StuffTypeResources::GetPriceIconSprite(stuffTypeId));
    view->valueText_ = MenuTemplate::CreateLabel(root, "ValueText", {150.0f, 40.0f}, {40.0f, 0.0f}, 28);
    view->addButton_ = MenuTemplate::CreateButton(root, "AddButton", {50.0f, 50.0f}, {95.0f, 40.0f});
    return view;
}

}  // namespace Ornavel::Menu::ShipUpgrade
