/*
 * Switches the pass button between its bought and its offer face and passes clicks on. Its owner
 * sets both states from outside; the view stores neither and writes them straight into its child
 * objects.
 */
#include "menu/battleseason/InfoButton.h"

#include "core/AudioManager.h"
#include "core/localization/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"

namespace Ornavel::Menu::BattleSeason {

void InfoButton::Awake() {
    if (Engine::Button* button = button_.Get()) {
        button->onClick.Subscribe(this, &InfoButton::Button_OnClick);
    }
}

// `value` is true once the pass is bought: the button then stops taking clicks, and exactly one of
// the two faces is active.
void InfoButton::ApplyPremiumAvailable(bool value) {
    if (Engine::Button* button = button_.Get()) {
        button->SetInteractable(!value);
    }
    if (Engine::GameObject* go = premiumAvailableGO_.Get()) {
        go->SetActive(value);
    }
    if (Engine::GameObject* go = premiumNotAvailableGO_.Get()) {
        go->SetActive(!value);
    }
}

// Changes only the sticker's wording. The sticker is a child of the offer face, so it is hidden
// along with it once the pass is bought.
void InfoButton::SetSaleStatus(bool value) {
    if (Engine::Text* text = stickerText_.Get()) {
        text->SetText(Core::Localization::Instance()->Get(value ? "battle_season_premium_open_sale"
                                                                : "battle_season_premium_open"));
    }
}

void InfoButton::Button_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    onClicked.Raise();
}

// The view sits on the button's own object, so both live and die together.
InfoButton* InfoButton::Create(Engine::GameObject* parent) {
    Engine::Button* button =
        Engine::UiBuilder::CreateButton(parent, "InfoButton", "", {320.0f, 120.0f}, {340.0f, -60.0f});
    Engine::GameObject* root = button->GetGameObject();
    auto* view = root->AddComponent<InfoButton>();
    view->button_ = button;
    view->premiumAvailableGO_ = Engine::UiBuilder::CreateStretched(root, "PremiumAvailable")->GetGameObject();
    Engine::GameObject* offer =
        Engine::UiBuilder::CreateStretched(root, "PremiumNotAvailable")->GetGameObject();
    view->premiumNotAvailableGO_ = offer;
    Engine::Text* sticker = Engine::UiBuilder::CreateText(offer, "Sticker", "", {300.0f, 60.0f}, 30);
    sticker->SetAlignment(Engine::TextAnchor::MiddleCenter);
    // Keeps the text from catching the clicks meant for the button beneath it.
    sticker->SetRaycastTarget(false);
    view->stickerText_ = sticker;
    return view;
}

}  // namespace Ornavel::Menu::BattleSeason
