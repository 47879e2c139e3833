/*
 * Shows the store's product groups in a scrolling list and carries a tap through to a purchase.
 * CreateTemplate builds the page and its group views, and Init gives them the catalogue and
 * listens for their taps. GroupView_OnBuyProductClicked sends each product by its group to an
 * advert, a pass window, a preview, or a price check with confirmation. Those paths meet in
 * ProductPurchaseHandler, whose callback books the result in DataManager. While enabled, the page
 * redraws on DataManager's purchase and currency events.
 */
#include "menu/economy/store/StorePage.h"

#include <string>

#include "base/Format.h"
#include "base/Log.h"
#include "core/SystemExtensions.h"
#include "core/boot/AppConfig.h"
#include "core/localization/Localization.h"
#include "data/DataManager.h"
#include "data/store/Product.h"
#include "data/store/ProductResources.h"
#include "data/stuff/StuffTypeResources.h"
#include "data/player/UserInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "engine/loop/Waits.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "menu/shell/MenuTemplate.h"
#include "menu/economy/store/GroupView.h"
#include "network/NetworkController.h"
#include "services/ads/AdsManager.h"
#include "services/purchases/ProductPurchaseHandler.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/LoadingWindow.h"
#include "ui/dialogs/MessageWindow.h"
#include "ui/windowing/WindowManager.h"
#include "ui/views/ShipRenderHandler.h"
#include "windows/season/BattleSeasonInfoWindow.h"
#include "windows/season/BattleSeasonSaleInfoWindow.h"
#include "windows/skins/CustomizationPreviewWindow.h"
#include "windows/offers/StoreTransitWindow.h"

namespace Ornavel::Menu::Store {

using UI::Window::WindowManager;

namespace {

// The room the list leaves above it (the top bar and the tab buttons, whose bottom edge lies
// 280 design pixels under the screen's top) and under it (the bottom menu, 190 high).
constexpr float kListTopInset = 290.0f;
// Each inset leaves a gap of 10 to its neighbour: 290 - 280 above the list and 200 - 190 below it.
constexpr float kListBottomInset = 200.0f;

using ReceivedItems = std::vector<std::shared_ptr<ReceivedItem>>;

const Core::Localization& Texts() {
    return *Core::Localization::Instance();
}

// Works for a window type with onCloseButtonClicked and Hide. The window is dereferenced at once,
// so callers check for null first; the Ref covers a close event that comes after the window is
// gone.
template <class TWindow>
void HideOnClose(TWindow* window) {
    window->onCloseButtonClicked.Subscribe([self = Engine::Ref<TWindow>(window)] {
        if (self) {
            self->Hide(true);
        }
    });
}

// The first price line, or null for a product without one.
const Stuff* FirstPrice(const Product& product) {
    return product.StuffPrice.empty() ? nullptr : product.StuffPrice.front().get();
}

// A product without a price line counts as affordable. So a false result means that FirstPrice is
// not null, and callers rely on this when they read its StuffTypeId without a check.
bool EnoughFirstPrice(const Product& product) {
    const Stuff* price = FirstPrice(product);
    return price == nullptr || DataManager::Instance()->EnoughStuff(*price, 1);
}

// Shared by the normal and the sale pass window, which differ only in window type and product. The
// season and the product are checked before the window is loaded, because Show dereferences the
// season info and the buy handler needs the product.
template <class TWindow>
void ShowPassWindow(const std::shared_ptr<Product>& product) {
    const DataManager& data = *DataManager::Instance();
    if (data.BattleSeasonInfo() == nullptr || product == nullptr) {
        Base::Log::Warning("StorePage", "No battle season pass to offer");
        return;
    }
    TWindow* window = WindowManager::Instance()->LoadWindow<TWindow>();
    if (window == nullptr) {
        return;
    }
    HideOnClose(window);
    // The handler holds the product by shared pointer, so it stays alive for as long as the window
    // can ask to buy it.
    window->onBuyButtonClicked.Subscribe([self = Engine::Ref<TWindow>(window), product] {
        Services::ProductPurchaseHandler::Instance()->PurchaseProduct(
            product,
            [self](const std::shared_ptr<Product>& bought, const ReceivedItems& receivedItems,
                   const std::shared_ptr<Services::StorePurchase>& purchase) {
                DataManager::Instance()->BuyProduct(bought, receivedItems, purchase);
                // Booking comes first and needs no window; only the hiding depends on the window
                // still being there.
                if (self) {
                    self->Hide(true);
                }
            },
            true);
    });
    window->Show(*data.BattleSeasonInfo(), product, true);
}

}  // namespace

void StorePage::SetShipRenderHandler(UI::ShipRenderHandler* handler) {
    shipRenderHandler_ = handler;
}

// Events raised while the page is disabled do not reach it; the UpdateContent call in Show catches
// up on them.
void StorePage::OnEnable() {
    DataManager::onProductBuy.Subscribe(this, &StorePage::DataManager_OnProductBuy);
    DataManager::onStuffChanged.Subscribe(this, &StorePage::DataManager_OnStuffChanged);
}

void StorePage::OnDisable() {
    DataManager::onProductBuy.Unsubscribe(this, &StorePage::DataManager_OnProductBuy);
    DataManager::onStuffChanged.Unsubscribe(this, &StorePage::DataManager_OnStuffChanged);
}

// The group views have to be set before this: a view added later gets neither the catalogue nor
// the tap handler. Views that no longer exist are skipped.
void StorePage::Init() {
    UI::Page::Init();
    const auto& products = DataManager::Instance()->Products();
    for (const auto& [group, view] : groupViews_) {
        if (!view) {
            continue;
        }
        view->Init(products);
        view->onBuyProductClicked.Subscribe(this, &StorePage::GroupView_OnBuyProductClicked);
    }
}

void StorePage::Show() {
    UI::Page::Show();
    UpdateContent();
}

void StorePage::UpdateContent() {
    UI::Page::UpdateContent();
    // Comes before the views are refreshed, so that they draw with the discount already updated.
    DataManager::Instance()->UpdateHardCurrencyDiscount();
    for (const auto& [group, view] : groupViews_) {
        if (view) {
            view->UpdateContent();
        }
    }
}

void StorePage::DataManager_OnProductBuy(std::shared_ptr<Product> /*product*/, int /*count*/,
                                         const ReceivedItems& /*receivedItems*/,
                                         std::shared_ptr<Services::StorePurchase> /*purchase*/) {
    UpdateContent();
}

void StorePage::DataManager_OnStuffChanged(E_StuffTypeId stuffTypeId, int /*count*/) {
    // Changes to other stuff types do not redraw the page; they show at the next refresh, such as
    // a purchase or Show.
    if (stuffTypeId == E_StuffTypeId::HardCurrency || stuffTypeId == E_StuffTypeId::Gold) {
        UpdateContent();
    }
}

bool StorePage::ContainsProductGroup(E_ProductGroup productGroup) const {
    return groupViews_.Contains(productGroup);
}

// Returns at once; the list moves on a later frame, when the routine resumes.
void StorePage::ScrollTo(E_ProductGroup productGroup) {
    StartRoutine(ScrollToCoroutine(productGroup));
}

Engine::Routine StorePage::ScrollToCoroutine(E_ProductGroup productGroup) {
    // The wait gives a page that has just been opened a frame to lay out its list before positions
    // are measured. The view and the scroll are looked up after it, so they are current when used.
    co_await Engine::NextFrame{};
    const Engine::Ref<GroupView>* view = groupViews_.Get(productGroup);
    Engine::ScrollRect* scroll = scrollRect_.Get();
    if (view == nullptr || !*view || scroll == nullptr) {
        co_return;
    }
    const auto* rect = dynamic_cast<const Engine::RectTransform*>((*view)->GetTransform());
    if (rect == nullptr) {
        co_return;
    }
    scroll->SetVerticalNormalizedPosition(
        Core::SystemExtensions::GetCenterVerticalNormalizedPosition(*scroll, *rect));
}

// Chooses the path for a tapped product. The groups in the switch leave early, so the price check
// and the confirmation below apply only to the remaining groups.
void StorePage::GroupView_OnBuyProductClicked(int key) {
    const std::shared_ptr<Product>* found = DataManager::Instance()->Products().Get(key);
    // Covers both a key missing from the catalogue and an entry that holds no product.
    if (found == nullptr || *found == nullptr) {
        Base::Log::Warning("StorePage", "No product " + std::to_string(key) + " in the catalogue");
        return;
    }
    // A copy of the shared pointer, so the windows and callbacks opened from here keep the product
    // even if the catalogue changes.
    const std::shared_ptr<Product> product = *found;
    switch (product->Group) {
        case E_ProductGroup::FirstDailyOffer:
            WatchAds(product);
            return;
        case E_ProductGroup::BattleSeasonPass:
            ShowBattleSeasonInfoWindow();
            return;
        case E_ProductGroup::BattleSeasonPassSale:
            ShowBattleSeasonSaleInfoWindow();
            return;
        case E_ProductGroup::Customizations:
            ShowCustomizationPreview(product);
            return;
        default:
            break;
    }
    // These products skip both the balance check and the confirmation. Of the others, one priced
    // at 100 Gold leads to the transit window when the player holds 60, and to the confirmation
    // when they hold 100.
    if (product->IsDonate || product->IsFree()) {
        BuyProduct(product);
        return;
    }
    // Only the first price line is compared.
    if (!EnoughFirstPrice(*product)) {
        ShowStoreTransitWindow(FirstPrice(*product)->StuffTypeId);
        return;
    }
    ShowConfirmation(product);
}

void StorePage::ShowConfirmation(const std::shared_ptr<Product>& product) {
    const Engine::Ref<UI::Window::MessageWindow> window(
        WindowManager::Instance()->LoadWindow<UI::Window::MessageWindow>());
    if (!window) {
        return;
    }
    HideOnClose(window.Get());
    // The page is captured as a Ref because it may be gone by the time OK is pressed; the window
    // then still closes, but nothing is bought.
    const Engine::Ref<StorePage> page(this);
    window->onOkButtonClicked.Subscribe([window, page, product] {
        if (window) {
            window->Hide(false);
        }
        if (page) {
            page->BuyProduct(product);
        }
    });
    window->Show(Texts().Get("window_confirm_title"),
                 Texts().Get("window_confirm_buy_inside_product", ProductResources::GetName(*product)), true);
}

// The preview opens whatever the player's balance is. The price is checked when the buy button is
// pressed, so the balance at that moment decides.
void StorePage::ShowCustomizationPreview(const std::shared_ptr<Product>& product) {
    const Engine::Ref<UI::Window::CustomizationPreviewWindow> window(
        WindowManager::Instance()->LoadWindow<UI::Window::CustomizationPreviewWindow>());
    if (!window) {
        return;
    }
    const Engine::Ref<StorePage> page(this);
    window->onBuyButtonClicked.Subscribe([window, page, product] {
        if (window) {
            window->Hide(false);
        }
        // A product without a price line is bought as a free one.
        if (EnoughFirstPrice(*product)) {
            if (page) {
                page->BuyProduct(product);
            }
        } else {
            // Called without capturing this, so the transit window opens even if the page is gone.
            // It has to remain a static method for that.
            ShowStoreTransitWindow(FirstPrice(*product)->StuffTypeId);
        }
    });
    HideOnClose(window.Get());
    window->Show(product, shipRenderHandler_.Get(), true);
}

void StorePage::ShowBattleSeasonInfoWindow() {
    ShowPassWindow<UI::Window::BattleSeasonInfoWindow>(DataManager::Instance()->BattleSeasonPassProduct());
}

void StorePage::ShowBattleSeasonSaleInfoWindow() {
    ShowPassWindow<UI::Window::BattleSeasonSaleInfoWindow>(
        DataManager::Instance()->BattleSeasonPassSaleProduct());
}

// The last step for confirmed, free, previewed and advert products. The callback captures nothing
// of the page, so a purchase that completes after the page is gone is still booked. The redraw is
// left to DataManager_OnProductBuy.
void StorePage::BuyProduct(const std::shared_ptr<Product>& product) {
    Services::ProductPurchaseHandler::Instance()->PurchaseProduct(
        product,
        [](const std::shared_ptr<Product>& bought, const ReceivedItems& receivedItems,
           const std::shared_ptr<Services::StorePurchase>& purchase) {
            DataManager::Instance()->BuyProduct(bought, receivedItems, purchase);
        },
        true);
}

// The sort number goes through the format and the test group is appended with no separator, so
// group 2 adds a final "2".
std::string StorePage::DailyAdsPlacement(int sort, int testGroup) {
    return Base::Format(kDailyAdsPlacement, sort) + std::to_string(testGroup);
}

// Offers the daily product for a rewarded video. Both branches lead to SendAdsWatched, so the
// server is told before the product is granted.
void StorePage::WatchAds(const std::shared_ptr<Product>& product) {
    Services::AdsManager* ads = Services::AdsManager::Existing();
    const std::string& key = Core::AppConfig::ADS_REWARDED_UNIT_ID();
    const Engine::Ref<StorePage> page(this);
    // A missing ads manager is handled like a video that is not ready. Without a message window
    // the tap ends here, since there is no OK button to continue from.
    if (ads == nullptr || !ads->IsReadyRewardedVideo(key)) {
        const Engine::Ref<UI::Window::MessageWindow> window(
            WindowManager::Instance()->LoadWindow<UI::Window::MessageWindow>());
        if (!window) {
            return;
        }
        // No advert to show: the offer is granted all the same once the server has been told.
        window->onOkButtonClicked.Subscribe([window, page, product] {
            if (window) {
                window->Hide(false);
            }
            if (page) {
                page->StartRoutine(page->SendAdsWatched(product));
            }
        });
        window->Show(Texts().Get("window_message_title"), Texts().Get("window_no_ads_free_rewards"), true);
        return;
    }
    const Engine::Ref<UI::Window::LoadingWindow> loading(
        WindowManager::Instance()->LoadWindow<UI::Window::LoadingWindow>());
    // The loading window is optional: the video is shown even when it could not be loaded.
    if (loading) {
        loading->Show(true);
    }
    const std::shared_ptr<UserInfo>& user = DataManager::Instance()->UserInfo();
    // Without user info the test group is 0, so the placement ends in "0".
    const std::string placement = DailyAdsPlacement(product->Sort, user != nullptr ? user->TestGroup : 0);
    ads->ShowRewardedVideo(key, Ads::CustomParams(placement, product->ReceivedItems),
                           [loading, page, product](const Ads::AdEventArgs& args) {
                               if (loading) {
                                   loading->Hide(true);
                               }
                               // The loading window is closed whatever the outcome, but a video
                               // that ends without its reward grants nothing.
                               if (args.IsRewardReceived && page) {
                                   page->StartRoutine(page->SendAdsWatched(product));
                               }
                           });
}

// The product is taken by value so that the coroutine frame owns it; a reference could dangle once
// the routine is suspended at the request.
Engine::Routine StorePage::SendAdsWatched(std::shared_ptr<Product> product) {
    WindowManager* windows = WindowManager::Instance();
    const Engine::Ref<UI::Window::LoadingWindow> loading(windows->LoadWindow<UI::Window::LoadingWindow>());
    if (loading) {
        loading->Show(true);
    }
    const Network::RequestPtr request =
        Network::NetworkController::Instance()->AdsWatched(kFirstDailyOfferAdsWatchedType, product->Id);
    co_await request;
    if (loading) {
        loading->Hide(true);
    }
    // The product is granted only after the server has accepted the report. On an error the player
    // sees the response code and message instead, and BuyProduct is not called.
    if (!request->IsError()) {
        BuyProduct(product);
        co_return;
    }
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
    // Keeps the routine running until the error window is closed or no longer exists.
    Engine::WaitWhile errorShown([error] { return error && error->IsActive(); });
    co_await errorShown;
}

// Tells the player which stuff type is short. The OK handler here only closes the window; the
// product group that matches the type is handed to Show.
void StorePage::ShowStoreTransitWindow(E_StuffTypeId stuffTypeId) {
    const Engine::Ref<UI::Window::StoreTransitWindow> window(
        WindowManager::Instance()->LoadWindow<UI::Window::StoreTransitWindow>());
    if (!window) {
        return;
    }
    HideOnClose(window.Get());
    window->onOkButtonClicked.Subscribe([window] {
        if (window) {
            window->Hide(true);
        }
    });
    window->Show(Texts().Get("window_confirm_title"),
                 Texts().Get("window_not_enough_buy", StuffTypeResources::GetName(stuffTypeId)),
                 ProductResources::GetProductGroup(stuffTypeId), true);
}

// Builds the page with one group view for each entry, in the order given. The views are handed
// over at the end, so a later Init finds them.
Engine::GameObject* StorePage::CreateTemplate(const std::string& name,
                                              std::initializer_list<GroupViewEntry> views) {
    Engine::GameObject* root = MenuTemplate::CreatePageRoot(name);
    auto* page = root->AddComponent<StorePage>();
    Engine::ScrollRect* scroll = Engine::UiBuilder::CreateScrollView(root, "ScrollView", {1080.0f, 1500.0f});
    // The list fills the page between the tab buttons under the top bar and the bottom menu.
    auto* scrollRect = static_cast<Engine::RectTransform*>(scroll->GetGameObject()->GetTransform());
    // The list is stretched to its parent, so the offsets decide its height, not the 1500 above.
    // On a page 1920 high it runs from 200 to 1630, which makes 1430.
    scrollRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    scrollRect->SetOffsetMin({0.0f, kListBottomInset});
    scrollRect->SetOffsetMax({0.0f, -kListTopInset});
    page->SetScrollRect(scroll);
    Engine::GameObject* content = scroll->Content()->GetGameObject();
    GroupViewMap map;
    for (const GroupViewEntry& entry : views) {
        const std::shared_ptr<const Engine::Template> recipe =
            Engine::Resources::Load<Engine::Template>(entry.templatePath);
        Engine::GameObject* copy = recipe ? recipe->Instantiate(content) : nullptr;
        GroupView* view = copy != nullptr ? copy->GetComponent<GroupView>() : nullptr;
        // Reached when the template does not load, gives no copy or carries no GroupView. That
        // group is left out, so ContainsProductGroup does not find it through this entry, and the
        // rest of the page is still built.
        if (view == nullptr) {
            Base::Log::Warning("StorePage", "No group view template " + entry.templatePath);
            continue;
        }
        map.Set(entry.key, Engine::Ref<GroupView>(view));
    }
    page->SetGroupViews(std::move(map));
    return root;
}

}  // namespace Ornavel::Menu::Store
