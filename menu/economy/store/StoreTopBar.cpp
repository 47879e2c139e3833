/*
 * Shows the player's gold and hard currency above the store and carries the two plus buttons, and
 * also holds the store's holiday dressing and its advert banner. Balances flow in from the data
 * manager's change event, and button taps flow out as the bar's own events, so the bar knows
 * nothing of tabs or scrolling. The holiday part acts once on waking, while the banner decides
 * again after each purchase whether to show.
 */
#include "menu/economy/store/StoreTopBar.h"

#include <string>

#include "core/AudioManager.h"
#include "data/DataManager.h"
#include "data/store/HardCurrencyDiscount.h"
#include "data/events/HolidayEvent.h"
#include "data/events/HolidayEventResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "menu/shell/MenuTemplate.h"
#include "ui/look/Look.h"

namespace Ornavel::Menu::Store {
namespace {

// As high as the menu's top bar.
constexpr float kHeight = 140.0f;

// A stuff with no entry and an entry holding a null pointer both count as 0, so the bar shows a
// number in either case.
int CountOf(E_StuffTypeId stuffTypeId) {
    const std::shared_ptr<Stuff>* stuff = DataManager::Instance()->Stuffs().Get(stuffTypeId);
    return stuff != nullptr && *stuff ? (*stuff)->Count : 0;
}

}  // namespace

// Call this once per bar: each call subscribes to the buttons it gets and releases none given
// earlier. Any part may be null; a missing text is then skipped when balances are written.
void TopBar::SetParts(Engine::Text* goldText, Engine::Text* hardCurrencyText, Engine::Button* addGoldButton,
                      Engine::Button* addHardCurrencyButton) {
    goldText_ = goldText;
    hardCurrencyText_ = hardCurrencyText;
    addGoldButton_ = addGoldButton;
    addHardCurrencyButton_ = addHardCurrencyButton;
    if (addGoldButton != nullptr) {
        addGoldButton->onClick.Subscribe(this, &TopBar::AddGoldButton_OnClick);
    }
    if (addHardCurrencyButton != nullptr) {
        addHardCurrencyButton->onClick.Subscribe(this, &TopBar::AddHardCurrencyButton_OnClick);
    }
}

void TopBar::OnEnable() {
    DataManager::onStuffChanged.Subscribe(this, &TopBar::DataManager_OnStuffChanged);
    // Changes made while the bar was disabled were not heard, so both balances are read afresh on
    // every enable.
    SetGold(CountOf(E_StuffTypeId::Gold));
    SetHardCurrency(CountOf(E_StuffTypeId::HardCurrency));
}

void TopBar::OnDisable() {
    DataManager::onStuffChanged.Unsubscribe(this, &TopBar::DataManager_OnStuffChanged);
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

// The difference is ignored and the stored total is read again, so the text cannot drift. With a
// stored count of 400 and a difference of -100, the bar shows 400. Other kinds of stuff leave it
// untouched.
void TopBar::DataManager_OnStuffChanged(E_StuffTypeId stuffTypeId, int /*difference*/) {
    if (stuffTypeId == E_StuffTypeId::HardCurrency) {
        SetHardCurrency(CountOf(stuffTypeId));
    } else if (stuffTypeId == E_StuffTypeId::Gold) {
        SetGold(CountOf(stuffTypeId));
    }
}

void TopBar::AddGoldButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    if (onAddGoldButtonClicked.HasListeners()) {
        onAddGoldButtonClicked.Raise();
    }
}

void TopBar::AddHardCurrencyButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    if (onAddHardCurrencyClicked.HasListeners()) {
        onAddHardCurrencyClicked.Raise();
    }
}

Engine::GameObject* TopBar::CreateTemplate(Engine::GameObject* parent) {
    // The store's balances take the place of the menu's bar along the page's top edge: the menu
    // shows its own bar over the store, so the two are one band and the page below stays free.
    Engine::RectTransform* root = Engine::UiBuilder::CreateRect(parent, "TopBar", {1080.0f, kHeight});
    root->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    // With the anchors stretched across the top edge, the width here is an addition to the
    // parent's, so the 1080 given at creation has to become 0. The offset of -70, half the height,
    // then brings the strip's top level with the page's.
    root->SetSizeDelta({0.0f, kHeight});
    root->SetAnchoredPosition({0.0f, -kHeight / 2.0f});
    auto* bar = root->GetGameObject()->AddComponent<TopBar>();
    // A dark strip under the amounts, whatever the page shows behind them.
    auto* back = root->GetGameObject()->AddComponent<Engine::Image>();
    back->SetRaycastTarget(false);
    UI::Look::SetSliced(back, UI::Look::kPanelDarkSprite);
    Engine::Text* gold =
        Engine::UiBuilder::CreateText(root->GetGameObject(), "GoldText", "0", {200.0f, 80.0f});
    // Each amount and its button sit 10 apart: the gold text ends at -200 and its button starts at
    // -190, while the hard-currency text ends at 250 and its button starts at 260.
    gold->GetTransform()->SetLocalPosition(Engine::Vector3(-300.0f, 0.0f, 0.0f));
    Engine::Button* addGold =
        MenuTemplate::CreateButton(root->GetGameObject(), "AddGoldButton", {80.0f, 80.0f}, {-150.0f, 0.0f});
    Engine::Text* hard =
        Engine::UiBuilder::CreateText(root->GetGameObject(), "HardCurrencyText", "0", {200.0f, 80.0f});
    hard->GetTransform()->SetLocalPosition(Engine::Vector3(150.0f, 0.0f, 0.0f));
    Engine::Button* addHard = MenuTemplate::CreateButton(root->GetGameObject(), "AddHardCurrencyButton",
                                                         {80.0f, 80.0f}, {300.0f, 0.0f});
    bar->SetParts(gold, hard, addGold, addHard);
    return root->GetGameObject();
}

// The parts are read only in `Awake`, so setting them later changes nothing. Either may be null
// and is then left undressed.
void StoreHolidayCustomizer::SetParts(Engine::GameObject* storeBg, Engine::GameObject* hardCurrencyHead) {
    storeBg_ = storeBg;
    hardCurrencyHead_ = hardCurrencyHead;
}

void StoreHolidayCustomizer::Awake() {
    const DataManager& data = *DataManager::Instance();
    const std::shared_ptr<HolidayEvent>& holiday = data.HolidayEvent();
    // Both conditions are needed: the sale in force must be themed, and there must be a holiday
    // whose id selects the art. Otherwise the store keeps its usual look.
    if (!data.HardCurrencyDiscount().IsThemed || holiday == nullptr) {
        return;
    }
    if (Engine::GameObject* head = hardCurrencyHead_.Get()) {
        HolidayEventResources::GetSaleShopHead(holiday->Id, head->GetTransform());
    }
    if (Engine::GameObject* background = storeBg_.Get()) {
        HolidayEventResources::GetShopBackGround(holiday->Id, background->GetTransform());
    }
}

void AdsBannerView::Awake() {
    // Listens from `Awake` to `OnDestroy`, not from enable to disable, because `UpdateContent` may
    // deactivate this very object and a hidden banner must still hear purchases.
    DataManager::onProductBuy.Subscribe(this, &AdsBannerView::DataManager_OnProductBuy);
    UpdateContent();
}

void AdsBannerView::OnDestroy() {
    DataManager::onProductBuy.Unsubscribe(this, &AdsBannerView::DataManager_OnProductBuy);
}

void AdsBannerView::UpdateContent() {
    GetGameObject()->SetActive(DataManager::Instance()->NeedToShowBannerView());
}

void AdsBannerView::DataManager_OnProductBuy(
    std::shared_ptr<Product> /*product*/, int /*count*/,
    const std::vector<std::shared_ptr<ReceivedItem>>& /*receivedItems*/,
    std::shared_ptr<Services::StorePurchase> /*purchase*/) {
    // What was bought does not matter here; the data manager is asked again, so the banner can go
    // away or come back after any purchase.
    UpdateContent();
}

}  // namespace Ornavel::Menu::Store
