// The store step of the boot: the real-money products registered with the platform store and
// their local prices copied into the products.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "base/Decimal.h"
#include "core/localization/Localization.h"
#include "data/DataManager.h"
#include "data/store/Product.h"
#include "engine/scene/Event.h"
#include "engine/loop/Time.h"
#include "engine/loop/Waits.h"
#include "services/purchases/ConfigurationBuilder.h"
#include "services/purchases/PurchaseHandler.h"
#include "start/StartController.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/windowing/WindowManager.h"

namespace Ornavel::Start {
namespace {

constexpr float kInitializeTimeout = 15.0f;

}  // namespace

Engine::Routine StartController::InitializePurchase(SuccessAction success, ErrorAction error) {
    using Services::PurchaseHandler;
    using ProductType = Services::ConfigurationBuilder::ProductType;
    Services::ConfigurationBuilder builder;
    for (const auto& [id, product] : DataManager::Instance()->Products()) {
        if (product && product->IsDonate) {
            // The product's own dollar price is what a store without a price list of its own sells
            // it at; a product priced at nothing gives the store no price.
            std::optional<Base::Decimal> referencePrice;
            if (product->DonatePrice > 0.0f) {
                referencePrice = Base::Decimal::FromFloat(product->DonatePrice);
            }
            builder.AddProduct(std::to_string(product->Id),
                               product->IsConsumable ? ProductType::Consumable : ProductType::NonConsumable,
                               product->GooglePlayProductId, product->AppStoreProductId, referencePrice);
        }
    }
    if (builder.Products().empty()) {
        co_return;
    }

    auto isComplete = std::make_shared<bool>(false);
    const Engine::EventToken initialized =
        PurchaseHandler::onInitialized.Subscribe([isComplete] { *isComplete = true; });
    const Engine::EventToken failed =
        PurchaseHandler::onInitializeFailed.Subscribe([isComplete] { *isComplete = true; });
    PurchaseHandler* handler = PurchaseHandler::Instance();
    handler->InitializePurchasing(builder);
    // Unscaled, so a paused game clock does not stretch the wait.
    float wait = kInitializeTimeout;
    while (!*isComplete && wait > 0.0f) {
        wait -= Engine::Time::UnscaledDeltaTime();
        co_await Engine::NextFrame();
    }
    PurchaseHandler::onInitialized.Unsubscribe(initialized);
    PurchaseHandler::onInitializeFailed.Unsubscribe(failed);

    handler = PurchaseHandler::Existing();
    if (handler && handler->IsInitialized()) {
        for (const auto& [id, product] : DataManager::Instance()->Products()) {
            if (!product || !product->IsDonate) {
                continue;
            }
            if (const auto storeProduct = handler->GetProduct(std::to_string(product->Id))) {
                product->SetPriceData(storeProduct->LocalizedPrice, storeProduct->IsoCurrencyCode);
            } else {
                // The store left it out of its catalogue: it cannot be bought, so it shows no price.
                product->SetDisplayPrice("-");
            }
        }
        if (success) {
            success();
        }
        co_return;
    }

    if (error) {
        error(0, wait > 0.0f ? "failed authorization plugin" : "time out");
    }
    const Engine::Ref<UI::Window::ErrorWindow> window =
        UI::Window::WindowManager::Instance()->LoadWindow<UI::Window::ErrorWindow>();
    if (window) {
        window->SubscribeCloseButtonClicked([window] {
            if (window) {
                window->Hide(false);
            }
        });
        Core::Localization* texts = Core::Localization::Instance();
        window->Show(texts->Get("window_error_title"), texts->Get("error_init_purchase"), 0.0f, false);
        while (window && window->IsActive()) {
            co_await Engine::NextFrame();
        }
    }
    for (const auto& [id, product] : DataManager::Instance()->Products()) {
        if (product && product->IsDonate) {
            product->SetDisplayPrice("-");
        }
    }
}

}  // namespace Ornavel::Start
