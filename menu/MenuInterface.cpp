/*
 * Switches the menu's pages one at a time and answers the Escape key. ShowNextPage and
 * ShowBackPage keep the path of opened pages in turnPages_ and hand the visible change to
 * SwitchPageCoroutine; while switchPageCoroutine_ holds a handle, both refuse. stackPages_ is
 * separate: it lists the pages whose back buttons are wired to ShowBackPage, whether or not they
 * are open. Those subscriptions are made on enable and dropped on disable.
 */
#include "menu/MenuInterface.h"

#include "base/Log.h"
#include "core/behaviours/InputHandler.h"
#include "core/localization/Localization.h"
#include "engine/Application.h"
#include "engine/KeyCode.h"
#include "engine/Waits.h"
#include "menu/battleevents/BattleEventCreationMatchPage.h"
#include "menu/battleevents/BattleEventPage.h"
#include "ui/IPageBackBehavior.h"
#include "ui/MessageWindow.h"
#include "ui/PagePreloaderWindow.h"
#include "ui/WindowManager.h"

namespace Ornavel::Menu {

namespace {
constexpr const char* kTag = "MenuInterface";
}

// A page added while this object is inactive is only stored, and OnEnable subscribes to it later.
// Subscribing here in that case too would register the same handler twice.
void MenuInterface::AddStackPage(UI::Page* page) {
    stackPages_.emplace_back(page);
    if (IsActiveAndEnabled()) {
        if (auto* back = dynamic_cast<UI::IPageBackBehavior*>(page)) {
            back->onBackButtonClicked.Subscribe(this, &MenuInterface::ShowBackPage);
        }
    }
}

// While this object is active, battleEventPage must not be null, because its event is used
// directly; when inactive, the subscription is left to OnEnable.
void MenuInterface::SetBattleEventPages(
    BattleEvents::BattleEventPage* battleEventPage,
    BattleEvents::BattleEventCreationMatchPage* battleEventCreationMatchPage) {
    battleEventPage_ = battleEventPage;
    battleEventCreationMatchPage_ = battleEventCreationMatchPage;
    AddStackPage(battleEventPage);
    AddStackPage(battleEventCreationMatchPage);
    if (IsActiveAndEnabled()) {
        battleEventPage->onAttackButtonClicked.Subscribe(this,
                                                         &MenuInterface::ShowBattleEventCreationMatchPage);
    }
}

void MenuInterface::ShowBattleEventPage() {
    ShowNextPage(battleEventPage_.Get());
}

void MenuInterface::ShowBattleEventCreationMatchPage() {
    ShowNextPage(battleEventCreationMatchPage_.Get());
}

void MenuInterface::OnEnable() {
    if (BattleEvents::BattleEventPage* page = battleEventPage_.Get()) {
        page->onAttackButtonClicked.Subscribe(this, &MenuInterface::ShowBattleEventCreationMatchPage);
    }
    for (const Engine::Ref<UI::Page>& ref : stackPages_) {
        if (auto* back = dynamic_cast<UI::IPageBackBehavior*>(ref.Get())) {
            back->onBackButtonClicked.Subscribe(this, &MenuInterface::ShowBackPage);
        }
    }
}

// Must mirror OnEnable: a subscription added there and not removed here would pile up with each
// disable and enable.
void MenuInterface::OnDisable() {
    if (BattleEvents::BattleEventPage* page = battleEventPage_.Get()) {
        page->onAttackButtonClicked.Unsubscribe(this, &MenuInterface::ShowBattleEventCreationMatchPage);
    }
    for (const Engine::Ref<UI::Page>& ref : stackPages_) {
        if (auto* back = dynamic_cast<UI::IPageBackBehavior*>(ref.Get())) {
            back->onBackButtonClicked.Unsubscribe(this, &MenuInterface::ShowBackPage);
        }
    }
}

void MenuInterface::ShowNextPage(UI::Page* page) {
    if (switchPageCoroutine_) {
        Base::Log::Warning(kTag, "you can not switch the page until the previous one is over");
        return;
    }
    // Pushed only after the check above, so a refused request leaves no entry for a page that was
    // never shown.
    turnPages_.emplace_back(page);
    const Engine::RoutineHandle handle = StartRoutine(SwitchPageCoroutine(Engine::Ref<UI::Page>(page)));
    // The first switch of the scene ends inside StartRoutine and has cleared nothing yet to keep.
    if (!handle.IsDone()) {
        // A routine that has already finished did its own reset before this point. Storing its
        // handle now would leave the shell marked as switching and refuse each later request.
        switchPageCoroutine_ = handle;
    }
}

void MenuInterface::ShowBackPage() {
    if (switchPageCoroutine_) {
        Base::Log::Warning(kTag, "You can not switch the page until the previous one is over");
        return;
    }
    if (turnPages_.size() < 2) {
        Base::Log::Warning(kTag, "No page to go back to");
        return;
    }
    // The last entry is the page on screen, so the target is the one before it: with three
    // entries, index 1. The last entry is dropped once the switch has started.
    const Engine::Ref<UI::Page> back = turnPages_[turnPages_.size() - 2];
    const Engine::RoutineHandle handle = StartRoutine(SwitchPageCoroutine(back));
    if (!handle.IsDone()) {
        switchPageCoroutine_ = handle;
    }
    turnPages_.pop_back();
}

Engine::Routine MenuInterface::SwitchPageCoroutine(Engine::Ref<UI::Page> nextPage) {
    // With no current page there is nothing to cover or hide, so the first page is shown at once,
    // without the preloader.
    if (!currPage_) {
        currPage_ = nextPage;
        if (UI::Page* page = nextPage.Get()) {
            page->Show();
        }
        switchPageCoroutine_.reset();
        co_return;
    }
    Engine::Ref<UI::Window::PagePreloaderWindow> preloader(
        UI::Window::WindowManager::Instance()->LoadWindow<UI::Window::PagePreloaderWindow>());
    if (preloader) {
        preloader->Show(true);
        // The reference is tested again on each check, so the wait also ends if the preloader goes
        // away during its animation.
        co_await Engine::WaitWhile([preloader] { return preloader && preloader->IsAnimation(); });
    }
    // The pages are exchanged between the two waits, while the preloader covers the screen. If no
    // preloader could be loaded, both waits are skipped and the exchange happens directly.
    if (UI::Page* page = currPage_.Get()) {
        page->OnUnFocus();
        page->Hide();
    }
    currPage_ = nextPage;
    if (UI::Page* page = currPage_.Get()) {
        page->Show();
    }
    if (preloader) {
        preloader->Hide(true);
        co_await Engine::WaitWhile([preloader] { return preloader && preloader->IsAnimation(); });
    }
    if (UI::Page* page = currPage_.Get()) {
        page->OnFocus();
    }
    // Cleared last, so a switch requested from inside OnFocus is still refused.
    switchPageCoroutine_.reset();
}

// Escape is offered in a fixed order: open windows first, then a current page with the back
// behaviour, and the quit question only when the current page has none. With no page yet, the key
// does nothing.
void MenuInterface::Update() {
    if (!Core::InputHandler::GetKeyUp(Engine::KeyCode::Escape)) {
        return;
    }
    // With a window open the window manager answers the key.
    UI::Window::WindowManager* windows = UI::Window::WindowManager::Existing();
    if (windows != nullptr && windows->TurnCount() != 0) {
        return;
    }
    if (auto* back = dynamic_cast<UI::IPageBackBehavior*>(currPage_.Get())) {
        back->Back();
        return;
    }
    if (currPage_) {
        OpenQuitConfirmation();
    }
}

void MenuInterface::OpenQuitConfirmation() {
    Engine::Ref<UI::Window::MessageWindow> window(
        UI::Window::WindowManager::Instance()->LoadWindow<UI::Window::MessageWindow>());
    if (!window) {
        return;
    }
    window->onOkButtonClicked.Subscribe([] { Engine::Application::Quit(); });
    // The handler holds its own copy of the reference and tests it on the click, since the window
    // may be gone by then.
    window->onCloseButtonClicked.Subscribe([window] {
        if (window) {
            window->Hide(true);
        }
    });
    const Core::Localization* texts = Core::Localization::Instance();
    window->Show(texts->Get("window_confirm_title"), texts->Get("window_confirm_quit"), true);
}

}  // namespace Ornavel::Menu
