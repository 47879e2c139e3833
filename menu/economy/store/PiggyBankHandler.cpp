/*
 * Connects the piggy bank data with its store view, its window and the purchase. While enabled,
 * the handler passes data changes to the view and turns a click on the view into the window. A
 * completed purchase is recorded, the window is put into its waiting state, and a routine fetches
 * the next bank and hands it to the window. The bank held by DataManager is the shared state: the
 * fetch writes it, and the window is filled from it.
 */
#include "menu/economy/store/PiggyBankHandler.h"

#include <string>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "data/DataExtensions.h"
#include "data/DataManager.h"
#include "data/store/PiggyBank.h"
#include "data/store/Product.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/Waits.h"
#include "menu/economy/store/PiggyBankView.h"
#include "network/NetworkController.h"
#include "network/response/PiggyBank.h"
#include "services/purchases/ProductPurchaseHandler.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/windowing/WindowManager.h"
#include "windows/offers/PiggyBankWindow.h"

namespace Ornavel::Menu {

using UI::Window::PiggyBankWindow;

// The view's events are subscribed in OnEnable only, so a view set while the handler is enabled
// gets its data but its clicks are not heard until the next enable.
void PiggyBankHandler::SetPiggyBankView(PiggyBankView* view) {
    piggyBankView_ = Engine::Ref<PiggyBankView>(view);
}

void PiggyBankHandler::Start() {
    // The view stays hidden until ShowView is called.
    HideView();
}

void PiggyBankHandler::OnEnable() {
    DataManager::onPiggyBankChanged.Subscribe(this, &PiggyBankHandler::DataManager_OnPiggyBankChanged);
    DataManager::onPiggyBankProgressChanged.Subscribe(
        this, &PiggyBankHandler::DataManager_OnPiggyBankProgressChanged);
    // The subscribed view is remembered separately, because SetPiggyBankView may replace
    // piggyBankView_ before OnDisable, which must unsubscribe from this same one.
    subscribedView_ = piggyBankView_;
    if (PiggyBankView* view = subscribedView_.Get()) {
        view->onClicked.Subscribe(this, &PiggyBankHandler::PiggyBankView_OnShowButtonClick);
        view->onTimerCompleted.Subscribe(this, &PiggyBankHandler::PiggyBankView_OnTimerCompleted);
    }
}

void PiggyBankHandler::OnDisable() {
    DataManager::onPiggyBankChanged.Unsubscribe(this, &PiggyBankHandler::DataManager_OnPiggyBankChanged);
    DataManager::onPiggyBankProgressChanged.Unsubscribe(
        this, &PiggyBankHandler::DataManager_OnPiggyBankProgressChanged);
    if (PiggyBankView* view = subscribedView_.Get()) {
        view->onClicked.Unsubscribe(this, &PiggyBankHandler::PiggyBankView_OnShowButtonClick);
        view->onTimerCompleted.Unsubscribe(this, &PiggyBankHandler::PiggyBankView_OnTimerCompleted);
    }
    subscribedView_.Reset();
}

void PiggyBankHandler::ShowView() {
    if (PiggyBankView* view = piggyBankView_.Get()) {
        view->Init(DataManager::Instance()->PiggyBank());
        // Init hides a bank that is not available; Show must not bring it back.
        if (view->GetGameObject()->IsActiveSelf()) {
            view->Show();
        }
    }
}

void PiggyBankHandler::HideView() {
    if (PiggyBankView* view = piggyBankView_.Get()) {
        view->Hide();
    }
}

void PiggyBankHandler::DataManager_OnPiggyBankChanged(std::shared_ptr<PiggyBank> piggyBank) {
    if (PiggyBankView* view = piggyBankView_.Get()) {
        // A null bank is passed on as well, leaving it to the view's Init to deal with.
        view->Init(std::move(piggyBank));
    }
}

void PiggyBankHandler::DataManager_OnPiggyBankProgressChanged() {
    if (PiggyBankView* view = piggyBankView_.Get()) {
        view->UpdateContent();
    }
}

void PiggyBankHandler::PiggyBankView_OnShowButtonClick() {
    ShowPiggyBankWindow(false);
}

void PiggyBankHandler::PiggyBankView_OnTimerCompleted() {
    onPiggyBankExpired.Raise();
}

// Opens the window for the current bank and returns it, or returns null if there is no bank, the
// bank has no type, its product is not in the store or the window does not load. Callers have to
// expect null.
PiggyBankWindow* PiggyBankHandler::ShowPiggyBankWindow(bool withCloseButtonDelay) {
    const DataManager& data = *DataManager::Instance();
    const std::shared_ptr<PiggyBank>& bank = data.PiggyBank();
    if (bank == nullptr || bank->Type == nullptr) {
        Base::Log::Warning("PiggyBankHandler", "No piggy bank to offer");
        return nullptr;
    }
    const std::shared_ptr<Product>* found = data.Products().Get(bank->Type->ProductId);
    if (found == nullptr || *found == nullptr) {
        Base::Log::Warning(
            "PiggyBankHandler",
            "The piggy bank's product " + std::to_string(bank->Type->ProductId) + " is not in the store");
        return nullptr;
    }
    // The lookup result points into the product map; this copy shares ownership, so the product
    // outlives a change to the map.
    const std::shared_ptr<Product> product = *found;
    const Engine::Ref<PiggyBankWindow> window =
        UI::Window::WindowManager::Instance()->LoadWindow<PiggyBankWindow>();
    if (!window) {
        return nullptr;
    }
    window->SubscribeCloseButtonClicked([window] {
        if (window) {
            window->Hide(true);
        }
    });
    const Engine::Ref<PiggyBankHandler> self(this);
    // Each bank buys its own product: the one the window shows at the click.
    window->onBuyButtonClicked.Subscribe([self, window] {
        // While the window waits for the next bank, clicks are ignored, so the bank just bought
        // cannot be bought a second time.
        if (self && window && !window->IsAwaitingNextBank() && window->ShownProduct()) {
            self->Buy(window, window->ShownProduct());
        }
    });
    // Shown after both subscriptions, so no click can come before its handler is in place.
    window->Show(bank, product, withCloseButtonDelay, true);
    return window.Get();
}

// The callback captures copies of both references, because the purchase may finish after the
// caller's own have gone.
void PiggyBankHandler::Buy(const Engine::Ref<PiggyBankWindow>& window,
                           const std::shared_ptr<Product>& product) {
    const Engine::Ref<PiggyBankHandler> self(this);
    Services::ProductPurchaseHandler::Instance()->PurchaseProduct(
        product,
        [self, window](const std::shared_ptr<Product>& bought,
                       const std::vector<std::shared_ptr<ReceivedItem>>& items,
                       const std::shared_ptr<Services::StorePurchase>& record) {
            // Recorded before any check on the window or the handler, so a completed purchase is
            // kept even if both are gone.
            DataManager::Instance()->BuyPiggyBank(bought, items, record);
            if (window) {
                // Set before the routine starts, so buying stays blocked for the whole fetch.
                window->AwaitNextBank();
            }
            // The routine runs on this handler, so without it no next bank is fetched here.
            if (self) {
                self->StartRoutine(self->ProductPostPurchaseProcess(window, bought));
            }
        },
        true);
}

// Lets a caller wait until the window is closed. If no window could be opened, the loop is skipped
// and the routine ends at once.
Engine::Routine PiggyBankHandler::ShowPiggyBankWindowCoroutine() {
    const Engine::Ref<PiggyBankWindow> window(ShowPiggyBankWindow(true));
    while (window && window->IsActive()) {
        co_await Engine::NextFrame();
    }
}

// Fetches the current bank and repeats until the server gives a usable answer: a response without
// an error, or the code for no bank. Any other error leads to another request, after the error
// window is closed or a pause if that window does not load.
Engine::Routine PiggyBankHandler::RecievingCurrentPiggyBank() {
    while (true) {
        const Network::RequestPtr request = Network::NetworkController::Instance()->GetPiggyBankCurrent();
        while (!request->IsDone()) {
            co_await Engine::NextFrame();
        }
        if (!request->IsError()) {
            const auto body = request->GetResponse<Network::Response::PiggyBankBody>();
            DataManager& data = *DataManager::Instance();
            // A bank already bought is stored as none, the same as an empty response, so it is not
            // offered again.
            if (body == nullptr || body->data.piggy_bank.is_buy) {
                data.SetPiggyBank(nullptr);
            } else {
                data.SetPiggyBank(DataExtensions::ToPiggyBank(body->data.piggy_bank, data.PiggyBankTypes()));
            }
            co_return;
        }
        const int code = request->ResponseCode();
        // This error code is an ordinary answer meaning there is no bank, so it clears the data
        // and ends without an error window.
        if (code == kNoPiggyBankCode) {
            DataManager::Instance()->SetPiggyBank(nullptr);
            co_return;
        }
        const Engine::Ref<UI::Window::ErrorWindow> error =
            UI::Window::WindowManager::Instance()->LoadWindow<UI::Window::ErrorWindow>();
        if (!error) {
            // The pause the window enforces still holds, so the fetch is never resent at frame rate.
            co_await Engine::WaitSecondsRealtime(kRetryTimeoutSeconds);
            continue;
        }
        error->SubscribeCloseButtonClicked([error] {
            if (error) {
                error->Hide(false);
            }
        });
        error->Show(code, request->ResponseMessage(), kRetryTimeoutSeconds, false);
        // The next request waits for the error window to close.
        while (error && error->IsActive()) {
            co_await Engine::NextFrame();
        }
    }
}

// Both parameters are taken by value since the routine is suspended during the fetch, when
// references to the caller's objects could no longer be relied on.
Engine::Routine PiggyBankHandler::ProductPostPurchaseProcess(Engine::Ref<PiggyBankWindow> piggyBankWindow,
                                                             std::shared_ptr<Product> /*bought*/) {
    co_await RecievingCurrentPiggyBank();
    // The window may have gone during the fetch; the new bank is already stored, so nothing else
    // is left to do.
    if (!piggyBankWindow) {
        co_return;
    }
    // The next bank is offered at its own product's price; one whose product is not in the store
    // cannot be bought, so the window closes as when there is none.
    const DataManager& data = *DataManager::Instance();
    std::shared_ptr<PiggyBank> next = data.PiggyBank();
    std::shared_ptr<Product> nextProduct;
    if (next != nullptr && next->Type != nullptr) {
        if (const std::shared_ptr<Product>* found = data.Products().Get(next->Type->ProductId)) {
            // The entry found may itself be null, which the check below treats like a missing
            // product.
            nextProduct = *found;
        }
    }
    if (nextProduct == nullptr) {
        if (next != nullptr) {
            Base::Log::Warning("PiggyBankHandler", "The next piggy bank's product is not in the store");
        }
        // Clears only the local pointer, not the bank in DataManager, so BreakAndUpgrade receives
        // either a bank with its product or two nulls.
        next = nullptr;
    }
    piggyBankWindow->BreakAndUpgrade(next, nextProduct);
}

}  // namespace Ornavel::Menu
