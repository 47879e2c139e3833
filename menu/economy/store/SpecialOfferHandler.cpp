/*
 * Links the special offer button to the data and to the purchase flow. A click on the view opens
 * SpecialProductWindow, its buy button starts a purchase, and the finished purchase is booked in
 * DataManager. The button is hidden separately, when onProductBuy reports the offer's own Id. The
 * view has to be set before OnEnable for its clicks to be heard.
 */
#include "menu/economy/store/SpecialOfferHandler.h"

#include "data/DataManager.h"
#include "data/store/Product.h"
#include "engine/scene/GameObject.h"
#include "menu/economy/store/SpecialOfferView.h"
#include "services/purchases/ProductPurchaseHandler.h"
#include "ui/windowing/WindowManager.h"
#include "windows/offers/SpecialProductWindow.h"

namespace Ornavel::Menu {

using UI::Window::SpecialProductWindow;

void SpecialOfferHandler::SetSpecialOfferView(SpecialOfferView* view) {
    specialOfferView_ = Engine::Ref<SpecialOfferView>(view);
}

// The button begins hidden, so a ShowView call made before Start is undone here.
void SpecialOfferHandler::Start() {
    HideView();
}

void SpecialOfferHandler::OnEnable() {
    DataManager::onProductBuy.Subscribe(this, &SpecialOfferHandler::DataManager_OnProductBuy);
    // Remembers which view was subscribed, so that OnDisable unsubscribes from that same one even
    // if SetSpecialOfferView has put another in its place meanwhile.
    subscribedView_ = specialOfferView_;
    if (SpecialOfferView* view = subscribedView_.Get()) {
        view->onClicked.Subscribe(this, &SpecialOfferHandler::SpecialOfferView_OnShowButtonClick);
    }
}

void SpecialOfferHandler::OnDisable() {
    DataManager::onProductBuy.Unsubscribe(this, &SpecialOfferHandler::DataManager_OnProductBuy);
    if (SpecialOfferView* view = subscribedView_.Get()) {
        view->onClicked.Unsubscribe(this, &SpecialOfferHandler::SpecialOfferView_OnShowButtonClick);
    }
    subscribedView_.Reset();
}

void SpecialOfferHandler::ShowView() {
    if (SpecialOfferView* view = specialOfferView_.Get()) {
        // The product is passed on unchecked; with a null one the view appears without a
        // countdown.
        view->Show(DataManager::Instance()->SpecialProduct());
    }
}

void SpecialOfferHandler::HideView() {
    if (SpecialOfferView* view = specialOfferView_.Get()) {
        view->Hide();
    }
}

void SpecialOfferHandler::SpecialOfferView_OnShowButtonClick() {
    const std::shared_ptr<Product> offer = DataManager::Instance()->SpecialProduct();
    if (offer == nullptr) {
        return;
    }
    const Engine::Ref<SpecialProductWindow> window =
        UI::Window::WindowManager::Instance()->LoadWindow<SpecialProductWindow>();
    if (!window) {
        return;
    }
    window->SubscribeCloseButtonClicked([window] {
        if (window) {
            window->Hide(true);
        }
    });
    window->onBuyButtonClicked.Subscribe([window] {
        // The offer is read again at the moment of buying, since it may have changed or ended
        // while the window was open.
        const std::shared_ptr<Product> product = DataManager::Instance()->SpecialProduct();
        if (product == nullptr) {
            return;
        }
        Services::ProductPurchaseHandler::Instance()->PurchaseProduct(
            product,
            [window](const std::shared_ptr<Product>& bought,
                     const std::vector<std::shared_ptr<ReceivedItem>>& items,
                     const std::shared_ptr<Services::StorePurchase>& record) {
                DataManager::Instance()->BuyProduct(bought, 1, items, record);
                // The purchase finishes later, when the window may already be gone, so the booking
                // above does not depend on it.
                if (window) {
                    window->Hide(true);
                }
            },
            true);
    });
    window->Show(offer, true);
}

void SpecialOfferHandler::DataManager_OnProductBuy(
    std::shared_ptr<Product> product, int /*count*/,
    const std::vector<std::shared_ptr<ReceivedItem>>& /*receivedItems*/,
    std::shared_ptr<Services::StorePurchase> /*purchaseEventArgs*/) {
    const std::shared_ptr<Product>& offer = DataManager::Instance()->SpecialProduct();
    // Products are matched by Id, not by pointer, so another object for the same product counts
    // too. With an offer of Id 7, buying Id 8 leaves the button in place.
    if (offer != nullptr && product != nullptr && product->Id == offer->Id) {
        HideView();
    }
}

}  // namespace Ornavel::Menu
