/*
 * Carries a purchase through coroutines that hand it on to each other. `PurchaseProduct` chooses
 * the path: a donate product enters `StoreStep`, which asks `PurchaseHandler` and waits for one of
 * its two static events, while other products go straight to `ServerStep`. The store's record and
 * its claim pass from `StoreStep` to `ServerStep`, which repeats the server call where that is
 * allowed, confirms the purchase to the store, and then shows the reward and calls the callback.
 * The claim must be taken inside the store's event and held until the server step ends, or
 * `PurchaseDelivery` would send the same transaction too.
 */
#include "services/purchases/ProductPurchaseHandler.h"

#include <string>
#include <utility>

#include "base/Log.h"
#include "core/AudioManager.h"
#include "core/localization/Localization.h"
#include "data/DataExtensions.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Waits.h"
#include "network/E_StoreType.h"
#include "network/NetworkController.h"
#include "network/response/ReceivedItem.h"
#include "services/purchases/PurchaseHandler.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/LoadingWindow.h"
#include "ui/windowing/WindowManager.h"
#include "windows/rewards/MultiRewardWindow.h"

namespace Ornavel::Services {

namespace {

constexpr const char* kLogPrefix = "ProductPurchaseHandler";

using UI::Window::ErrorWindow;
using UI::Window::LoadingWindow;
using UI::Window::WindowManager;

std::string Text(std::string_view key) {
    return Core::Localization::Instance()->Get(key);
}

// An error window whose close button hides it at once; null when it cannot be made.
Engine::Ref<ErrorWindow> LoadErrorWindow() {
    // The handler holds its own reference and tests it again on the click, since the window can be
    // gone by then. `ShowServerError` adds a second handler to the same button: this one hides the
    // window, that one records the press.
    const Engine::Ref<ErrorWindow> window = WindowManager::Instance()->LoadWindow<ErrorWindow>();
    if (window) {
        window->SubscribeCloseButtonClicked([window] {
            if (window) {
                window->Hide(false);
            }
        });
    }
    return window;
}

// May return null when the window cannot be made. `HideLoading` accepts that, so callers pass the
// result on without a test.
Engine::Ref<LoadingWindow> ShowLoading() {
    const Engine::Ref<LoadingWindow> window = WindowManager::Instance()->LoadWindow<LoadingWindow>();
    if (window) {
        window->Show(true);
    }
    return window;
}

void HideLoading(const Engine::Ref<LoadingWindow>& window) {
    if (window) {
        window->Hide(true);
    }
}

}  // namespace

void ProductPurchaseHandler::PurchaseProduct(std::shared_ptr<Product> product, SuccessCallback success,
                                             bool isShowRewardWindow) {
    PurchaseProduct(std::move(product), 1, std::move(success), isShowRewardWindow);
}

// The store path drops `count`, because one store transaction covers one unit. The server path
// passes null for purchase and claim, which is how `ServerStep` knows that no store payment is
// involved. With a null product nothing starts and `success` is not called.
void ProductPurchaseHandler::PurchaseProduct(std::shared_ptr<Product> product, int count,
                                             SuccessCallback success, bool isShowRewardWindow) {
    if (!product) {
        Base::Log::Warning(kLogPrefix, "no product to buy");
        return;
    }
    if (product->IsDonate) {
        StartRoutine(StoreStep(std::move(product), std::move(success), isShowRewardWindow));
    } else {
        StartRoutine(
            ServerStep(std::move(product), count, nullptr, nullptr, std::move(success), isShowRewardWindow));
    }
}

// Any code not listed counts as temporary for a paid purchase: 500 gives false and the receipt is
// sent again, 637 gives true and sending ends. 663 is in the list too although it means success,
// so callers have to test for it separately.
bool ProductPurchaseHandler::IsStopCode(int code) {
    return code == RECIPE_IS_NOT_VALID || code == STORE_DOES_NOT_EXIST || code == WRONG_STORE_TYPE ||
           code == WRONG_CURRENCY_OF_PRODUCT || code == LIMIT_OF_TRANSACTION_EXCEEDED ||
           code == TRANSACTION_ALREADY_EXIST;
}

Engine::Routine ProductPurchaseHandler::StoreStep(std::shared_ptr<Product> product, SuccessCallback success,
                                                  bool isShowRewardWindow) {
    PurchaseHandler* store = PurchaseHandler::Instance();
    // Without a started store no answer could arrive, so the flow ends here with an error window
    // and without calling `success`.
    if (!store->IsInitialized()) {
        const Engine::Ref<ErrorWindow> window = LoadErrorWindow();
        if (window) {
            window->Show(Text("window_error_title"), Text("error_init_purchase"), 0.0f, false);
        }
        co_return;
    }
    // The store knows products by the decimal text of their id, so product 42 is asked for as
    // "42", and both handlers compare against this same text.
    const std::string id = std::to_string(product->Id);
    const Engine::Ref<LoadingWindow> loading = ShowLoading();

    struct Outcome {
        bool complete = false;
        std::shared_ptr<StorePurchase> purchase;
        // This flow delivers the purchase; nothing else sends it meanwhile.
        std::shared_ptr<PurchaseDelivery::Claim> claim;
    };
    // Shared with the handlers, which outlive this routine if its scene goes first.
    const auto outcome = std::make_shared<Outcome>();
    // Dropped however the routine ends, a stop with its scene included.
    struct Subscriptions {
        // The tokens sit in an object of the coroutine frame, so its destructor removes both
        // handlers from the static events even when the routine is destroyed while suspended. Left
        // subscribed, they would claim a later purchase of the same product that nobody waits for.
        Engine::EventToken failed;
        Engine::EventToken completed;
        ~Subscriptions() {
            PurchaseHandler::onPurchaseFailed.Unsubscribe(failed);
            PurchaseHandler::onPurchaseComplete.Unsubscribe(completed);
        }
    } subscriptions;
    subscriptions.failed = PurchaseHandler::onPurchaseFailed.Subscribe(
        [outcome, id, loading](const StoreProduct& bought, PurchaseHandler::PurchaseFailureReason reason) {
            // Only the answer for the product this purchase asked for ends it.
            if (outcome->complete || bought.Id != id) {
                return;
            }
            // The loading window goes before any error window appears. Setting `complete` while
            // `purchase` stays null is what tells the waiting routine that the purchase failed.
            HideLoading(loading);
            outcome->complete = true;
            using Reason = PurchaseHandler::PurchaseFailureReason;
            // A cancelled purchase or one failing for an unknown reason ends quietly, with no
            // error window.
            if (reason == Reason::UserCancelled || reason == Reason::Unknown) {
                return;
            }
            const Engine::Ref<ErrorWindow> window = LoadErrorWindow();
            if (window) {
                window->Show(
                    Text("window_error_title"),
                    Core::Localization::Instance()->Get("error_purchase", Platform::ToString(reason)), 0.0f,
                    false);
            }
        });
    subscriptions.completed = PurchaseHandler::onPurchaseComplete.Subscribe(
        [outcome, id, loading](const std::shared_ptr<StorePurchase>& purchase) {
            // Once `complete` is set, a further transaction for the same product is ignored here
            // and stays unclaimed, so `PurchaseHandler` gives it to `PurchaseDelivery`.
            if (outcome->complete || purchase->Product.Id != id) {
                return;
            }
            // One already on its way elsewhere is not this purchase's answer.
            std::shared_ptr<PurchaseDelivery::Claim> claim =
                PurchaseDelivery::TryClaim(purchase->Product.TransactionId);
            if (!claim) {
                return;
            }
            HideLoading(loading);
            // The claim already exists at this point, which matters because
            // `PurchaseHandler::ProcessPurchase` checks for one as soon as this event returns.
            // Claiming later, in the routine after its next frame, would let the delivery queue
            // take the purchase first.
            outcome->complete = true;
            outcome->purchase = purchase;
            outcome->claim = std::move(claim);
        });
    // Both handlers are subscribed before this call, so an answer raised from inside it is caught
    // as well.
    store->InitiatePurchase(id);
    while (!outcome->complete) {
        co_await Engine::NextFrame();
    }
    // After a failure `purchase` is null and the flow ends without `success`. Otherwise the server
    // step gets its own share of the claim, so the claim survives the end of this routine.
    if (outcome->purchase) {
        StartRoutine(ServerStep(product, 1, outcome->purchase, outcome->claim, std::move(success),
                                isShowRewardWindow));
    }
}

Engine::Routine ProductPurchaseHandler::ServerStep(std::shared_ptr<Product> product, int count,
                                                   std::shared_ptr<StorePurchase> purchase,
                                                   std::shared_ptr<PurchaseDelivery::Claim> claim,
                                                   SuccessCallback success, bool isShowRewardWindow) {
    const bool paid = product->IsDonate && purchase != nullptr;
    // Held until this step ends: nothing else sends the purchase meanwhile.
    const std::shared_ptr<PurchaseDelivery::Claim> held = std::move(claim);
    Network::RequestPtr request;
    std::vector<std::shared_ptr<ReceivedItem>> items;
    bool alreadyBooked = false;
    // Each pass sends one request with its own loading window. Only a paid purchase comes round
    // again, with the same receipt; every other outcome leaves the loop or the routine.
    while (true) {
        const Engine::Ref<LoadingWindow> loading = ShowLoading();
        request =
            paid ? Network::NetworkController::Instance()->BuyProduct(
                       Network::E_StoreType::GooglePlay, product->Id, 1, purchase->Product.Receipt.Reveal())
                 : Network::NetworkController::Instance()->BuyProduct(Network::E_StoreType::Inside,
                                                                      product->Id, count, "");
        while (!request->IsDone()) {
            co_await Engine::NextFrame();
        }
        HideLoading(loading);
        if (!request->IsError()) {
            break;
        }
        // The order of the tests decides the outcome. A paid purchase answered with 500 shows the
        // error, waits and is sent again; 663 leaves the loop as a success; 637 is shown once and
        // the routine ends with the purchase unconfirmed. An unpaid request ends after its first
        // error, whatever the code.
        const int code = request->ResponseCode();
        if (paid && !IsStopCode(code)) {
            Engine::Routine error = ShowServerError(code, request->ResponseMessage(), kRetryTimeoutSeconds);
            co_await std::move(error);
            continue;
        }
        if (paid && code == TRANSACTION_ALREADY_EXIST) {
            // The server booked this very receipt before, on a send whose reply was lost: it is
            // the player's purchase, so it is granted as on success (the store held it, so it was
            // never booked here).
            alreadyBooked = true;
            break;
        }
        Engine::Routine error = ShowServerError(code, request->ResponseMessage(), 0.0f);
        co_await std::move(error);
        co_return;
    }
    if (paid) {
        // Confirmed only now that the server has the purchase, since the store stops offering it
        // afterwards. It also comes before the reward window, so a scene that ends while the
        // window is open does not leave a booked purchase unconfirmed.
        PurchaseHandler::Instance()->ConfirmPendingPurchase(*purchase);
    }
    Core::AudioManager::Instance()->PlaySound("Sounds/BuyProduct");
    // A 663 answer is an error reply and lists no granted items, so the product's own list is
    // used. A success reply without a readable body leaves `items` empty.
    if (alreadyBooked) {
        items = product->ReceivedItems;
    } else if (const auto body = request->GetResponse<Network::Response::ReceivedItemsBody>()) {
        items = DataExtensions::ToReceivedItems(body->data.received_items);
    }
    if (isShowRewardWindow) {
        const bool daily = product->Group == E_ProductGroup::FirstDailyOffer;
        const Engine::Ref<UI::Window::MultiRewardWindow> window =
            WindowManager::Instance()->LoadWindow<UI::Window::MultiRewardWindow>();
        if (window) {
            window->Show(
                Text(daily ? "window_reward_ads_product_title" : "window_success_purchase_title"),
                Text(daily ? "window_reward_ads_product_message" : "window_success_purchase_message"), items);
            // The window is tested on each frame because it may be destroyed while it is open;
            // that ends the wait just as closing it does.
            while (window && window->IsActive()) {
                co_await Engine::NextFrame();
            }
        }
    }
    // `purchase` is null here for a product bought without the store, so the callback must allow
    // for that.
    if (success) {
        success(product, items, purchase);
    }
}

Engine::Routine ProductPurchaseHandler::ShowServerError(int code, std::string message, float timeout) {
    const Engine::Ref<ErrorWindow> window = LoadErrorWindow();
    if (!window) {
        // The pause the window enforces still holds, so a refusal is never resent at frame rate.
        co_await Engine::WaitSecondsRealtime(timeout);
        co_return;
    }
    // A retried purchase goes again only once the player pressed this window's button; a window
    // removed by the error policy (before its blocking message) is no answer.
    auto pressed = std::make_shared<bool>(false);
    window->SubscribeCloseButtonClicked([pressed] { *pressed = true; });
    window->Show(code, message, timeout, false);
    // Both conditions are needed: the press alone would let a retry start while the window is
    // still active, and an inactive window alone does not prove that the player answered.
    while (!*pressed || (window && window->IsActive())) {
        co_await Engine::NextFrame();
    }
}

}  // namespace Ornavel::Services
