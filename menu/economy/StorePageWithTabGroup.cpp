/*
 * Finds the tab whose store page holds a product group, switches to it and has that page do the
 * scrolling. CreateTemplate decides which groups each tab starts with, and ScrollTo asks the pages
 * through ContainsProductGroup.
 */
#include "menu/economy/StorePageWithTabGroup.h"

#include <vector>

#include "engine/GameObject.h"
#include "menu/MenuTemplate.h"
#include "menu/economy/StorePage.h"

namespace Ornavel::Menu::Store {

void StorePageWithTabGroup::ScrollTo(E_ProductGroup productGroup) {
    UI::PageTabGroup* group = PageTabGroup();
    if (group == nullptr) {
        return;
    }
    // The pages are copied out first, so that no tab is switched while Pages() is being walked. A
    // page of another type is kept as null and skipped below.
    std::vector<std::pair<int, StorePage*>> tabs;
    for (const auto& [index, ref] : group->Pages()) {
        tabs.emplace_back(index, dynamic_cast<StorePage*>(ref.Get()));
    }
    for (const auto& [index, page] : tabs) {
        if (page != nullptr && page->ContainsProductGroup(productGroup)) {
            // The tab is switched before the scroll is requested, so the page's one-frame wait
            // starts after the switch. A request for Keys passes the offers page and stops at the
            // chests page.
            ShowTabPage(index);
            page->ScrollTo(productGroup);
            return;
        }
    }
    group->SetFirstActiveTab(true);
    if (auto* page = dynamic_cast<StorePage*>(group->ActivePage())) {
        page->ScrollTo(E_ProductGroup::HardCurrency);
    }
}

Engine::GameObject* StorePageWithTabGroup::CreateTemplate() {
    Engine::GameObject* root = MenuTemplate::CreatePageRoot("StorePageWithTabGroup");
    auto* page = root->AddComponent<StorePageWithTabGroup>();
    page->SetPageTabGroup(MenuTemplate::CreatePageTabGroup(
        root,
        {{"OffersTabButton", StorePage::CreateTemplate(
                                 "OffersStorePage", {E_ProductGroup::Special, E_ProductGroup::FirstDailyOffer,
                                                     E_ProductGroup::StarterPack})},
         {"ChestsTabButton", StorePage::CreateTemplate(
                                 "ChestsStorePage", {E_ProductGroup::IronChests, E_ProductGroup::GoldChests,
                                                     E_ProductGroup::PremiumChest, E_ProductGroup::Keys})},
         {"CurrencyTabButton", StorePage::CreateTemplate("CurrencyStorePage", {E_ProductGroup::HardCurrency,
                                                                               E_ProductGroup::Golds})}},
        0));
    return root;
}

}  // namespace Ornavel::Menu::Store
