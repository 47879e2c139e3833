/*
 * Keeps a row of widgets in step with the player data held by DataManager. Show reads the values
 * afresh and then activates the object; after that the change events update single values until
 * Hide deactivates it. The setters write straight to their widgets and skip absent ones, so the
 * bar keeps no copy of the numbers. A plus button plays the click sound and passes the press on as
 * an event. CreateTemplate builds the object tree and hands the widgets over through SetParts.
 */
#include "menu/bars/TopBar.h"

#include "core/AudioManager.h"
#include "data/DataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "menu/bars/ExpView.h"
#include "engine/ui/canvas/Image.h"
#include "ui/look/Look.h"

namespace Ornavel::Menu {

namespace {

// Both levels can be empty: the lookup may return no entry, and an entry may hold a null pointer.
// Either case counts as 0, so a player without a gold record sees "0".
int CountOf(E_StuffTypeId stuffTypeId) {
    const std::shared_ptr<Stuff>* stuff = DataManager::Instance()->Stuffs().Get(stuffTypeId);
    return stuff != nullptr && *stuff ? (*stuff)->Count : 0;
}

}  // namespace

void TopBar::SetParts(ExpView* expView, Engine::Text* nicknameText, Engine::Text* goldText,
                      Engine::Button* addGoldButton, Engine::Text* hardCurrencyText,
                      Engine::Button* addHardCurrencyButton) {
    expView_ = Engine::Ref<ExpView>(expView);
    nicknameText_ = Engine::Ref<Engine::Text>(nicknameText);
    goldText_ = Engine::Ref<Engine::Text>(goldText);
    addGoldButton_ = Engine::Ref<Engine::Button>(addGoldButton);
    hardCurrencyText_ = Engine::Ref<Engine::Text>(hardCurrencyText);
    addHardCurrencyButton_ = Engine::Ref<Engine::Button>(addHardCurrencyButton);
}

void TopBar::OnEnable() {
    // These three subscriptions must mirror the ones removed in OnDisable, with the same object
    // and method, or a hidden bar would go on receiving changes.
    DataManager::onStuffChanged.Subscribe(this, &TopBar::DataManager_OnStuffChanged);
    DataManager::onUserExpChenged.Subscribe(this, &TopBar::DataManager_OnUserExpChenged);
    DataManager::onUserNicknameChenged.Subscribe(this, &TopBar::DataManager_OnUserNicknameChenged);
}

void TopBar::OnDisable() {
    DataManager::onStuffChanged.Unsubscribe(this, &TopBar::DataManager_OnStuffChanged);
    DataManager::onUserExpChenged.Unsubscribe(this, &TopBar::DataManager_OnUserExpChenged);
    DataManager::onUserNicknameChenged.Unsubscribe(this, &TopBar::DataManager_OnUserNicknameChenged);
}

void TopBar::Start() {
    // The clicks are wired here and not in OnEnable, so that hiding and showing the bar again does
    // not add a second subscription and raise the event twice per press.
    if (Engine::Button* button = addGoldButton_.Get()) {
        button->onClick.Subscribe(this, &TopBar::AddGoldButton_OnClick);
    }
    if (Engine::Button* button = addHardCurrencyButton_.Get()) {
        button->onClick.Subscribe(this, &TopBar::AddHardCurrencyButton_OnClick);
    }
}

void TopBar::Show() {
    // Without a player record (a menu shown before the data arrived) the texts keep their values.
    if (const std::shared_ptr<UserInfo>& user = DataManager::Instance()->UserInfo()) {
        SetNickname(user->Nickname);
        SetExp(user->Exp);
    }
    // Unlike the nickname and experience, the two currencies are written even without a player
    // record, since CountOf falls back to 0.
    SetGold(CountOf(E_StuffTypeId::Gold));
    SetHardCurrency(CountOf(E_StuffTypeId::HardCurrency));
    // Activation comes last, so the bar appears with current values. Changes made while it was
    // hidden reached no handler, which is why everything above is read again.
    GetGameObject()->SetActive(true);
}

void TopBar::Hide() {
    GetGameObject()->SetActive(false);
}

void TopBar::SetNickname(const std::string& value) {
    if (Engine::Text* text = nicknameText_.Get()) {
        text->SetText(value);
    }
}

void TopBar::SetExp(int value) {
    if (ExpView* view = expView_.Get()) {
        view->Set(value);
    }
}

void TopBar::SetGold(int value) {
    if (Engine::Text* text = goldText_.Get()) {
        text->SetText(std::to_string(value));
    }
}

void TopBar::SetHardCurrency(int value) {
    if (Engine::Text* text = hardCurrencyText_.Get()) {
        text->SetText(std::to_string(value));
    }
}

// The difference is ignored and the total is read from the store: after a change of -20 that
// leaves 100 gold, the text becomes "100" whatever it showed before. Other stuff types have no
// text here and fall through.
void TopBar::DataManager_OnStuffChanged(E_StuffTypeId stuffTypeId, int /*difference*/) {
    if (stuffTypeId == E_StuffTypeId::HardCurrency) {
        SetHardCurrency(CountOf(E_StuffTypeId::HardCurrency));
    } else if (stuffTypeId == E_StuffTypeId::Gold) {
        SetGold(CountOf(E_StuffTypeId::Gold));
    }
}

void TopBar::DataManager_OnUserExpChenged(int /*exp*/) {
    if (const std::shared_ptr<UserInfo>& user = DataManager::Instance()->UserInfo()) {
        // The experience comes from the player record, not from the event's argument, so the bar
        // shows the same source as in Show.
        SetExp(user->Exp);
    }
}

void TopBar::DataManager_OnUserNicknameChenged(const std::string& nickname) {
    SetNickname(nickname);
}

void TopBar::AddGoldButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    onAddGoldButtonClicked.Raise();
}

void TopBar::AddHardCurrencyButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    onAddHardCurrencyButtonClicked.Raise();
}

Engine::GameObject* TopBar::CreateTemplate() {
    Engine::RectTransform* rect = Engine::UiBuilder::CreateRect(nullptr, "TopBar", {1080.0f, 140.0f});
    // The anchors span the parent's top edge from left to right. A width delta of 0 then means the
    // full parent width, replacing the 1080 given at creation, while the height stays 140.
    rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 140.0f});
    // With a centred pivot, -70 is half of the 140 height, which puts the bar's upper edge on the
    // parent's upper edge.
    rect->SetAnchoredPosition({0.0f, -70.0f});
    Engine::GameObject* root = rect->GetGameObject();
    auto* bar = root->AddComponent<TopBar>();
    // A dark strip under the bar's texts, whatever the page shows behind it.
    auto* back = root->AddComponent<Engine::Image>();
    // The strip is only decoration, so it must not catch touches.
    back->SetRaycastTarget(false);
    UI::Look::SetSliced(back, UI::Look::kPanelDarkSprite);
    ExpView* exp = ExpView::Create(root);
    Engine::Text* nickname = Engine::UiBuilder::CreateText(root, "NicknameText", "", {300.0f, 50.0f}, 30);
    nickname->GetGameObject()->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({-360.0f, -50.0f});
    Engine::Text* gold = Engine::UiBuilder::CreateText(root, "GoldText", "0", {180.0f, 60.0f}, 36);
    gold->GetGameObject()->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({40.0f, 0.0f});
    Engine::Button* addGold =
        Engine::UiBuilder::CreateButton(root, "AddGoldButton", "+", {80.0f, 80.0f}, {170.0f, 0.0f});
    Engine::Text* hard = Engine::UiBuilder::CreateText(root, "HardCurrencyText", "0", {180.0f, 60.0f}, 36);
    hard->GetGameObject()->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({330.0f, 0.0f});
    Engine::Button* addHard =
        Engine::UiBuilder::CreateButton(root, "AddHardCurrencyButton", "+", {80.0f, 80.0f}, {460.0f, 0.0f});
    // The argument order matters: swapping the two texts or the two buttons would still compile,
    // since their types are the same.
    bar->SetParts(exp, nickname, gold, addGold, hard, addHard);
    return root;
}

}  // namespace Ornavel::Menu
