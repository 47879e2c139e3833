/*
 * Builds the season ladder, works out what each reward cell shows from the player's points and
 * pass, and runs claims and purchases through their windows. `Init` reads the season records and
 * makes the rows, then `UpdateContent` redraws the page from the player's record. A finished claim
 * calls `UpdateContent` directly, while a purchase reaches it through the data store's events.
 * Without season records the page stays inert, because the methods that read them return early.
 * Windows can go away while a request or purchase is pending, so callbacks and routines hold them
 * through a `Ref` and test it before use.
 */
#include "menu/battleseason/BattleSeasonPage.h"

#include <vector>

#include "core/AudioManager.h"
#include "core/SystemExtensions.h"
#include "core/localization/Localization.h"
#include "data/seasons/BattleSeason.h"
#include "data/DataExtensions.h"
#include "data/DataManager.h"
#include "data/stuff/E_StuffTypeId.h"
#include "data/store/Product.h"
#include "data/store/ProductResources.h"
#include "data/stuff/StuffTypeResources.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/loop/Waits.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/RectOffset.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "menu/shell/MenuTemplate.h"
#include "menu/battleseason/BattlePointsPanel.h"
#include "menu/battleseason/BattleSeasonBanner.h"
#include "menu/battleseason/OverBattlePointsView.h"
#include "menu/battleseason/RewardsLevelView.h"
#include "menu/battleseason/SeparatorView.h"
#include "menu/battleseason/SubPanel.h"
#include "network/NetworkController.h"
#include "network/response/ReceivedItem.h"
#include "services/purchases/ProductPurchaseHandler.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/LoadingWindow.h"
#include "ui/windowing/WindowManager.h"
#include "windows/season/BattleSeasonInfoWindow.h"
#include "windows/season/BattleSeasonRewardsLevelBuyWindow.h"
#include "windows/season/BattleSeasonSaleInfoWindow.h"
#include "windows/rewards/RewardWindow.h"
#include "windows/offers/StoreTransitWindow.h"

namespace Ornavel::Menu::BattleSeason {

namespace {

using UI::Window::WindowManager;
using ReceivedItems = std::vector<std::shared_ptr<ReceivedItem>>;

// Picks the state by the first test that matches, so the order matters: a missing reward comes
// first, then the pass, then the claim, then the points. For a level with MinPoints 100 and
// TargetPoints 200, an unclaimed reward is NotProgress at 99 points, InProgress from 100 to 199
// and Completed from 200.
E_RewardStatus GetRewardStatus(const BattleSeasonRewardsLevel& level, const BattleSeasonReward* reward,
                               const Ornavel::BattleSeason& battleSeason) {
    if (reward == nullptr) {
        return E_RewardStatus::None;
    }
    // Tested before the points, so a premium reward stays locked without the pass even when its
    // level is reached.
    if (reward->IsPremium && !battleSeason.PremiumAvailable) {
        return E_RewardStatus::Locked;
    }
    // Must come before the target test: a claimed reward normally has its target reached too and
    // would otherwise show as claimable again.
    if (battleSeason.IsRewardReceived(reward->Id)) {
        return E_RewardStatus::Received;
    }
    if (battleSeason.BattlePoints >= level.TargetPoints) {
        return E_RewardStatus::Completed;
    }
    return battleSeason.BattlePoints >= level.MinPoints ? E_RewardStatus::InProgress
                                                        : E_RewardStatus::NotProgress;
}

// The window's close request hides it with its animation.
template <class TWindow>
void HideOnClose(TWindow* window) {
    // The callback stays on the window's own event, so it holds a `Ref` and tests it instead of
    // relying on the bare pointer.
    window->onCloseButtonClicked.Subscribe([self = Engine::Ref<TWindow>(window)] {
        if (self) {
            self->Hide(true);
        }
    });
}

}  // namespace

// Subscriptions here are paired one to one with `OnDisable`. A handler added to only one of the
// two would either run twice after the page is enabled again or stay attached to a disabled page.
// The rows are not part of this: `Init` subscribes to each of them once, when it makes them.
void BattleSeasonPage::OnEnable() {
    if (BattleSeasonBanner* banner = battleSeasonBanner_.Get()) {
        banner->onInfoButtonClicked.Subscribe(this,
                                              &BattleSeasonPage::BattleSeasonBanner_OnInfoButtonClicked);
    }
    if (SeparatorView* separator = separatorView_.Get()) {
        separator->onBuyRewardsLevelButtonClicked.Subscribe(
            this, &BattleSeasonPage::SeparatorView_OnBuyRewardsLevelButtonClicked);
    }
    if (Engine::Button* button = battleSeasonInfoButton_.Get()) {
        button->onClick.Subscribe(this, &BattleSeasonPage::BattleSeasonInfoButton_OnClick);
    }
    // These events belong to the data store and not to a child view, so they exist apart from the
    // page and have to be released explicitly.
    DataManager::onPremiumActivated.Subscribe(this, &BattleSeasonPage::DataManager_OnPremiumActivated);
    DataManager::onBattlePointsAdded.Subscribe(this, &BattleSeasonPage::DataManager_OnBattlePointsAdded);
}

// Once this has run, points and pass changes no longer reach the page; `Show` makes up for that
// with a full refresh.
void BattleSeasonPage::OnDisable() {
    if (BattleSeasonBanner* banner = battleSeasonBanner_.Get()) {
        banner->onInfoButtonClicked.Unsubscribe(this,
                                                &BattleSeasonPage::BattleSeasonBanner_OnInfoButtonClicked);
    }
    if (SeparatorView* separator = separatorView_.Get()) {
        separator->onBuyRewardsLevelButtonClicked.Unsubscribe(
            this, &BattleSeasonPage::SeparatorView_OnBuyRewardsLevelButtonClicked);
    }
    if (Engine::Button* button = battleSeasonInfoButton_.Get()) {
        button->onClick.Unsubscribe(this, &BattleSeasonPage::BattleSeasonInfoButton_OnClick);
    }
    DataManager::onPremiumActivated.Unsubscribe(this, &BattleSeasonPage::DataManager_OnPremiumActivated);
    DataManager::onBattlePointsAdded.Unsubscribe(this, &BattleSeasonPage::DataManager_OnBattlePointsAdded);
}

// Reads the season records, makes the rows and hands the results to the other views. The order
// counts: `lastRewardsLevel_` and the row map have to be ready before the separator and the
// purchase window use them, and the fixed children are moved to the end only after the rows exist.
void BattleSeasonPage::Init() {
    SinglePage::Init();
    const DataManager& store = *DataManager::Instance();
    battleSeason_ = store.BattleSeason();
    battleSeasonInfo_ = store.BattleSeasonInfo();
    // The home page opens this page only with a season; without its records there is no ladder.
    if (!battleSeason_ || !battleSeasonInfo_) {
        return;
    }
    const BattleSeasonInfo::LevelMap& levels = battleSeasonInfo_->RewardsLevels;
    // A season without rewards has no levels: the ladder is empty and no level is on sale.
    lastRewardsLevel_ = levels.Empty() ? 0 : levels.Last()->second->Level;
    Engine::Transform* container = rewardsLevelContainer_.Get();
    std::size_t index = 0;
    for (const auto& [number, level] : levels) {
        // Counted before a row can be skipped, so the last-row flag below follows the position in
        // the level map. With three levels only the third gets true, even if an earlier row could
        // not be made.
        ++index;
        RewardsLevelView* row = rewardsLevelViewPrefab_ != nullptr
                                    ? rewardsLevelViewPrefab_->Instantiate<RewardsLevelView>(
                                          container != nullptr ? container->GetGameObject() : nullptr)
                                    : nullptr;
        // Covers both a missing row template and a failed instantiation; the level is then left
        // out of the row map and the rest of the ladder is still built.
        if (row == nullptr) {
            continue;
        }
        row->onReceiveButtonClicked.Subscribe(this,
                                              &BattleSeasonPage::RewardsLevelView_OnReceiveButtonClicked);
        row->Init(level, index == levels.Count());
        // Stored under the level map's key. `ScrollToCurrentLevel` looks rows up by the level's
        // own `Level`, so the two numbers must agree for the scroll to find its row.
        rewardsLevelViews_.Set(number, Engine::Ref<RewardsLevelView>(row));
    }
    if (BattleSeasonBanner* banner = battleSeasonBanner_.Get()) {
        banner->Init(*battleSeasonInfo_);
    }
    if (OverBattlePointsView* over = overBattlePointsView_.Get()) {
        over->Init(battleSeasonInfo_->LastTargetPoints);
        // The template made this view before any row existed, so new rows are added behind it.
        // Moving it to the end puts it below the last level again.
        over->GetGameObject()->SetAsLastSibling();
    }
    if (SeparatorView* separator = separatorView_.Get()) {
        // Gets the finished row map, so it must stay after the loop that fills it.
        separator->Init(rewardsLevelViews_);
    }
    if (Engine::Button* button = battleSeasonInfoButton_.Get()) {
        // Moved after the points view above, which leaves the pass button as the very last item of
        // the ladder.
        button->GetGameObject()->SetAsLastSibling();
    }
    // The first content update is put off by a frame instead of being done here, since the new
    // rows have not been laid out yet.
    StartRoutine(InitContentLater());
}

Engine::Routine BattleSeasonPage::InitContentLater() {
    // The rows are placed by the ladder's layout between frames; the separator and the scroll
    // position read their places.
    Engine::NextFrame frame;
    co_await frame;
    UpdateContent();
    ScrollToCurrentLevel();
}

// Refreshes in full because the page hears no data events while disabled, then scrolls back to the
// player's level. The scroll comes second so that it follows the refreshed content.
void BattleSeasonPage::Show() {
    SinglePage::Show();
    UpdateContent();
    ScrollToCurrentLevel();
}

// Redraws every part from the current records and can be repeated at any time, since it keeps
// nothing between calls. Points and current level are read once at the top, so the panels and rows
// all show the same moment.
void BattleSeasonPage::UpdateContent() {
    SinglePage::UpdateContent();
    if (!battleSeason_ || !battleSeasonInfo_) {
        return;
    }
    const int points = battleSeason_->BattlePoints;
    // May be null when no level matches the points, as the checks in `ScrollToCurrentLevel` and
    // `ShowBuyRewardsLevelWindow` allow for; here it is passed on as it is.
    const std::shared_ptr<BattleSeasonRewardsLevel> current = battleSeasonInfo_->GetRewardsLevel(points);
    if (BattleSeasonBanner* banner = battleSeasonBanner_.Get()) {
        banner->UpdateContent(battleSeason_->PremiumAvailable,
                              DataManager::Instance()->IsBattleSeasonPassSaleAvailable());
    }
    if (BattlePointsPanel* panel = battlePointsPanel_.Get()) {
        panel->UpdateContent(points, current);
    }
    if (OverBattlePointsView* over = overBattlePointsView_.Get()) {
        over->UpdateContent(points);
    }
    if (SeparatorView* separator = separatorView_.Get()) {
        separator->UpdateContent(current);
    }
    // The statuses of all rows are set in a first pass and the rows are redrawn in a second one,
    // so no row redraws while another still holds an old status. A row without a level keeps its
    // statuses but still gets the second pass.
    for (const auto& [number, ref] : rewardsLevelViews_) {
        RewardsLevelView* row = ref.Get();
        if (row == nullptr || !row->RewardsLevel()) {
            continue;
        }
        const BattleSeasonRewardsLevel& level = *row->RewardsLevel();
        row->SetPremiumRewardStatus(GetRewardStatus(level, level.PremiumReward.get(), *battleSeason_));
        row->SetNormalRewardStatus(GetRewardStatus(level, level.NormalReward.get(), *battleSeason_));
    }
    for (const auto& [number, ref] : rewardsLevelViews_) {
        if (RewardsLevelView* row = ref.Get()) {
            row->UpdateContent(points);
        }
    }
    if (Engine::Button* button = battleSeasonInfoButton_.Get()) {
        // The button at the end of the ladder only offers the pass, so it disappears once the pass
        // is bought.
        button->GetGameObject()->SetActive(!battleSeason_->PremiumAvailable);
    }
}

// Centres the row of the level the player is working on. The position stays as it is when there is
// no scroll view, season, matching level or row for that level.
void BattleSeasonPage::ScrollToCurrentLevel() {
    Engine::ScrollRect* scroll = scrollRect_.Get();
    if (scroll == nullptr || !battleSeason_ || !battleSeasonInfo_) {
        return;
    }
    const int points = battleSeason_->BattlePoints;
    // With the last target reached there is no level left to work on, so no row is looked up and
    // the position goes straight to 0. For a last target of 3000 this starts at exactly 3000
    // points.
    if (points >= battleSeasonInfo_->LastTargetPoints) {
        scroll->SetVerticalNormalizedPosition(0.0f);
        return;
    }
    const std::shared_ptr<BattleSeasonRewardsLevel> current = battleSeasonInfo_->GetRewardsLevel(points);
    const Engine::Ref<RewardsLevelView>* row = current ? rewardsLevelViews_.Get(current->Level) : nullptr;
    // Two separate cases: the map has no entry for the level, or the entry's row object is gone.
    if (row == nullptr || !*row) {
        return;
    }
    const auto* rect = static_cast<const Engine::RectTransform*>((*row)->GetTransform());
    scroll->SetVerticalNormalizedPosition(
        Core::SystemExtensions::GetCenterVerticalNormalizedPosition(*scroll, *rect));
}

// Claims one reward from request to closed window. The player's data and the ladder change only
// after the server has answered without an error. The windows are kept in `Ref`s because they may
// be destroyed at any of the waits.
Engine::Routine BattleSeasonPage::ReceivingBattleSeasonReward(int battleSeasonId, int rewardId) {
    WindowManager* windows = WindowManager::Instance();
    const Engine::Ref<UI::Window::LoadingWindow> loading(windows->LoadWindow<UI::Window::LoadingWindow>());
    if (loading) {
        loading->Show(true);
    }
    const Network::RequestPtr request =
        Network::NetworkController::Instance()->GetBattleSeasonReward(battleSeasonId, rewardId);
    co_await request;
    // Hidden before the result is looked at, so the error path and the success path both leave
    // without a loading window.
    if (loading) {
        loading->Hide(true);
    }
    if (request->IsError()) {
        const Engine::Ref<UI::Window::ErrorWindow> error(windows->LoadWindow<UI::Window::ErrorWindow>());
        if (!error) {
            co_return;
        }
        error->onCloseButtonClicked.Subscribe([error] {
            if (error) {
                error->Hide(false);
            }
        });
        error->Show(request->ResponseCode(), request->ResponseMessage(), 0.0f, false);
        // Keeps the routine running until the player closes the error window or it is destroyed;
        // nothing has been booked on this path.
        Engine::WaitWhile errorShown([error] { return error && error->IsActive(); });
        co_await errorShown;
        co_return;
    }
    const auto body = request->GetResponse<Network::Response::ReceivedItemsBody>();
    // An answer without a readable body counts as an empty item list: the claim is still booked
    // and the reward window still opens, only with no items.
    const ReceivedItems items =
        body ? DataExtensions::ToReceivedItems(body->data.received_items) : ReceivedItems{};
    DataManager::Instance()->CollectBattleSeasonReward(rewardId, items);
    // Called directly because the page listens only for the pass and for added points, and a claim
    // need not raise either. It has to follow the booking, or the cell would be drawn from the old
    // record.
    UpdateContent();
    const Engine::Ref<UI::Window::RewardWindow> reward(windows->LoadWindow<UI::Window::RewardWindow>());
    if (!reward) {
        co_return;
    }
    HideOnClose(reward.Get());
    const Core::Localization& texts = *Core::Localization::Instance();
    reward->Show(texts.Get("window_reward_title"), texts.Get("window_reward_battle_season"), items, true);
    Engine::WaitWhile rewardShown([reward] { return reward && reward->IsActive(); });
    co_await rewardShown;
}

// Serves both pass windows, which differ only in window type and product. The window stays open
// during the purchase and is hidden in the purchase callback, so a purchase that never reaches the
// callback leaves it on screen. The callback captures the product, which keeps it alive until
// then.
template <class TWindow>
void BattleSeasonPage::ShowPassWindow(const std::shared_ptr<Product>& product) {
    if (!battleSeasonInfo_) {
        return;
    }
    TWindow* window = WindowManager::Instance()->LoadWindow<TWindow>();
    if (window == nullptr) {
        return;
    }
    HideOnClose(window);
    window->onBuyButtonClicked.Subscribe([self = Engine::Ref<TWindow>(window), product] {
        Services::ProductPurchaseHandler::Instance()->PurchaseProduct(
            product,
            [self](const std::shared_ptr<Product>& bought, const ReceivedItems& receivedItems,
                   const std::shared_ptr<Services::StorePurchase>& purchase) {
                // The items switch the pass on, whose event refreshes the page.
                DataManager::Instance()->BuyProduct(bought, receivedItems, purchase);
                // The purchase may finish long after the click, when the player has already closed
                // the window.
                if (self) {
                    self->Hide(true);
                }
            },
            true);
    });
    window->Show(*battleSeasonInfo_, product, true);
}

void BattleSeasonPage::ShowBattleSeasonInfoWindow() {
    ShowPassWindow<UI::Window::BattleSeasonInfoWindow>(DataManager::Instance()->BattleSeasonPassProduct());
}

void BattleSeasonPage::ShowBattleSeasonSaleInfoWindow() {
    ShowPassWindow<UI::Window::BattleSeasonSaleInfoWindow>(
        DataManager::Instance()->BattleSeasonPassSaleProduct());
}

// Offers the levels from the current one to the last. It needs a level product, the season records
// and a current level, and opens nothing if one of them is missing.
void BattleSeasonPage::ShowBuyRewardsLevelWindow() {
    const std::shared_ptr<Product> product = DataManager::Instance()->BattleSeasonRewarsLevelProduct();
    if (!product || !battleSeason_ || !battleSeasonInfo_) {
        return;
    }
    const std::shared_ptr<BattleSeasonRewardsLevel> current =
        battleSeasonInfo_->GetRewardsLevel(battleSeason_->BattlePoints);
    if (!current) {
        return;
    }
    auto* window = WindowManager::Instance()->LoadWindow<UI::Window::BattleSeasonRewardsLevelBuyWindow>();
    if (window == nullptr) {
        return;
    }
    HideOnClose(window);
    const Engine::Ref<BattleSeasonPage> page(this);
    window->onBuyButtonClicked.Subscribe(
        [page, product,
         self = Engine::Ref<UI::Window::BattleSeasonRewardsLevelBuyWindow>(window)](int count) {
            // Unlike the pass windows, this one closes before the purchase starts, so a shop offer
            // opened for lack of currency does not lie over it.
            if (self) {
                self->Hide(true);
            }
            // The page is tested as well, since the window can outlive it.
            if (page) {
                page->BuyRewardsLevels(product, count);
            }
        });
    // The highest count on sale. The + 1 includes the current level, which is not finished yet:
    // with 30 levels and the player on level 12 it is 30 - 12 + 1 = 19, and on level 30 it is 1.
    window->Show(product, lastRewardsLevel_ - current->Level + 1, true);
}

// Buys `count` levels if the player can pay for them, and otherwise offers the way to the store.
// `product` must not be null; `ShowBuyRewardsLevelWindow` has checked it.
void BattleSeasonPage::BuyRewardsLevels(const std::shared_ptr<Product>& product, int count) {
    DataManager& store = *DataManager::Instance();
    if (store.EnoughStuffs(product->StuffPrice, count)) {
        Services::ProductPurchaseHandler::Instance()->PurchaseProduct(
            product, count,
            [count](const std::shared_ptr<Product>& bought, const ReceivedItems& receivedItems,
                    const std::shared_ptr<Services::StorePurchase>& purchase) {
                // The levels arrive as battle points, whose event refreshes the page.
                DataManager::Instance()->BuyProduct(bought, count, receivedItems, purchase);
            },
            false);
        return;
    }
    // The first price entry alone decides whether the store is offered. The emptiness test must
    // come first, because `front()` on an empty list is undefined. A shortage of any other
    // currency ends here without a message.
    if (product->StuffPrice.empty() || !product->StuffPrice.front() ||
        product->StuffPrice.front()->StuffTypeId != E_StuffTypeId::HardCurrency) {
        return;
    }
    auto* window = WindowManager::Instance()->LoadWindow<UI::Window::StoreTransitWindow>();
    if (window == nullptr) {
        return;
    }
    HideOnClose(window);
    // The menu opens the store at the window's group on OK.
    window->onOkButtonClicked.Subscribe([self = Engine::Ref<UI::Window::StoreTransitWindow>(window)] {
        if (self) {
            self->Hide(true);
        }
    });
    const Core::Localization& texts = *Core::Localization::Instance();
    window->Show(
        texts.Get("window_message_title"),
        texts.Get("window_not_enough_goto_store", StuffTypeResources::GetName(E_StuffTypeId::HardCurrency)),
        ProductResources::GetProductGroup(E_StuffTypeId::HardCurrency), true);
}

void BattleSeasonPage::ShowInfoWindowForCurrentPrice() {
    // Asked again on every click, so the window follows the sale's state at that moment and not
    // the one drawn at the last refresh.
    if (DataManager::Instance()->IsBattleSeasonPassSaleAvailable()) {
        ShowBattleSeasonSaleInfoWindow();
    } else {
        ShowBattleSeasonInfoWindow();
    }
}

// The row passes on only the reward's id; the season's id is added here from the records the page
// holds.
void BattleSeasonPage::RewardsLevelView_OnReceiveButtonClicked(int rewardId) {
    if (battleSeasonInfo_) {
        StartRoutine(ReceivingBattleSeasonReward(battleSeasonInfo_->Id, rewardId));
    }
}

// Plays no sound, because the banner's `InfoButton` has already played the click before raising
// its event.
void BattleSeasonPage::BattleSeasonBanner_OnInfoButtonClicked() {
    ShowInfoWindowForCurrentPrice();
}

void BattleSeasonPage::BattleSeasonInfoButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    ShowInfoWindowForCurrentPrice();
}

void BattleSeasonPage::SeparatorView_OnBuyRewardsLevelButtonClicked() {
    ShowBuyRewardsLevelWindow();
}

// Redraws without scrolling, so the ladder stays where the player left it; the same holds for
// added points.
void BattleSeasonPage::DataManager_OnPremiumActivated() {
    UpdateContent();
}

void BattleSeasonPage::DataManager_OnBattlePointsAdded() {
    UpdateContent();
}

// Builds the page's object tree and fills the refs that `OnEnable` and `Init` work with. No season
// data is read and no row is made here; the rows come from the loaded row template in `Init`.
Engine::GameObject* BattleSeasonPage::CreateTemplate() {
    constexpr float kHeaderHeight = 540.0f;
    Engine::GameObject* root = MenuTemplate::CreatePageRoot("BattleSeasonPage");
    auto* page = root->AddComponent<BattleSeasonPage>();
    page->rewardsLevelViewPrefab_ = Engine::Resources::Load<Engine::Template>(kRowTemplatePath);

    Engine::ScrollRect* scroll = Engine::UiBuilder::CreateScrollView(root, "Scroll", {1080.0f, 1700.0f});
    static_cast<Engine::RectTransform*>(scroll->GetTransform())->SetAnchoredPosition({0.0f, -110.0f});
    page->scrollRect_ = scroll;
    Engine::RectTransform* content = scroll->Content();
    page->rewardsLevelContainer_ = content;
    auto* layout = content->GetGameObject()->GetComponent<Engine::VerticalLayoutGroup>();
    // The header lies over the top of the ladder until it slides away.
    layout->SetPadding(Engine::RectOffset{0, 0, static_cast<int>(kHeaderHeight), 40});
    layout->SetSpacing(10.0f);
    // Separator, points view and pass button share the scroll content with the rows. They are made
    // first, which is why `Init` has to move the last two behind the rows.
    page->separatorView_ = SeparatorView::Create(content->GetGameObject(), layout);
    page->overBattlePointsView_ = OverBattlePointsView::Create(content->GetGameObject());
    page->battleSeasonInfoButton_ = Engine::UiBuilder::CreateButton(
        content->GetGameObject(), "BattleSeasonInfoButton", "", {600.0f, 140.0f});

    // The header hangs on the viewport and not on the content, so the ladder's layout does not
    // place it as a row. It gets the scroll view and its own height instead.
    Engine::GameObject* viewport = scroll->Viewport()->GetGameObject();
    SubPanel* header = SubPanel::Create(viewport, scroll, kHeaderHeight);
    page->subPanel_ = header;
    Engine::GameObject* headerObject = header->GetGameObject();
    BattleSeasonBanner* banner = BattleSeasonBanner::Create(headerObject);
    static_cast<Engine::RectTransform*>(banner->GetTransform())->SetAnchoredPosition({0.0f, 80.0f});
    page->battleSeasonBanner_ = banner;
    page->battlePointsPanel_ = BattlePointsPanel::Create(headerObject);

    page->SetBackButton(MenuTemplate::CreateBackButton(root));
    return root;
}

}  // namespace Ornavel::Menu::BattleSeason
