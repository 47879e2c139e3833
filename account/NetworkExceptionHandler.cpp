#include "account/NetworkExceptionHandler.h"

#include <algorithm>
#include <utility>

#include "core/boot/AppConfig.h"
#include "core/localization/Localization.h"
#include "ui/scenes/SceneController.h"
#include "data/DataManager.h"
#include "engine/loop/Application.h"
#include "engine/loop/Time.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Waits.h"
#include "account/AuthorizationHandler.h"
#include "network/E_ExceptionType.h"
#include "network/Operations.h"
#include "ui/dialogs/MessageWindow.h"
#include "ui/windowing/WindowManager.h"

namespace Ornavel::Network {
namespace {

using UI::Window::MessageWindow;
using UI::Window::WindowManager;

// One frame after the failure, every open window (the caller's loading and error windows too)
// gives way to the message window of the code, shown without animation.
MessageWindow* LoadBlockingWindow() {
    WindowManager* manager = WindowManager::Instance();
    manager->DestroyAllWindows();
    return manager->LoadWindow<MessageWindow>();
}

void ShowCode(MessageWindow* window, int code, const std::string& text) {
    const Core::Localization* texts = Core::Localization::Instance();
    window->Show(texts->Get("window_error_code_title", code), text, false);
}

void ShowCode(MessageWindow* window, int code) {
    ShowCode(window, code, Core::Localization::Instance()->Get("error_" + std::to_string(code)));
}

void ReloadStart() {
    Core::SceneController::Instance()->LoadScene(Core::E_SceneBuildIndex::Start, true, false);
}

}  // namespace

void NetworkExceptionHandler::OnEnable() {
    NetworkController::onExceptionReceived.Subscribe(
        this, &NetworkExceptionHandler::NetworkController_OnExceptionReceived);
}

void NetworkExceptionHandler::OnDisable() {
    NetworkController::onExceptionReceived.Unsubscribe(
        this, &NetworkExceptionHandler::NetworkController_OnExceptionReceived);
}

void NetworkExceptionHandler::NetworkController_OnExceptionReceived(RequestPtr request) {
    switch (static_cast<E_ExceptionType>(request->ResponseCode())) {
        case E_ExceptionType::REQUEST_TIMEOUT:
        case E_ExceptionType::ABSENCE_SESSION:
        case E_ExceptionType::INVALID_CODE:
            // Its accepted reply carries the new salt, which the pipeline takes over; the failure
            // of a salt request (the flows' own ones included) asks for none.
            if (request->Url() !=
                NetworkController::Instance()->ApiUrl() + std::string(Operations::GenerateSecondSalt.path)) {
                RenewSecondSalt();
            }
            break;
        case E_ExceptionType::SERVER_ERROR:
            // A report refused with 500 would be reported again, and so on for as long as the
            // server keeps failing; the report's own failure is not reported.
            if (request->Url() !=
                NetworkController::Instance()->ApiUrl() + std::string(Operations::SetReport.path)) {
                // The address holds no query (so neither the user key nor the signature).
                NetworkController::Instance()->SetReport(500,
                                                         request->Url() + " " + request->ResponseMessage());
            }
            break;
        case E_ExceptionType::ABSENCE_KEY:
            StartRoutine(ShowIncorrectUserKey());
            break;
        case E_ExceptionType::API_DISABLED:
            StartRoutine(ShowApiDisabled());
            break;
        case E_ExceptionType::USER_IS_CHEAT:
            StartRoutine(ShowUserCheat());
            break;
        case E_ExceptionType::APP_VERSION_OLD:
            StartRoutine(ShowOldAppVersion(request->ResponseMessage()));
            break;
        case E_ExceptionType::APP_BANDLES_OLD:
            StartRoutine(ShowAppBandlesOld());
            break;
        default:
            break;
    }
}

void NetworkExceptionHandler::RenewSecondSalt() {
    // Without a key there is no salt to renew (the account is still being made): the request
    // could only fail with 202, and that would throw the player into the re-login window in the
    // middle of the first start.
    if (NetworkController::Instance()->UserKey().Empty()) {
        return;
    }
    if (renewing_ || Engine::Time::UnscaledTime() < nextRenewalTime_) {
        return;
    }
    StartRoutine(Renewing());
}

Engine::Routine NetworkExceptionHandler::Renewing() {
    renewing_ = true;
    struct Flight {
        bool& flag;
        ~Flight() { flag = false; }
    } flight{renewing_};
    const RequestPtr request = NetworkController::Instance()->GenerateSecondSalt();
    while (!request->IsDone()) {
        co_await Engine::NextFrame();
    }
    if (request->IsError()) {
        nextRenewalTime_ = Engine::Time::UnscaledTime() + renewalBackOff_;
        renewalBackOff_ = std::min(renewalBackOff_ * 2.0, kLongestRenewalBackOffSeconds);
    } else {
        nextRenewalTime_ = 0.0;
        renewalBackOff_ = kFirstRenewalBackOffSeconds;
    }
}

Engine::Routine NetworkExceptionHandler::ShowIncorrectUserKey() {
    co_await Engine::NextFrame();
    const Engine::Ref<MessageWindow> window = LoadBlockingWindow();
    if (!window) {
        co_return;
    }
    window->onOkButtonClicked.Subscribe([window] {
        if (window) {
            window->Hide(false);
        }
        DataManager::Instance()->Logout();
        AuthorizationHandler::Instance()->StartCreateUserBySocialOrLoadUserBySocialOrGuest(
            [](const Base::Secret& key) {
                NetworkController::Instance()->SetUserKey(key.Reveal());
                DataManager::Instance()->LoginUser(key);
                ReloadStart();
            });
    });
    window->SubscribeCloseButtonClicked([] { Engine::Application::Quit(); });
    ShowCode(window.Get(), static_cast<int>(E_ExceptionType::ABSENCE_KEY));
}

Engine::Routine NetworkExceptionHandler::ShowApiDisabled() {
    co_await Engine::NextFrame();
    if (MessageWindow* window = LoadBlockingWindow()) {
        window->onOkButtonClicked.Subscribe([] { Engine::Application::Quit(); });
        ShowCode(window, static_cast<int>(E_ExceptionType::API_DISABLED));
    }
}

Engine::Routine NetworkExceptionHandler::ShowUserCheat() {
    co_await Engine::NextFrame();
    if (MessageWindow* window = LoadBlockingWindow()) {
        window->onOkButtonClicked.Subscribe([] { Engine::Application::Quit(); });
        ShowCode(window, static_cast<int>(E_ExceptionType::USER_IS_CHEAT));
    }
}

Engine::Routine NetworkExceptionHandler::ShowOldAppVersion(std::string message) {
    co_await Engine::NextFrame();
    if (MessageWindow* window = LoadBlockingWindow()) {
        // The window stays: the player may come back from the store page without updating.
        window->onOkButtonClicked.Subscribe(
            [] { Engine::Application::OpenURL(Core::AppConfig::STORE_APP_URL()); });
        ShowCode(window, static_cast<int>(E_ExceptionType::APP_VERSION_OLD),
                 Core::Localization::Instance()->Get("error_app_version", message));
    }
}

Engine::Routine NetworkExceptionHandler::ShowAppBandlesOld() {
    co_await Engine::NextFrame();
    const Engine::Ref<MessageWindow> window = LoadBlockingWindow();
    if (!window) {
        co_return;
    }
    window->onOkButtonClicked.Subscribe([window] {
        if (window) {
            window->Hide(false);
        }
        ReloadStart();
    });
    ShowCode(window.Get(), static_cast<int>(E_ExceptionType::APP_BANDLES_OLD));
}

}  // namespace Ornavel::Network
