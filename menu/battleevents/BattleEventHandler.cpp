/*
 * Takes the player through joining the battle event in one routine: an offer window, the join
 * request, the store's update and a confirmation window. The join button's listener does no work
 * itself; it sets a flag that the routine polls once a frame, so the sequence stays in one place.
 * The offer window stays open behind the loading window and is hidden after the reply, on success
 * as on refusal. The team from the reply goes into the data store before the confirmation reads
 * the event from there.
 */
#include "menu/battleevents/BattleEventHandler.h"

#include <memory>
#include <utility>

#include "base/Log.h"
#include "data/events/BattleEvent.h"
#include "data/DataManager.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Waits.h"
#include "menu/shell/ServerErrorStep.h"
#include "network/NetworkController.h"
#include "network/response/BattleEvent.h"
#include "ui/dialogs/LoadingWindow.h"
#include "ui/windowing/WindowManager.h"
#include "windows/events/BattleEventRegisteredWindow.h"
#include "windows/events/BattleEventRegistrationWindow.h"

namespace Ornavel::Menu::BattleEvents {

namespace {
constexpr const char* kTag = "BattleEventHandler";
}

void BattleEventHandler::RegisterProcess(std::function<void()> success) {
    StartRoutine(RegisterProcessCoroutine(std::move(success)));
}

// The continuation is taken by value so that it lives in the routine's own frame across the waits.
Engine::Routine BattleEventHandler::RegisterProcessCoroutine(std::function<void()> success) {
    using UI::Window::BattleEventRegisteredWindow;
    using UI::Window::BattleEventRegistrationWindow;
    using UI::Window::LoadingWindow;
    DataManager& store = *DataManager::Instance();
    UI::Window::WindowManager* manager = UI::Window::WindowManager::Existing();
    if (!store.BattleEvent() || manager == nullptr) {
        Base::Log::Warning(kTag, "No battle event to register for");
        co_return;
    }
    const Engine::Ref<BattleEventRegistrationWindow> window(
        manager->LoadWindow<BattleEventRegistrationWindow>());
    if (!window) {
        co_return;
    }
    // Shared with the window's listener, which outlives this routine when it is stopped.
    const auto joined = std::make_shared<bool>(false);
    window->SubscribeCloseButtonClicked([window] {
        if (window) {
            window->Hide(true);
        }
    });
    window->onJoinButtonClicked.Subscribe([joined] { *joined = true; });
    window->Show(*store.BattleEvent(), true);
    // The first join leaves the loop, so a second press before the reply sends nothing more.
    while (!*joined) {
        // The close button just hides the window; this check turns that into the end of the
        // dialogue, with no request sent and no continuation run.
        if (!window || !window->IsActive()) {
            co_return;
        }
        co_await Engine::NextFrame();
    }

    const Engine::Ref<LoadingWindow> loading(manager->LoadWindow<LoadingWindow>());
    if (loading) {
        loading->Show(true);
    }
    const Network::RequestPtr request =
        Network::NetworkController::Instance()->RegisterBattleEvent(store.BattleEvent()->Id);
    co_await request;
    if (loading) {
        loading->Hide(true);
    }
    // A reply without a readable body is handled like an error, so the code after the check can
    // rely on reply being set.
    const auto reply =
        request->IsError() ? nullptr : request->GetResponse<Network::Response::BattleEventRegistrationBody>();
    if (!reply) {
        Engine::Routine error = ShowServerError(request->ResponseCode(), request->ResponseMessage());
        co_await std::move(error);
        if (window) {
            window->Hide(true);
        }
        co_return;
    }
    if (window) {
        window->Hide(true);
    }
    store.RegisterBattleEvent(reply->data.team);
    // Both are dereferenced for the confirmation. If one of them or the window is missing, the
    // confirmation is skipped and the continuation still runs, because the join is already stored.
    if (store.BattleEvent() && store.BattleEventType()) {
        const Engine::Ref<BattleEventRegisteredWindow> registered(
            manager->LoadWindow<BattleEventRegisteredWindow>());
        if (registered) {
            registered->SubscribeCloseButtonClicked([registered] {
                if (registered) {
                    registered->Hide(true);
                }
            });
            registered->Show(*store.BattleEvent(), *store.BattleEventType(), true);
            while (registered && registered->IsActive()) {
                co_await Engine::NextFrame();
            }
        }
    }
    // Calling an empty std::function would throw.
    if (success) {
        success();
    }
}

}  // namespace Ornavel::Menu::BattleEvents
