/*
 * Shows one of three faces on a single button and reports its clicks. Init fills in the price and
 * SetAttacks picks the face; the two are independent and may come in either order. The click
 * handler does not look at the face, so a listener has to work out from its own data what a press
 * means.
 */
#include "menu/battleevents/AttackButton.h"

#include "base/Format.h"
#include "core/AudioManager.h"
#include "data/stuff/Stuff.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"

namespace Ornavel::Menu::BattleEvents {

void AttackButton::Start() {
    if (Engine::Button* button = button_.Get()) {
        button->onClick.Subscribe(this, &AttackButton::Button_OnClick);
    }
}

void AttackButton::Button_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    onClicked.Raise();
}

void AttackButton::Init(const Stuff* price) {
    if (Engine::Text* text = priceText_.Get()) {
        // A price with a count of 50 reads "-50", as the amount that will be taken away.
        text->SetText(price != nullptr ? Base::Format("-{0}", price->Count) : std::string());
    }
}

// Exactly one of the three conditions holds. Free attacks win over advertisements: (2, 3) shows
// the free face, (0, 3) the advertisement face and (0, 0) the paid one. Negative numbers count as
// none.
void AttackButton::SetAttacks(int free, int ads) {
    const bool showFree = free > 0;
    const bool showAds = !showFree && ads > 0;
    const std::pair<Engine::GameObject*, bool> faces[] = {
        {freeGO_.Get(), showFree}, {adsGO_.Get(), showAds}, {paidGO_.Get(), !showFree && !showAds}};
    for (const auto& [face, shown] : faces) {
        if (face != nullptr) {
            face->SetActive(shown);
        }
    }
}

AttackButton* AttackButton::Create(Engine::GameObject* parent) {
    Engine::Button* button = Engine::UiBuilder::CreateButton(parent, "AttackButton", "", {420.0f, 160.0f});
    Engine::GameObject* root = button->GetGameObject();
    auto* view = root->AddComponent<AttackButton>();
    view->button_ = button;
    // Each face covers the whole button and carries its own label, so switching faces needs no
    // text change.
    const auto face = [root](const char* name, const char* label) {
        Engine::RectTransform* rect = Engine::UiBuilder::CreateStretched(root, name);
        Engine::UiBuilder::CreateText(rect->GetGameObject(), "Text", label, {400.0f, 80.0f}, 44);
        return rect->GetGameObject();
    };
    view->freeGO_ = face("FreeGO", "");
    view->adsGO_ = face("AdsGO", "");
    Engine::GameObject* paid = face("PaidGO", "");
    // The price text is a child of the paid face and therefore disappears with it when another
    // face is shown.
    view->paidGO_ = paid;
    view->priceText_ = Engine::UiBuilder::CreateText(paid, "PriceText", "", {200.0f, 60.0f}, 36);
    view->priceText_->GetRectTransform()->SetAnchoredPosition({0.0f, -50.0f});
    return view;
}

}  // namespace Ornavel::Menu::BattleEvents
