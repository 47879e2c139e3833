#pragma once
// The home page's piggy bank offer: keeps its button in step with the data store's bank, opens
// the offer window, runs the purchase and fetches the next bank from the server. After a
// purchase there is no bank until the fetch has answered; the window, still open, then breaks
// the old bank and offers the new one, or hides when the server has none (687).
#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"

namespace Ornavel {
class PiggyBank;
class Product;
}  // namespace Ornavel

namespace Ornavel::UI::Window {
class PiggyBankWindow;
}  // namespace Ornavel::UI::Window

namespace Ornavel::Menu {

class PiggyBankView;

class PiggyBankHandler : public Engine::Behaviour {
public:
    // The server's answer when it holds no bank for the player.
    static constexpr int kNoPiggyBankCode = 687;
    static constexpr float kRetryTimeoutSeconds = 3.0f;

    // The button's countdown reached the bank's end.
    Engine::Event<> onPiggyBankExpired;

    PiggyBankView* GetPiggyBankView() const { return piggyBankView_.Get(); }
    void SetPiggyBankView(PiggyBankView* view);

    void ShowView();
    void HideView();
    // Null, with a warning, without a current bank or when the store lacks its product: then
    // there is nothing to offer.
    UI::Window::PiggyBankWindow* ShowPiggyBankWindow(bool withCloseButtonDelay);
    Engine::Routine ShowPiggyBankWindowCoroutine();
    Engine::Routine RecievingCurrentPiggyBank();
    // Fetches the next bank and has the window break the bought one and offer the next at its own
    // product, or close when there is none.
    Engine::Routine ProductPostPurchaseProcess(Engine::Ref<UI::Window::PiggyBankWindow> piggyBankWindow,
                                               std::shared_ptr<Product> product);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void DataManager_OnPiggyBankChanged(std::shared_ptr<PiggyBank> piggyBank);
    void DataManager_OnPiggyBankProgressChanged();
    void PiggyBankView_OnShowButtonClick();
    void PiggyBankView_OnTimerCompleted();
    void Buy(const Engine::Ref<UI::Window::PiggyBankWindow>& window, const std::shared_ptr<Product>& product);

    Engine::Ref<PiggyBankView> piggyBankView_;
    // The view the four subscriptions were made on.
    Engine::Ref<PiggyBankView> subscribedView_;
};

}  // namespace Ornavel::Menu
