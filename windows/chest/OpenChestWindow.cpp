/*
 * Takes one chest from show to summary. A typed `Show` stores the chest type, and the items if
 * they are known, before the base show; `OnEndShowAnimation` then shows the chest and either
 * reveals those items or asks the server through `RequestRoutine`. Both paths meet in `Reveal`,
 * which orders the items and starts `RevealRoutine`. That routine and `NextButton_OnClick` work
 * through `nextClicked_`: the routine clears it and waits, the handler sets it. `receivedItems_`
 * both selects the path and keeps the result for the opener.
 */
#include "windows/chest/OpenChestWindow.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/Log.h"
#include "core/AudioManager.h"
#include "data/DataExtensions.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/Waits.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "network/NetworkController.h"
#include "network/response/ReceivedItem.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/windowing/WindowManager.h"
#include "ui/windowing/WindowTemplate.h"
#include "windows/OpaqueWindowTemplate.h"
#include "windows/chest/ChestView.h"

namespace Ornavel::UI::Window {

// Logs without calling the base show, so the window's state stays as it was.
void OpenChestWindow::Show(bool /*animation*/) {
    Base::Log::Warning("OpenChestWindow", "Use another Show");
}

// The chest and the hidden counter and OK are set before the base show, which ends at once
// without animation and would then open the chest of no type with the counter shown.
void OpenChestWindow::Prepare(int chestTypeId) {
    chestTypeId_ = chestTypeId;
    if (Engine::GameObject* counter = countGO_.Get()) {
        counter->SetActive(false);
    }
    if (Engine::Button* ok = okButton_.Get()) {
        ok->GetGameObject()->SetActive(false);
    }
}

// A call while the window is active changes nothing, so a running reveal keeps its chest type and
// items.
void OpenChestWindow::Show(int chestTypeId, bool animation) {
    if (IsActive()) {
        return;
    }
    Prepare(chestTypeId);
    BaseWindow::Show(animation);
}

void OpenChestWindow::Show(int chestTypeId, Items receivedItems, bool animation) {
    if (IsActive()) {
        return;
    }
    Prepare(chestTypeId);
    // Must be stored before the base show: without animation `OnEndShowAnimation` runs inside that
    // call, and it would find no items and send a request.
    receivedItems_ = std::move(receivedItems);
    BaseWindow::Show(animation);
}

void OpenChestWindow::Hide(bool animation) {
    OpaqueAnimationWindow::Hide(animation);
    onOkButtonClicked.Clear();
}

void OpenChestWindow::Start() {
    OpaqueAnimationWindow::Start();
    // A window shown without animation has its chest on show before this first frame.
    if (OpenChest::ChestView* chest = chestView_.Get(); chest != nullptr && !chestShown_) {
        chest->Hide();
    }
    if (Engine::Button* ok = okButton_.Get()) {
        // OK is subscribed here for the window's life, while Next is subscribed anew for each item
        // in `RevealRoutine`.
        ok->onClick.Subscribe(this, &OpenChestWindow::OkButton_OnClick);
    }
}

void OpenChestWindow::OnEndShowAnimation() {
    OpaqueAnimationWindow::OnEndShowAnimation();
    // A window already hiding starts neither chest nor request. `chestShown_` lets the steps below
    // run once, so a repeated end of the animation cannot open a second chest.
    if (HideStarted() || chestShown_) {
        return;
    }
    chestShown_ = true;
    if (OpenChest::ChestView* chest = chestView_.Get()) {
        chest->Show(chestTypeId_);
    }
    if (receivedItems_) {
        // `Reveal` takes its list by value, so this hands over a copy and the member can be
        // reassigned from it.
        Reveal(*receivedItems_);
    } else {
        StartRoutine(RequestRoutine());
    }
}

Engine::Routine OpenChestWindow::RequestRoutine() {
    const Network::RequestPtr request = Network::NetworkController::Instance()->OpenUserChest(chestTypeId_);
    co_await request;
    // A window hidden while the request ran (by its opener) reveals nothing.
    if (HideStarted()) {
        co_return;
    }
    if (!request->IsError()) {
        const auto body = request->GetResponse<Network::Response::ReceivedItemsBody>();
        // A successful reply without a body becomes an empty list, not a missing one:
        // `receivedItems_` gets a value and the summary appears without items.
        Reveal(body ? DataExtensions::ToReceivedItems(body->data.received_items) : Items{});
        co_return;
    }
    errorWindow_ = WindowManager::Instance()->LoadWindow<ErrorWindow>();
    if (ErrorWindow* errorWindow = errorWindow_.Get()) {
        // The handler holds its own copy of the reference instead of `this`, and tests it before
        // use because the error window may be gone by then.
        errorWindow->onCloseButtonClicked.Subscribe([errorWindow = errorWindow_] {
            if (errorWindow) {
                errorWindow->Hide(false);
            }
        });
        errorWindow->Show(request->ResponseCode(), request->ResponseMessage(), 0.0f, false);
        Engine::WaitWhile errorShown([this] { return errorWindow_ && errorWindow_->IsActive(); });
        co_await errorShown;
    }
    // Reached once the error window is inactive or gone, and at once when none could be loaded, so
    // a failed opening does not leave the window standing without items.
    Hide(true);
}

OpenChestWindow::Items OpenChestWindow::SkinsFirst(Items receivedItems) {
    // The partition is stable, so coins, skin A, gems, skin B becomes skin A, skin B, coins, gems.
    // A null item fails the cast and stays with the non-skins.
    std::stable_partition(receivedItems.begin(), receivedItems.end(),
                          [](const std::shared_ptr<ReceivedItem>& item) {
                              return dynamic_cast<const SkinReceivedItem*>(item.get()) != nullptr;
                          });
    return receivedItems;
}

void OpenChestWindow::Reveal(Items receivedItems) {
    receivedItems_ = SkinsFirst(std::move(receivedItems));
    StartRoutine(RevealRoutine());
}

Engine::Routine OpenChestWindow::RevealRoutine() {
    // A copy in the coroutine's own frame: the loop and the summary use the same list across all
    // the waits, whatever happens to the member meanwhile.
    const Items items = *receivedItems_;
    int left = static_cast<int>(items.size());
    if (Engine::GameObject* counter = countGO_.Get()) {
        counter->SetActive(true);
    }
    if (Engine::Text* text = countText_.Get()) {
        text->SetText(std::to_string(left));
    }
    // Testing the reference first ends the wait if the chest is gone. Otherwise the first item
    // waits until the show clip is over.
    Engine::WaitWhile showClip([this] { return chestView_ && chestView_->CanWaitAnimation(); });
    co_await showClip;

    for (const std::shared_ptr<ReceivedItem>& item : items) {
        // The counter tells how many items are still to come, without the one on show: for 3 items
        // it reads 3 during the show clip, then 2, 1 and 0.
        --left;
        if (Engine::Text* text = countText_.Get()) {
            text->SetText(std::to_string(left));
        }
        if (OpenChest::ChestView* chest = chestView_.Get()) {
            chest->ShowItem(item);
        }
        // Cleared before the wait: still true from the previous item, it would end the wait at
        // once and skip this item's tap.
        nextClicked_ = false;
        if (Engine::Button* next = nextButton_.Get()) {
            next->onClick.Subscribe(this, &OpenChestWindow::NextButton_OnClick);
        }
        Engine::WaitUntil tapped([this] { return nextClicked_; });
        co_await tapped;
    }

    // An empty list skips the loop, so the summary and OK follow directly after the show clip.
    if (OpenChest::ChestView* chest = chestView_.Get()) {
        chest->ShowAllItems(items);
    }
    if (Engine::Button* ok = okButton_.Get()) {
        ok->GetGameObject()->SetActive(true);
    }
}

void OpenChestWindow::NextButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    nextClicked_ = true;
    if (Engine::Button* next = nextButton_.Get()) {
        // Each item takes one tap: after this, further taps neither play the sound nor set the
        // flag until the next item subscribes again.
        next->onClick.Unsubscribe(this, &OpenChestWindow::NextButton_OnClick);
    }
}

void OpenChestWindow::OkButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    onOkButtonClicked.Raise();
}

Engine::GameObject* OpenChestWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("OpenChestWindow");
    auto* window = root->AddComponent<OpenChestWindow>();
    window->Look().bgColor = Engine::Color::FromBytes(20, 32, 58, 255);
    Engine::GameObject* panel = OpaqueWindowTemplate::Dress(window, WindowTemplate::kOpaqueController);

    window->chestView_ = OpenChest::ChestView::Create(panel);

    Engine::RectTransform* counter =
        Engine::UiBuilder::CreateRect(panel, "CountGO", {200.0f, 120.0f}, {380.0f, 820.0f});
    window->countGO_ = counter->GetGameObject();
    window->countText_ =
        WindowTemplate::CreateLabel(counter->GetGameObject(), "CountText", {200.0f, 120.0f}, {}, 64);

    // Next takes a tap anywhere above the chest and its card, whose item views may catch taps of
    // their own; only OK and the summary cells lie over it.
    Engine::RectTransform* nextRect = Engine::UiBuilder::CreateStretched(panel, "NextButton");
    auto* nextImage = nextRect->GetGameObject()->AddComponent<Engine::Image>();
    // The image is there to give the button an area to tap; its clear colour keeps the chest below
    // visible.
    nextImage->SetColor(Engine::Color::Clear());
    window->nextButton_ = nextRect->GetGameObject()->AddComponent<Engine::Button>();

    window->okButton_ =
        WindowTemplate::CreateButton(panel, "OkButton", "button_ok", {420.0f, 130.0f}, {0.0f, -820.0f});
    return root;
}

}  // namespace Ornavel::UI::Window
