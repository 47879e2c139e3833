/*
 * Runs the account flows as nested coroutines: find the platform player, get a user key, create or
 * load an account under it, then renew the salt and send the e-mail. Requests that must succeed go
 * through one retry loop, which hands its result back through an Outcome in the caller's frame,
 * and particular reply codes steer a flow to its fallback instead of another try. The key lives on
 * the shared network controller, so it has to be set there before the account calls that depend on
 * it. Each step is awaited before the next begins, which also keeps the pointers and references to
 * the caller's locals valid.
 */
#include "account/AuthorizationHandler.h"

#include <memory>
#include <optional>
#include <utility>

#include "core/boot/AppConfig.h"
#include "core/localization/Localization.h"
#include "ui/scenes/SceneController.h"
#include "data/DataManager.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Time.h"
#include "engine/loop/Waits.h"
#include "network/E_ExceptionType.h"
#include "network/response/UserKeyBody.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/LoadingWindow.h"
#include "ui/dialogs/MessageWindow.h"
#include "ui/windowing/WindowManager.h"

namespace Ornavel::Network {
namespace {

using UI::Window::ErrorWindow;
using UI::Window::LoadingWindow;
using UI::Window::MessageWindow;
using UI::Window::WindowManager;

NetworkController& Controller() {
    return *NetworkController::Instance();
}

// The result is empty when the window cannot be loaded. Users of it test for that, so a flow then
// simply runs without the window.
Engine::Ref<LoadingWindow> ShowLoading() {
    Engine::Ref<LoadingWindow> window = WindowManager::Instance()->LoadWindow<LoadingWindow>();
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

// Removes the sign-in listener however the routine ends, also when it is stopped mid-wait.
struct SignInListener {
    Engine::EventToken token;
    ~SignInListener() { SocialHandler::onAuthenticated.Unsubscribe(token); }
};

// Gives an empty secret when the reply has no readable body; Block relies on that to tell a reply
// without a key from a usable one.
Base::Secret KeyOf(const RequestPtr& request) {
    const auto body = request->GetResponse<Response::UserKeyBody>();
    return body ? Base::Secret(body->data.ukey) : Base::Secret();
}

}  // namespace

// Each pass calls send anew, so a retry is a fresh request and not the finished one polled again.
// The Outcome is written through the pointer and must stay alive until the routine ends; the flows
// keep it as a local and await the step.
Engine::Routine AuthorizationHandler::Block(std::function<RequestPtr()> send, int stopCode,
                                            bool errorEachFailure, ErrorAction error, Outcome* outcome,
                                            bool needsKey) {
    Engine::Routine step;
    for (;;) {
        RequestPtr request = send();
        while (!request->IsDone()) {
            co_await Engine::NextFrame();
        }
        // Stored before the reply is judged, so a stopped caller can still read the code and
        // message, as SwitchAccount does.
        outcome->request = request;
        const bool keyless = !request->IsError() && needsKey && KeyOf(request).Empty();
        if (!request->IsError() && !keyless) {
            co_return;
        }
        // An accepted reply has no failure of its own to show, so one without a key is given a
        // code and text here. That code is not 605, the stop code used by the loads that need a
        // key, so it leads to another try.
        const int code = keyless ? static_cast<int>(E_ExceptionType::DATA_INCORRECT) : request->ResponseCode();
        const std::string message = keyless ? std::string("no user key in the reply") : request->ResponseMessage();
        // Without the first test, a failure with code 0 would match "no stop code" and end the
        // step as stopped. With a stop code of 604, a reply of 604 leaves here, while a 500 goes
        // on to the error window and is sent again.
        if (stopCode != 0 && code == stopCode) {
            outcome->stopped = true;
            if (error) {
                error(code, message);
            }
            co_return;
        }
        if (errorEachFailure && error) {
            error(code, message);
        }
        step = ShowError(code, message, Core::AppConfig::TIMEOUT_REPEAT_REQUEST);
        co_await std::move(step);
    }
}

Engine::Routine AuthorizationHandler::ShowError(int code, std::string message, float timeout) {
    const Engine::Ref<ErrorWindow> window = WindowManager::Instance()->LoadWindow<ErrorWindow>();
    if (!window) {
        // Without the window the pause it enforces still holds, so a refusal is never resent
        // at frame rate.
        co_await Engine::WaitSecondsRealtime(timeout);
        co_return;
    }
    // The request goes again only once the player pressed this window's button (locked for the
    // time-out). A window removed by someone else, as the error policy does before its blocking
    // message, is no answer: the flow then waits for as long as it lives.
    auto pressed = std::make_shared<bool>(false);
    // The flag is shared because this handler can outlive the routine; a reference to a local
    // would then dangle.
    window->SubscribeCloseButtonClicked([window, pressed] {
        *pressed = true;
        if (window) {
            window->Hide(false);
        }
    });
    window->Show(code, message, timeout, false);
    // Both conditions must be met to leave: the button was pressed, and the window is gone or
    // inactive. The next request therefore does not start while the window is still up.
    while (!*pressed || (window && window->IsActive())) {
        co_await Engine::NextFrame();
    }
}

// Block is told to repeat a reply without a key, so the caller's secret is not empty once this
// routine has ended.
Engine::Routine AuthorizationHandler::ReceivingUserKey(Base::Secret* key) {
    Engine::Routine step;
    Outcome outcome;
    step = Block([] { return Controller().GenerateUkey(); }, 0, true, {}, &outcome, true);
    co_await std::move(step);
    *key = KeyOf(outcome.request);
}

// Creates the guest under the key the controller holds, so SetUserKey has to come first. With stop
// code 0 nothing cuts the retries short, and the routine ends only after the server accepted.
Engine::Routine AuthorizationHandler::ReceivingCreateUserGuest() {
    Engine::Routine step;
    Outcome outcome;
    step = Block([] { return Controller().CreateUser(); }, 0, true, {}, &outcome);
    co_await std::move(step);
}

Engine::Routine AuthorizationHandler::ReceivingSecondSalt() {
    Engine::Routine step;
    Outcome outcome;
    step = Block([] { return Controller().GenerateSecondSalt(); }, 0, true, {}, &outcome);
    co_await std::move(step);
}

// Sent once, and the reply is not examined: a refused e-mail neither holds up the flow nor opens a
// window.
Engine::Routine AuthorizationHandler::SendingUserEmail(std::string email) {
    const RequestPtr request = Controller().SetUserEmail(email);
    while (!request->IsDone()) {
        co_await Engine::NextFrame();
    }
}

Engine::Routine AuthorizationHandler::AuthorizationSocial(
    std::function<void(const SocialHandler::User&)> success, ErrorAction error) {
    return SignIn(std::move(success), std::move(error));
}

// The event only ends the wait; whether the sign-in worked is read from the state of SocialHandler
// afterwards.
Engine::Routine AuthorizationHandler::SignIn(std::function<void(const SocialHandler::User&)> success,
                                             ErrorAction error) {
    auto answered = std::make_shared<bool>(false);
    // Subscribed before Authenticate is called, so an answer raised inside that call is not
    // missed.
    const SignInListener listener{
        SocialHandler::onAuthenticated.Subscribe([answered](bool) { *answered = true; })};
    SocialHandler::Instance()->Authenticate();
    float remaining = AUTHORIZATION_SOCIAL_TIMEOUT;
    while (!*answered && remaining > 0.0f) {
        // Unscaled time keeps the limit running while the game's time is paused. At 60 frames a
        // second the 180 seconds take about 10,800 passes.
        remaining -= Engine::Time::UnscaledDeltaTime();
        co_await Engine::NextFrame();
    }
    // Read now: an answer that comes after the limit does not change this call's outcome.
    const SocialHandler* social = SocialHandler::Instance();
    if (social->IsAuthenticated() && social->AuthUser()) {
        if (success) {
            success(*social->AuthUser());
        }
    } else if (error) {
        error(100, "Authorisation error");
    }
}

// A new key is requested on every run, even when the platform player already has an account. In
// that case the loaded account's key replaces it, and success receives the replacement.
Engine::Routine AuthorizationHandler::CreateOrLoad(KeyAction success, bool withLoadingWindow) {
    Engine::Routine step;
    const Engine::Ref<LoadingWindow> loading = withLoadingWindow ? ShowLoading() : nullptr;
    std::optional<SocialHandler::User> user;
    Base::Secret key;
    E_SocialType type = E_SocialType::None;
    std::string token;
    Outcome created;
    Outcome loaded;
    bool guest = true;
    if (const SocialHandler* social = SocialHandler::Instance();
        social->IsAuthenticated() && social->AuthUser()) {
        user = *social->AuthUser();
    } else {
        // A failed sign-in just leaves user empty, which leads to the guest branch further down.
        step = SignIn([&user](const SocialHandler::User& signedIn) { user = signedIn; }, {});
        co_await std::move(step);
    }

    step = ReceivingUserKey(&key);
    co_await std::move(step);
    // The account calls below do not take the key as an argument; they depend on it being set
    // here.
    Controller().SetUserKey(key.Reveal());

    if (user) {
        guest = false;
        type = user->SocialType;
        token = user->Token.Reveal();
        // Two codes chain the fallbacks. No 630: the new key now belongs to an account bound to
        // the player. 630 and then an accepted load: the existing account's key takes over. 630
        // and then 605: the first key stays and becomes a guest's.
        step = Block([type, token] { return Controller().CreateUserBySocial(type, token); }, 630, false, {},
                     &created);
        co_await std::move(step);
        if (created.stopped) {
            step = Block([type, token] { return Controller().GetUserBySocial(type, token); }, 605, false, {},
                         &loaded, true);
            co_await std::move(step);
            if (loaded.stopped) {
                // The server holds an account for the platform player and then denies it. The key
                // just issued has no account yet: make it a guest's rather than go on with a key
                // that every later request would have refused.
                guest = true;
                step = ReceivingCreateUserGuest();
                co_await std::move(step);
            } else {
                key = KeyOf(loaded.request);
                Controller().SetUserKey(key.Reveal());
            }
        }
    } else {
        step = ReceivingCreateUserGuest();
        co_await std::move(step);
    }

    // The guest flag turns false only inside the branch that tested user, so user can be
    // dereferenced below without another test.
    if (!guest) {
        step = ReceivingSecondSalt();
        co_await std::move(step);
        if (!user->Email.empty()) {
            step = SendingUserEmail(user->Email);
            co_await std::move(step);
        }
    }

    if (loading) {
        loading->Hide(true);
    }
    if (success) {
        success(key);
    }
}

Engine::Routine AuthorizationHandler::SilentCreateUserBySocialOrLoadUserBySocialOrGuest(
    KeyAction success, ErrorAction /*error*/) {
    return CreateOrLoad(std::move(success), false);
}

void AuthorizationHandler::StartSilentCreateUserBySocialOrLoadUserBySocialOrGuest() {
    StartRoutine(CreateOrLoad({}, false));
}

Engine::Routine AuthorizationHandler::CreateUserBySocialOrLoadUserBySocialOrGuest(KeyAction success,
                                                                                  ErrorAction /*error*/) {
    return CreateOrLoad(std::move(success), true);
}

void AuthorizationHandler::StartCreateUserBySocialOrLoadUserBySocialOrGuest(KeyAction success,
                                                                            ErrorAction /*error*/) {
    StartRoutine(CreateOrLoad(std::move(success), true));
}

Engine::Routine AuthorizationHandler::SilentCreateUserGuest(KeyAction success, ErrorAction /*error*/) {
    return Guest(std::move(success));
}

// The same order as in CreateOrLoad, key first and account second, but with no sign-in, salt or
// e-mail.
Engine::Routine AuthorizationHandler::Guest(KeyAction success) {
    Engine::Routine step;
    Base::Secret key;
    step = ReceivingUserKey(&key);
    co_await std::move(step);
    Controller().SetUserKey(key.Reveal());
    step = ReceivingCreateUserGuest();
    co_await std::move(step);
    if (success) {
        success(key);
    }
}

void AuthorizationHandler::StartSilentCreateUserGuest() {
    StartRoutine(Guest({}));
}

Engine::Routine AuthorizationHandler::AddSocialToUserOrRelogin(std::function<void()> success,
                                                               ErrorAction /*error*/) {
    return LinkOrSwitch(std::move(success));
}

// Ends early, without success or a scene reload, in three cases: there is no platform player, the
// player declines the switch, or the other account is denied with 605.
Engine::Routine AuthorizationHandler::LinkOrSwitch(std::function<void()> success) {
    Engine::Routine step;
    Engine::Ref<LoadingWindow> loading = ShowLoading();
    std::optional<SocialHandler::User> user;
    int errorCode = 0;
    std::string errorMessage;
    E_SocialType type = E_SocialType::None;
    std::string token;
    Outcome added;
    bool switched = false;
    if (const SocialHandler* social = SocialHandler::Instance();
        social->IsAuthenticated() && social->AuthUser()) {
        user = *social->AuthUser();
    } else {
        // The failure is kept here, unlike in CreateOrLoad: this flow has no guest to fall back
        // on, so the code and message are shown to the player.
        step = SignIn([&user](const SocialHandler::User& signedIn) { user = signedIn; },
                      [&errorCode, &errorMessage](int code, const std::string& message) {
                          errorCode = code;
                          errorMessage = message;
                      });
        co_await std::move(step);
    }
    HideLoading(loading);
    if (!user) {
        step = ShowError(errorCode, errorMessage, 0.0f);
        co_await std::move(step);
        co_return;
    }

    type = user->SocialType;
    token = user->Token.Reveal();
    loading = ShowLoading();
    // A 604 leads to the switch. An accepted reply keeps the current account and key and only adds
    // the link.
    step = Block([type, token] { return Controller().AddSocialToUser(type, token); }, 604, false, {}, &added);
    co_await std::move(step);
    HideLoading(loading);
    if (added.stopped) {
        step = SwitchAccount(type, token, &switched);
        co_await std::move(step);
        if (!switched) {
            co_return;
        }
    }

    step = ReceivingSecondSalt();
    co_await std::move(step);
    if (!user->Email.empty()) {
        step = SendingUserEmail(user->Email);
        co_await std::move(step);
    }
    Core::SceneController::Instance()->LoadScene(Core::E_SceneBuildIndex::Start, true, false);
    if (success) {
        success();
    }
}

// The current account is not touched until a key for the other one has arrived. A declined
// confirmation or a 605 returns with the caller's flag still false.
Engine::Routine AuthorizationHandler::SwitchAccount(E_SocialType type, std::string token, bool* switched) {
    Engine::Routine step;
    // Held by the window's handler too, which may run after this routine is gone.
    auto chosen = std::make_shared<bool>(false);
    const Engine::Ref<MessageWindow> confirm = WindowManager::Instance()->LoadWindow<MessageWindow>();
    Engine::Ref<LoadingWindow> loading;
    Outcome loaded;
    Base::Secret key;
    if (confirm) {
        confirm->onOkButtonClicked.Subscribe([confirm, chosen] {
            if (confirm) {
                confirm->Hide(true);
            }
            *chosen = true;
        });
        confirm->SubscribeCloseButtonClicked([confirm] {
            if (confirm) {
                confirm->Hide(true);
            }
        });
        const Core::Localization* texts = Core::Localization::Instance();
        confirm->Show(texts->Get("window_confirm_title"), texts->Get("window_confirm_login"), true);
    }
    // Without a window the loop is skipped and the choice stays false, so a missing confirmation
    // counts as a refusal.
    while (confirm && confirm->IsActive()) {
        co_await Engine::NextFrame();
    }
    if (!*chosen) {
        co_return;
    }

    loading = ShowLoading();
    step =
        Block([type, token] { return Controller().GetUserBySocial(type, token); }, 605, false, {}, &loaded,
              true);
    co_await std::move(step);
    HideLoading(loading);
    if (loaded.stopped) {
        step = ShowError(loaded.request->ResponseCode(), loaded.request->ResponseMessage(), 0.0f);
        co_await std::move(step);
        co_return;
    }
    key = KeyOf(loaded.request);
    // The old login is closed before the new key is stored, and the controller gets the same key,
    // so the stored login and later requests agree.
    DataManager::Instance()->Logout();
    DataManager::Instance()->LoginUser(key);
    Controller().SetUserKey(key.Reveal());
    *switched = true;
}

void AuthorizationHandler::StartAddSocialToUserOrRelogin(std::function<void()> success,
                                                         ErrorAction /*error*/) {
    StartRoutine(LinkOrSwitch(std::move(success)));
}

}  // namespace Ornavel::Network
