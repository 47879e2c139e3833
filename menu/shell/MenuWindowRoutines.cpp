// The windows the menu opens on its own: each routine opens its window, wires its buttons to the
// data store, the purchase flow or the caller, and ends once the window has closed.
#include <string>
#include <utility>

#include "base/Log.h"
#include "data/settings/SettingsInfo.h"
#include "core/localization/Localization.h"
#include "data/events/BattleEvent.h"
#include "data/seasons/BattleSeason.h"
#include "data/DataManager.h"
#include "data/store/Gift.h"
#include "data/store/HardCurrencyDiscount.h"
#include "data/events/HolidayEvent.h"
#include "data/store/PiggyBank.h"
#include "data/store/Product.h"
#include "data/stuff/ReceivedItem.h"
#include "data/seasons/Season.h"
#include "data/stuff/UsedStuff.h"
#include "data/player/UserInfo.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Waits.h"
#include "menu/shell/MenuInterface.h"
#include "menu/battleevents/BattleEventHandler.h"
#include "menu/economy/store/PiggyBankHandler.h"
#include "account/AuthorizationHandler.h"
#include "services/purchases/ProductPurchaseHandler.h"
#include "services/RateAppHandler.h"
#include "services/statistics/StatisticsManager.h"
#include "ui/windowing/WindowManager.h"
#include "windows/account/AccountWindows.h"
#include "windows/events/BattleEventFinishWindow.h"
#include "windows/season/BattleSeasonFinishWindow.h"
#include "windows/season/BattleSeasonInfoWindow.h"
#include "windows/season/BattleSeasonLastChanceWindow.h"
#include "windows/season/BattleSeasonSaleInfoWindow.h"
#include "windows/offers/DoubleProductWindow.h"
#include "windows/offers/HardCurrencySaleWindow.h"
#include "windows/offers/HolidayEventWindow.h"
#include "windows/rewards/MultiRewardWindow.h"
#include "windows/offers/NewbieBonusWindow.h"
#include "windows/account/NicknameWindow.h"
#include "windows/offers/PiggyBankWindow.h"
#include "windows/account/RateAppWindow.h"
#include "windows/rewards/RewardWindow.h"
#include "windows/offers/SpecialProductWindow.h"

namespace Ornavel::Menu {

namespace {

constexpr const char* kTag = "MenuInterface";

using PurchaseBooking =
    std::function<void(const std::shared_ptr<Product>&, const std::vector<std::shared_ptr<ReceivedItem>>&,
                       const std::shared_ptr<Services::StorePurchase>&)>;

// Gives an empty Ref when no window manager exists, so callers test the result before they wire or
// show anything. An empty result makes a routine skip that window instead of failing.
template <class T>
Engine::Ref<T> LoadWindow() {
    UI::Window::WindowManager* manager = UI::Window::WindowManager::Existing();
    return Engine::Ref<T>(manager != nullptr ? manager->template LoadWindow<T>() : nullptr);
}

// Needs a window that has already been tested, since it is dereferenced here. Hiding the window is
// what lets the caller's wait loop end, as that loop runs only while the window is active.
template <class T>
void HideOnClose(const Engine::Ref<T>& window) {
    window->SubscribeCloseButtonClicked([window] {
        // The listener keeps its own Ref and tests it at the click, because the window may have
        // been destroyed since it was wired.
        if (window) {
            window->Hide(true);
        }
    });
}

std::string Text(const char* key) {
    return Core::Localization::Instance()->Get(key);
}

std::string RewardTitle() {
    return Text("window_reward_title");
}

// Books a completed purchase and then hides the offer; a purchase that fails or is cancelled
// never calls back, so the offer stays open.
void Purchase(const std::shared_ptr<Product>& product, const Engine::Ref<UI::Window::BaseWindow>& window,
              PurchaseBooking book) {
    Services::ProductPurchaseHandler::Instance()->PurchaseProduct(
        product,
        [window, book = std::move(book)](const std::shared_ptr<Product>& bought,
                                         const std::vector<std::shared_ptr<ReceivedItem>>& items,
                                         const std::shared_ptr<Services::StorePurchase>& record) {
            // Booked before the window is tested, so a completed purchase reaches the data store
            // even when its window is already gone.
            book(bought, items, record);
            if (window) {
                window->Hide(true);
            }
        },
        true);
}

// Fits the PurchaseBooking signature, so offers without a special booking of their own can hand it
// straight to Purchase.
void BookProduct(const std::shared_ptr<Product>& product,
                 const std::vector<std::shared_ptr<ReceivedItem>>& items,
                 const std::shared_ptr<Services::StorePurchase>& record) {
    DataManager::Instance()->BuyProduct(product, items, record);
}

// The season pass's info window, plain or with its running sale: the buy button buys the pass
// product it was shown with.
template <class TWindow>
Engine::Routine ShowPassOffer(std::shared_ptr<Product> product) {
    // The shared pointer stays in the routine's frame, which keeps the season info alive for as
    // long as the window is waited for.
    const std::shared_ptr<BattleSeasonInfo> info = DataManager::Instance()->BattleSeasonInfo();
    // Checked before the window is made: a window made and never shown is never destroyed.
    if (!info) {
        co_return;
    }
    const auto window = LoadWindow<TWindow>();
    if (!window) {
        co_return;
    }
    HideOnClose(window);
    // Purchase takes a Ref to the base window, so the same window is wrapped once more under its
    // base type. The buy listener holds this copy, together with the product, for as long as it
    // stays subscribed.
    const Engine::Ref<UI::Window::BaseWindow> offer(window.Get());
    window->onBuyButtonClicked.Subscribe([product, offer] { Purchase(product, offer, BookProduct); });
    window->Show(*info, product, true);
    // Checks once a frame. The Ref is tested before IsActive because the window can be destroyed
    // between two frames; either a destroyed or an inactive window ends the routine.
    while (window && window->IsActive()) {
        co_await Engine::NextFrame{};
    }
}

}  // namespace

// Takes a localization key, not finished text, and looks it up just before showing. Both
// parameters are values, so they live in the routine's frame and do not depend on the caller's
// variables after the first suspension.
Engine::Routine MenuInterface::ShowRewardWindow(std::string messageKey, ReceivedItems receivedItems) {
    const auto window = LoadWindow<UI::Window::RewardWindow>();
    if (!window) {
        co_return;
    }
    HideOnClose(window);
    window->Show(RewardTitle(), Text(messageKey.c_str()), receivedItems, false);
    while (window && window->IsActive()) {
        co_await Engine::NextFrame{};
    }
}

Engine::Routine MenuInterface::ShowDailyWinReward(ReceivedItems receivedItems) {
    // The inner routine is awaited, not started on its own, so this one ends only when the reward
    // window has closed. A caller that awaits it can therefore open its next window without
    // overlap.
    Engine::Routine step = ShowRewardWindow("window_reward_daily_win", std::move(receivedItems));
    co_await std::move(step);
}

Engine::Routine MenuInterface::ShowCollectSeasonReward(std::shared_ptr<SeasonReward> seasonReward) {
    if (!seasonReward) {
        co_return;
    }
    // The items are passed by value, so the reward window works on its own list and not on the
    // season reward's.
    Engine::Routine step = ShowRewardWindow("window_reward_season", seasonReward->ReceivedItems);
    co_await std::move(step);
}

Engine::Routine MenuInterface::ShowRateAppReward(ReceivedItems receivedItems) {
    Engine::Routine step = ShowRewardWindow("window_reward_rate_app", std::move(receivedItems));
    co_await std::move(step);
}

Engine::Routine MenuInterface::ShowHolidayEventReward(ReceivedItems receivedItems) {
    Engine::Routine step = ShowRewardWindow("window_rewrad_holiday_event", std::move(receivedItems));
    co_await std::move(step);
}

Engine::Routine MenuInterface::ShowCollectGifts(std::vector<std::shared_ptr<Gift>> gifts) {
    // Awaiting inside the loop shows the gifts strictly one after another, in list order. With
    // three gifts of which the second has no items, two windows appear, and the second opens after
    // the first has closed.
    for (const std::shared_ptr<Gift>& gift : gifts) {
        if (!gift || gift->ReceivedItems.empty()) {
            continue;
        }
        // The text depends on where the gift came from: a FromType of 3 gives the key
        // "window_reward_gift_type_3". A new type therefore needs a localized text under its own
        // number.
        std::string key = "window_reward_gift_type_";
        key += std::to_string(gift->FromType);
        Engine::Routine step = ShowRewardWindow(std::move(key), gift->ReceivedItems);
        co_await std::move(step);
    }
}

Engine::Routine MenuInterface::ShowBattleSeasonFinish(
    std::shared_ptr<BattleSeasonFinish> battleSeasonFinish) {
    // Up to three windows follow one another: the received items, the season's result, then the
    // bonus. Each stage stands alone, so a window that cannot be loaded is skipped and the next is
    // still tried. With no items but a bonus, the player sees the result and then the bonus.
    if (!battleSeasonFinish) {
        co_return;
    }
    if (!battleSeasonFinish->ReceivedItems.empty()) {
        // It closes itself after its last page.
        const auto rewards = LoadWindow<UI::Window::MultiRewardWindow>();
        if (rewards) {
            rewards->Show(RewardTitle(), Text("window_reward_battle_season"),
                          battleSeasonFinish->ReceivedItems);
            while (rewards && rewards->IsActive()) {
                co_await Engine::NextFrame{};
            }
        }
    }
    const auto result = LoadWindow<UI::Window::BattleSeasonFinishWindow>();
    if (result) {
        HideOnClose(result);
        result->Show(*battleSeasonFinish, true);
        while (result && result->IsActive()) {
            co_await Engine::NextFrame{};
        }
    }
    // Tested only after the result window has closed, so the bonus comes last and never covers the
    // result.
    if (battleSeasonFinish->BonusForOverPoints) {
        const auto bonus = LoadWindow<UI::Window::RewardWindow>();
        if (bonus) {
            HideOnClose(bonus);
            bonus->Show(RewardTitle(), Text("window_reward_bonus_over_bp"),
                        battleSeasonFinish->BonusForOverPoints, false);
            while (bonus && bonus->IsActive()) {
                co_await Engine::NextFrame{};
            }
        }
    }
}

Engine::Routine MenuInterface::ShowBattleEventFinish(std::shared_ptr<BattleEventFinish> battleEventFinish) {
    if (!battleEventFinish) {
        co_return;
    }
    // Same sequence as the season's finish: items first, if there are any, then the result. This
    // rewards window gets no close listener either, since it ends by itself.
    if (!battleEventFinish->ReceivedItems.empty()) {
        const auto rewards = LoadWindow<UI::Window::MultiRewardWindow>();
        if (rewards) {
            rewards->Show(RewardTitle(), Text("window_reward_battle_event"),
                          battleEventFinish->ReceivedItems);
            while (rewards && rewards->IsActive()) {
                co_await Engine::NextFrame{};
            }
        }
    }
    const auto result = LoadWindow<UI::Window::BattleEventFinishWindow>();
    if (result) {
        HideOnClose(result);
        result->Show(*battleEventFinish, true);
        while (result && result->IsActive()) {
            co_await Engine::NextFrame{};
        }
    }
    // The team's rewards come as a separate step at the end, through the ordinary reward window,
    // and only when the list holds something.
    if (!battleEventFinish->TeamWinRewards.empty()) {
        Engine::Routine step =
            ShowRewardWindow("window_reward_battle_event_team", battleEventFinish->TeamWinRewards);
        co_await std::move(step);
    }
}

Engine::Routine MenuInterface::ShowBattleSeasonLastChanceWindow(
    std::shared_ptr<BattleSeasonLastChance> battleSeasonLastChance) {
    if (!battleSeasonLastChance) {
        co_return;
    }
    const std::shared_ptr<Product>* found =
        DataManager::Instance()->Products().Get(battleSeasonLastChance->ProductId);
    // Two misses are possible: the store has no entry under this id, or it has an entry whose
    // product pointer is null. Both are logged with the id and end the routine before a window is
    // made.
    if (found == nullptr || *found == nullptr) {
        Base::Log::Warning(kTag, "The battle season's last chance names a product the store does not hold: " +
                                     std::to_string(battleSeasonLastChance->ProductId));
        co_return;
    }
    // Copies the shared pointer out of the store's slot. The routine waits across many frames,
    // during which the store's contents may change, so neither it nor the listener may rely on the
    // address in `found`.
    const std::shared_ptr<Product> product = *found;
    const auto window = LoadWindow<UI::Window::BattleSeasonLastChanceWindow>();
    if (!window) {
        co_return;
    }
    HideOnClose(window);
    const Engine::Ref<UI::Window::BaseWindow> offer(window.Get());
    // Runs the usual purchase flow with a different booking: the data store is told of a
    // last-chance purchase through its own call instead of BuyProduct. The lambda captures
    // nothing, as all it needs arrives with the callback.
    window->onBuyButtonClicked.Subscribe([product, offer] {
        Purchase(product, offer,
                 [](const std::shared_ptr<Product>& bought,
                    const std::vector<std::shared_ptr<ReceivedItem>>& items,
                    const std::shared_ptr<Services::StorePurchase>& record) {
                     DataManager::Instance()->BuyBattleSeasonLastChance(bought, items, record);
                 });
    });
    window->Show(*battleSeasonLastChance, product, true);
    while (window && window->IsActive()) {
        co_await Engine::NextFrame{};
    }
}

Engine::Routine MenuInterface::ShowBattleSeasonInfoWindow() {
    // Not a coroutine itself: it reads the pass product at the moment of the call and returns the
    // routine made for it. That product is then fixed for the whole showing, even if the data
    // store's pass product changes meanwhile.
    return ShowPassOffer<UI::Window::BattleSeasonInfoWindow>(
        DataManager::Instance()->BattleSeasonPassProduct());
}

Engine::Routine MenuInterface::ShowBattleSeasonSaleInfoWindow() {
    // Differs from the plain info window in the window type and in the product, which here is the
    // one on sale.
    return ShowPassOffer<UI::Window::BattleSeasonSaleInfoWindow>(
        DataManager::Instance()->BattleSeasonPassSaleProduct());
}

// Shared body of the two special product routines below; they differ only in the flag, so wiring
// and waiting stay in one place.
Engine::Routine MenuInterface::ShowProductOffer(std::shared_ptr<Product> product, bool lastChance) {
    if (!product) {
        co_return;
    }
    const auto window = LoadWindow<UI::Window::SpecialProductWindow>();
    if (!window) {
        co_return;
    }
    HideOnClose(window);
    const Engine::Ref<UI::Window::BaseWindow> offer(window.Get());
    window->onBuyButtonClicked.Subscribe([product, offer] { Purchase(product, offer, BookProduct); });
    // Chosen before Show, so the window already knows which form it has when it is given the
    // product.
    if (lastChance) {
        window->LastChance();
    }
    window->Show(product, true);
    while (window && window->IsActive()) {
        co_await Engine::NextFrame{};
    }
}

Engine::Routine MenuInterface::ShowSpecialProductWindow(std::shared_ptr<Product> product) {
    Engine::Routine step = ShowProductOffer(std::move(product), false);
    co_await std::move(step);
}

Engine::Routine MenuInterface::ShowLastChanceSpecialProductWindow(std::shared_ptr<Product> product) {
    Engine::Routine step = ShowProductOffer(std::move(product), true);
    co_await std::move(step);
}

Engine::Routine MenuInterface::ShowDoubleProductWindow(std::shared_ptr<Product> starterPack,
                                                       std::shared_ptr<Product> vipStarterPack) {
    const auto window = LoadWindow<UI::Window::DoubleProductWindow>();
    if (!window) {
        co_return;
    }
    HideOnClose(window);
    const Engine::Ref<UI::Window::BaseWindow> offer(window.Get());
    // The window offers two packs and hands the chosen one to the listener, so neither pack is
    // captured here. A null choice starts no purchase and leaves the offer open.
    window->onBuyButtonClicked.Subscribe([offer](std::shared_ptr<Product> chosen) {
        if (chosen) {
            Purchase(chosen, offer, BookProduct);
        }
    });
    window->Show(starterPack, vipStarterPack, true);
    while (window && window->IsActive()) {
        co_await Engine::NextFrame{};
    }
}

// Serves both kinds of sale, and `holiday` decides which argument counts: the event when it is
// true, the discount when it is false. The other one is ignored, which is why callers may pass a
// null event for a plain sale.
Engine::Routine MenuInterface::ShowSaleWindow(bool holiday, HardCurrencyDiscount hardCurrencyDiscount,
                                              std::shared_ptr<HolidayEvent> holidayEvent,
                                              Action needShowStorePage) {
    Engine::Ref<UI::Window::BaseWindow> window;
    // Builds the store button's listener for whichever window gets loaded later. The listener owns
    // copies of the Ref and the action, hides the sale first and then opens the store; an empty
    // action just closes the sale.
    const auto storeButton = [needShowStorePage](const Engine::Ref<UI::Window::BaseWindow>& sale) {
        return [sale, needShowStorePage] {
            if (sale) {
                sale->Hide(true);
            }
            if (needShowStorePage) {
                needShowStorePage();
            }
        };
    };
    if (holiday) {
        // Tested before loading, because a window that is made must also be shown.
        if (!holidayEvent) {
            co_return;
        }
        const auto themed = LoadWindow<UI::Window::HolidayEventWindow>();
        if (!themed) {
            co_return;
        }
        // Has to be set before the store button is wired: storeButton copies the Ref, and a copy
        // taken while it was still empty would leave the sale open after the click. The shared
        // wait loop at the end also watches this Ref.
        window = Engine::Ref<UI::Window::BaseWindow>(themed.Get());
        HideOnClose(themed);
        themed->onStoreButtonClicked.Subscribe(storeButton(window));
        themed->Show(holidayEvent, true);
    } else {
        const auto sale = LoadWindow<UI::Window::HardCurrencySaleWindow>();
        if (!sale) {
            co_return;
        }
        window = Engine::Ref<UI::Window::BaseWindow>(sale.Get());
        HideOnClose(sale);
        sale->onStoreButtonClicked.Subscribe(storeButton(window));
        sale->Show(hardCurrencyDiscount, true);
    }
    while (window && window->IsActive()) {
        co_await Engine::NextFrame{};
    }
}

Engine::Routine MenuInterface::ShowHardCurrencySaleWindow(HardCurrencyDiscount hardCurrencyDiscount,
                                                          Action needShowStorePage) {
    Engine::Routine step =
        ShowSaleWindow(false, std::move(hardCurrencyDiscount), nullptr, std::move(needShowStorePage));
    co_await std::move(step);
}

Engine::Routine MenuInterface::ShowHolidayEventWindow(std::shared_ptr<HolidayEvent> holidayEvent,
                                                      Action needShowStorePage) {
    // The discount is passed only to fill the parameter; the holiday branch shows the event alone.
    Engine::Routine step = ShowSaleWindow(true, DataManager::Instance()->HardCurrencyDiscount(),
                                          std::move(holidayEvent), std::move(needShowStorePage));
    co_await std::move(step);
}

Engine::Routine MenuInterface::ShowNewbieBonusWindow(std::shared_ptr<UsedStuff> usedStuff) {
    if (!usedStuff) {
        co_return;
    }
    const auto window = LoadWindow<UI::Window::NewbieBonusWindow>();
    if (!window) {
        co_return;
    }
    HideOnClose(window);
    window->Show(*usedStuff, true);
    while (window && window->IsActive()) {
        co_await Engine::NextFrame{};
    }
}

Engine::Routine MenuInterface::ShowNicknameWindow() {
    // Read first, since the window is opened with the current nickname; without a user no window
    // is made.
    const std::shared_ptr<UserInfo> user = DataManager::Instance()->UserInfo();
    if (!user) {
        co_return;
    }
    const auto window = LoadWindow<UI::Window::NicknameWindow>();
    if (!window) {
        co_return;
    }
    HideOnClose(window);
    // The window has changed the name on the server before it raises this.
    window->onNicknameChanged.Subscribe([window](const std::string& newNickname) {
        if (window) {
            window->Hide(true);
        }
        // Asks the data store again instead of using the `user` held by the routine, as the record
        // may have been replaced while the window was open. The new name must land in the one now
        // in use.
        if (const auto& current = DataManager::Instance()->UserInfo()) {
            current->SetNickname(newNickname);
        }
    });
    window->Show(user->Nickname, true);
    while (window && window->IsActive()) {
        co_await Engine::NextFrame{};
    }
}

Engine::Routine MenuInterface::ShowAuthorizationWindow(ReceivedItems giftReceivedItems) {
    const auto window = LoadWindow<UI::Window::AuthorizationWindow>();
    if (!window) {
        co_return;
    }
    // Shared with the buttons' listeners, which outlive this routine when it is stopped.
    const auto receive = std::make_shared<bool>(false);
    HideOnClose(window);
    // The refusal is recorded even if the window is already gone. It leaves `receive` false, so
    // the routine ends without linking an account.
    window->onDontShowAgainButtonClicked.Subscribe([window] {
        if (window) {
            window->Hide(true);
        }
        DataManager::Instance()->DontShowAgainAuthorizationWindow();
    });
    // Only sets the flag. The linking itself starts after the wait loop, once this window is no
    // longer active, so the two never run at the same time.
    window->onReceiveButtonClicked.Subscribe([window, receive] {
        if (window) {
            window->Hide(true);
        }
        *receive = true;
    });
    window->Show(giftReceivedItems, true);
    while (window && window->IsActive()) {
        co_await Engine::NextFrame{};
    }
    // Reached when the window was closed by its close button or by the refusal; only the receive
    // button leads on to linking.
    if (!*receive) {
        co_return;
    }
    // Set by the handler's callback and read after the awaited step has ended. If the callback
    // never comes, the flag stays false and the routine ends normally, letting the caller carry
    // on.
    const auto linked = std::make_shared<bool>(false);
    Engine::Routine link =
        Network::AuthorizationHandler::Instance()->AddSocialToUserOrRelogin([linked] { *linked = true; });
    co_await std::move(link);
    if (*linked) {
        // The scene Start is being reloaded: no later entry window, no touch given back.
        StopAllRoutines();
        // Stopping the routines does not leave this function by itself. Suspending here gives
        // control back to the loop at once, so this routine does not finish and let its awaiter
        // continue.
        co_await Engine::NextFrame{};
    }
}

Engine::Routine MenuInterface::ShowRateAppWindow() {
    Services::RateAppHandler* handler = rateAppHandler_.Get();
    // The handler makes and wires this window, so the routine only waits for it. Without a
    // handler, or when it returns no window, the Ref is empty, the wait is skipped and the showing
    // is still counted below.
    const Engine::Ref<UI::Window::RateAppWindow> window(handler != nullptr ? handler->ShowRateAppWindow()
                                                                           : nullptr);
    while (window && window->IsActive()) {
        co_await Engine::NextFrame{};
    }
    // A showing counts even when only the platform's own prompt was asked for.
    DataManager& data = *DataManager::Instance();
    data.AddRateAppShowCount(1);
    if (const auto& user = data.UserInfo()) {
        const Services::StatisticsManager* statistics = Services::StatisticsManager::Existing();
        // Stores how many matches had ended at this showing, for example 12 after twelve matches,
        // or 0 when there is no statistics manager.
        user->SetRateAppMatches(statistics != nullptr ? statistics->MatchesEnded() : 0);
    }
}

Engine::Routine MenuInterface::ShowPiggyBankLastChanceWindow() {
    PiggyBankHandler* handler = piggyBankHandler_.Get();
    // The handler opens and wires the bank's window; this routine just waits, then marks the last
    // chance as shown. The mark comes after the wait, so a routine stopped while the window is
    // open sets none.
    const Engine::Ref<UI::Window::PiggyBankWindow> window(
        handler != nullptr ? handler->ShowPiggyBankWindow(true) : nullptr);
    while (window && window->IsActive()) {
        co_await Engine::NextFrame{};
    }
    // A purchase in the window can have replaced the bank or left none.
    if (const auto& bank = DataManager::Instance()->PiggyBank()) {
        bank->SetLastChanceShown();
    }
}

// Waits in the same way as the last-chance routine but leaves no mark on the bank afterwards.
Engine::Routine MenuInterface::ShowPiggyBankFullWindow() {
    PiggyBankHandler* handler = piggyBankHandler_.Get();
    const Engine::Ref<UI::Window::PiggyBankWindow> window(
        handler != nullptr ? handler->ShowPiggyBankWindow(true) : nullptr);
    while (window && window->IsActive()) {
        co_await Engine::NextFrame{};
    }
}

Engine::Routine MenuInterface::ShowBattleEventRegistrationWindow(Action needShowBattleEventPage) {
    BattleEvents::BattleEventHandler* handler = battleEventHandler_.Get();
    if (handler == nullptr) {
        Base::Log::Warning(kTag, "No battle event handler to register with");
        co_return;
    }
    // The handler runs the whole registration and gets the page action to call. Awaiting its
    // routine keeps this one going until registration has ended.
    Engine::Routine step = handler->RegisterProcessCoroutine(std::move(needShowBattleEventPage));
    co_await std::move(step);
}

void MenuInterface::HomePage_OnHardCurrencySaleButtonClicked() {
    DataManager& data = *DataManager::Instance();
    // The store action is called later, from a button, when this menu may already be destroyed. It
    // therefore holds a Ref and tests it, where a plain `this` could dangle.
    const Engine::Ref<MenuInterface> self(this);
    Action showStore = [self] {
        if (self) {
            self->StartRoutine(self->ShowStorePageCoroutine(E_ProductGroup::HardCurrency));
        }
    };
    // A themed discount is shown through its holiday event, a plain one by itself. If it is themed
    // but there is no event, the routine ends without opening a window.
    if (data.HardCurrencyDiscount().IsThemed) {
        StartRoutine(ShowHolidayEventWindow(data.HolidayEvent(), std::move(showStore)));
    } else {
        StartRoutine(ShowHardCurrencySaleWindow(data.HardCurrencyDiscount(), std::move(showStore)));
    }
}

}  // namespace Ornavel::Menu
