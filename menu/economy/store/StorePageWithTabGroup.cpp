/*
 * Builds the store as one page with three tabs and steers every jump to a product group inside it.
 * A tap on a plus button of the top bar arrives as an event, becomes a product group and ends in
 * `ScrollTo`, which finds the tab holding that group, shows it and leaves the centring to the
 * tab's own page. `CreateTemplate` wires the parts together: the bar, the tabs, the shared ship
 * preview, the holiday dressing and the advert banner.
 */
#include "menu/economy/store/StorePageWithTabGroup.h"

#include <string>
#include <vector>

#include "core/localization/LocalizedText.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "engine/ui/text/Text.h"
#include "menu/shell/MenuTemplate.h"
#include "menu/economy/store/GroupView.h"
#include "menu/economy/store/StorePage.h"
#include "menu/economy/store/StoreTemplates.h"
#include "menu/economy/store/StoreTopBar.h"
#include "ui/pages/PageTabGroup.h"
#include "ui/pages/TabButton.h"
#include "ui/views/ShipRenderHandler.h"

namespace Ornavel::Menu::Store {

// Only keeps the bar: listening starts in `OnEnable` and ends in `OnDisable`, on whichever bar is
// kept at that moment. Swap bars while the page is disabled, or the old one keeps its listener and
// the new one has none until the next enable.
void StorePageWithTabGroup::SetTopBar(Store::TopBar* topBar) {
    topBar_ = topBar;
}

void StorePageWithTabGroup::OnEnable() {
    PageWithPageTabGroup::OnEnable();
    if (TopBar* bar = topBar_.Get()) {
        bar->onAddGoldButtonClicked.Subscribe(this, &StorePageWithTabGroup::TopBar_OnAddGoldButtonClicked);
        bar->onAddHardCurrencyClicked.Subscribe(this,
                                                &StorePageWithTabGroup::TopBar_OnAddHardCurrencyClicked);
    }
}

void StorePageWithTabGroup::OnDisable() {
    PageWithPageTabGroup::OnDisable();
    if (TopBar* bar = topBar_.Get()) {
        bar->onAddGoldButtonClicked.Unsubscribe(this, &StorePageWithTabGroup::TopBar_OnAddGoldButtonClicked);
        bar->onAddHardCurrencyClicked.Unsubscribe(this,
                                                  &StorePageWithTabGroup::TopBar_OnAddHardCurrencyClicked);
    }
}

void StorePageWithTabGroup::TopBar_OnAddGoldButtonClicked() {
    ScrollTo(E_ProductGroup::Golds);
}

void StorePageWithTabGroup::TopBar_OnAddHardCurrencyClicked() {
    ScrollTo(E_ProductGroup::HardCurrency);
}

void StorePageWithTabGroup::ScrollTo(E_ProductGroup productGroup) {
    UI::PageTabGroup* group = PageTabGroup();
    if (group == nullptr) {
        return;
    }
    // Indices and pages are gathered first, so the walk over the tab group's pages has ended
    // before `ShowTabPage` runs. A page that is not a `StorePage` is kept as null and skipped
    // below.
    std::vector<std::pair<int, StorePage*>> tabs;
    for (const auto& [index, ref] : group->Pages()) {
        tabs.emplace_back(index, dynamic_cast<StorePage*>(ref.Get()));
    }
    for (const auto& [index, page] : tabs) {
        if (page != nullptr && page->ContainsProductGroup(productGroup)) {
            // The tab is shown before the scroll is asked for, because the page centres its view a
            // frame later, once its list is laid out. The return lets the first holder in page
            // order win.
            ShowTabPage(index);
            page->ScrollTo(productGroup);
            return;
        }
    }
    // The requested group is dropped here. `ActivePage` is read only after the tab change, and if
    // that page has no hard-currency group its scroll stays where it is.
    group->SetFirstActiveTab(true);
    if (auto* page = dynamic_cast<StorePage*>(group->ActivePage())) {
        page->ScrollTo(E_ProductGroup::HardCurrency);
    }
}

Engine::GameObject* StorePageWithTabGroup::CreateTemplate() {
    using G = E_ProductGroup;
    auto path = [](const char* name) { return std::string(kGroupViewFolder) + "/" + name; };
    Engine::GameObject* root = MenuTemplate::CreatePageRoot("StorePageWithTabGroup");
    Engine::GameObject* background = Engine::UiBuilder::CreateStretched(root, "StoreBg")->GetGameObject();
    auto* page = root->AddComponent<StorePageWithTabGroup>();
    Engine::GameObject* bar = TopBar::CreateTemplate(root);
    page->SetTopBar(bar->GetComponent<TopBar>());
    // Each key is the first of the groups its view is registered with, so the chests view, which
    // also shows gold and premium chests, is kept under `IronChests`. The names must match those
    // given to `RegisterGroup` and `RegisterCombo`.
    Engine::GameObject* offers = StorePage::CreateTemplate(
        "OffersStorePage", {{G::Special, path("SpecialGroupView")},
                            {G::SpecialHolidayEvent, path("SpecialHolidayEventGroupView")},
                            {G::FirstDailyOffer, path("DailyOfferGroupView")},
                            {G::StarterPack, path("StarterPackGroupView")},
                            {G::BattleSeasonPass, path("BattleSeasonPassGroupView")}});
    Engine::GameObject* currency =
        StorePage::CreateTemplate("CurrencyStorePage", {{G::HardCurrency, path("HardCurrencyGroupView")},
                                                        {G::Golds, path("GoldsGroupView")},
                                                        {G::IronChests, path("ChestsGroupView")},
                                                        {G::Keys, path("KeysGroupView")},
                                                        {G::Boosters, path("BoostersGroupView")},
                                                        {G::Drafts, path("DraftsGroupView")},
                                                        {G::BattlePoints, path("BattlePointsGroupView")}});
    Engine::GameObject* cosmetics = StorePage::CreateTemplate(
        "CosmeticsStorePage",
        {{G::Customizations, path("CustomizationsGroupView")}, {G::SkinsShipType1, path("SkinsGroupView")}});
    // One ship preview for the whole store, handed by every tab to the customisation preview.
    Engine::GameObject* preview =
        Engine::UiBuilder::CreateRect(root, "ShipRender", {440.0f, 500.0f})->GetGameObject();
    auto* shipRenderHandler = preview->AddComponent<UI::ShipRenderHandler>();
    for (Engine::GameObject* tab : {offers, currency, cosmetics}) {
        if (auto* tabPage = tab->GetComponent<StorePage>()) {
            tabPage->SetShipRenderHandler(shipRenderHandler);
        }
    }
    UI::PageTabGroup* tabGroup = MenuTemplate::CreatePageTabGroup(
        root,
        {{"OffersTabButton", offers}, {"CurrencyTabButton", currency}, {"CosmeticsTabButton", cosmetics}},
        0);
    // Each tab button's caption names what its page sells.
    const char* const captions[] = {"store_tab_offers", "store_tab_currency", "menu_customization"};
    // Captions pair with the tabs by index, so the two lists must keep the same order, and a
    // fourth tab needs a fourth caption and a higher bound. A button without a "Text" child is
    // left as it is.
    for (int i = 0; i < 3; ++i) {
        UI::TabButton* tab = tabGroup->GetTabButton(i);
        Engine::GameObject* label = tab != nullptr ? tab->GetGameObject()->FindChild("Text") : nullptr;
        if (auto* text = label != nullptr ? label->GetComponent<Engine::Text>() : nullptr) {
            text->SetFontSize(38);
            label->AddComponent<Core::LocalizedText>()->SetLocalizedKey(captions[i]);
        }
    }
    page->SetPageTabGroup(tabGroup);
    if (auto* hardCurrencyPage = currency->GetComponent<StorePage>()) {
        const auto* view = hardCurrencyPage->GroupViews().Get(G::HardCurrency);
        // `Get` may give no entry or an empty reference; either way the holiday head goes to the
        // whole currency page instead.
        Engine::GameObject* head = view != nullptr && *view ? (*view)->GetGameObject() : currency;
        root->AddComponent<StoreHolidayCustomizer>()->SetParts(background, head);
    }
    Engine::GameObject* banner =
        Engine::UiBuilder::CreateRect(root, "AdsBannerView", {1080.0f, 150.0f})->GetGameObject();
    banner->AddComponent<AdsBannerView>();
    return root;
}

}  // namespace Ornavel::Menu::Store
