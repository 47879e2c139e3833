/*
 * Drives the start screen from launch to the first game scene as one long routine. `Boot` awaits
 * its steps in a fixed order: settings and version checks, account, nickname and invite code,
 * catalogues, player data, purchases, content bundles, and at last the scene change. The steps
 * pass their results on through `DataManager` rather than return values, so moving one may leave a
 * later one without its data. Requests come in two kinds: `Retrying` holds the boot until it gets
 * an acceptable answer, and `OneAttempt` lets it go on after a failure. A disabled API or an
 * outdated app ends the boot early behind a window.
 */
#include "start/StartController.h"

#include <memory>
#include <utility>

#include "base/Format.h"
#include "core/boot/AppConfig.h"
#include "core/boot/AppSettings.h"
#include "core/boot/DeviceIdentifier.h"
#include "core/boot/ServerConfig.h"
#include "core/bundles/BundleManager.h"
#include "core/localization/Localization.h"
#include "core/localization/LocalizationResources.h"
#include "core/scenes/E_SceneBuildIndex.h"
#include "ui/scenes/SceneController.h"
#include "core/time/TimeManager.h"
#include "data/DataExtensions.h"
#include "data/DataManager.h"
#include "engine/loop/Application.h"
#include "engine/loop/Screen.h"
#include "engine/loop/Waits.h"
#include "account/AuthorizationHandler.h"
#include "account/SocialHandler.h"
#include "network/response/SettingsInfoBody.h"
#include "network/response/UserInfo.h"
#include "start/InputNicknameView.h"
#include "start/PreloaderView.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/LoadingWindow.h"
#include "ui/dialogs/MessageWindow.h"
#include "ui/windowing/WindowManager.h"
#include "windows/account/AccountWindows.h"

namespace Ornavel::Start {
namespace {

using Network::RequestPtr;
using UI::Window::ErrorWindow;
using UI::Window::LoadingWindow;
using UI::Window::MessageWindow;
using UI::Window::PrivacyPolicyWindow;
using UI::Window::WindowManager;

// In seconds, waited before the policy window opens.
constexpr float kPrivacyPolicyDelay = 1.5f;

Network::NetworkController& Controller() {
    return *Network::NetworkController::Instance();
}

DataManager& Data() {
    return *DataManager::Instance();
}

// Also false while no user info has been received, so callers that get true may dereference it.
bool IsLinked(const DataManager& data) {
    return data.UserInfo() && data.UserInfo()->SocialType != Network::E_SocialType::None;
}

}  // namespace

// Any view may be null; the methods here check before use, and the boot then runs without that
// part of the screen.
void StartController::SetViews(Engine::Text* versionText, PreloaderView* preloaderView,
                               InputNicknameView* inputNicknameView) {
    versionText_ = versionText;
    preloaderView_ = preloaderView;
    inputNicknameView_ = inputNicknameView;
}

void StartController::Awake() {
    // The player may not touch the screen during long downloads, and the device would otherwise go
    // to sleep in the middle of them.
    Engine::Screen::SetSleepTimeout(Engine::SleepTimeout::NeverSleep);
}

void StartController::Start() {
    // Returns without waiting for the boot, which goes on over the following frames.
    StartRoutine(Boot());
}

// Called again whenever one of its values may have changed. Before the user info arrives, the id
// part is simply blank.
void StartController::UpdateVersionText() {
    if (!versionText_) {
        return;
    }
    const auto& userInfo = Data().UserInfo();
    versionText_->SetText(Base::Format("ver: {0} bundle: {1} id: {2}", Engine::Application::Version(),
                                       Data().BundleVersion(), userInfo ? userInfo->Alias : std::string()));
}

void StartController::SetQueryProgress(int index) {
    if (preloaderView_) {
        preloaderView_->SetQueryProgress(index);
    }
}

void StartController::RaiseStep(const std::string& step, bool ok, const std::string& error) {
    onTechnicalStepCompleted.Raise(step, ok, error);
}

// The returned action owns its copy of the step name, so it can be called long after the caller's
// string is gone. It captures no controller, which works because `RaiseStep` needs no object.
StartController::SuccessAction StartController::StepSuccess(std::string step) {
    return [step = std::move(step)] { RaiseStep(step, true, std::string()); };
}

StartController::ErrorAction StartController::StepError(std::string step) {
    return [step = std::move(step)](int code, const std::string& message) {
        // Code and message are joined into one text: 404 and "Not Found" become "404 Not Found".
        RaiseStep(step, false, std::to_string(code) + " " + message);
    };
}

// The `co_return` exits below leave `accountReady_` unset and never reach `FinishBoot`, so a
// stopped boot changes neither the stored bundle version nor the scene.
Engine::Routine StartController::Boot() {
    Engine::Routine step;
    DataManager& data = Data();

    UpdateVersionText();
    if (inputNicknameView_) {
        inputNicknameView_->Hide();
    }
    if (preloaderView_) {
        preloaderView_->SetQueryCount(QUERY_COUNT);
    }

    // The window is for a player with no key who has not accepted yet; a returning player goes
    // straight on.
    if (data.UserKey().Reveal().empty() && !Core::AppSettings::IsPrivacyPolicyAccepted()) {
        co_await Engine::WaitSeconds(kPrivacyPolicyDelay);
        step = ShowPrivacyPolicy();
        co_await std::move(step);
    }
    // Once the flag is set, later boots skip this block, so the acceptance event is not raised on
    // each start.
    if (!Core::AppSettings::IsPrivacyPolicyAccepted()) {
        Core::AppSettings::SetIsPrivacyPolicyAccepted(true);
        onPrivacyPolicyAccepted.Raise();
        RaiseStep("01_privacyPolicyAccepted", true, std::string());
    }

    SetQueryProgress(1);
    step =
        ReceivingSettingsInfo(StepSuccess("02_receivingSettingsInfo"), StepError("02_receivingSettingsInfo"));
    co_await std::move(step);
    UpdateVersionText();

    const std::shared_ptr<SettingsInfo> settings = data.SettingsInfo();
    // Missing settings are treated like a disabled API, and the window then shows an empty
    // message.
    if (!settings || !settings->IsApiEnabled) {
        RaiseStep("03_checkApiEnabled", false, "api disabled on server");
        const Engine::Ref<MessageWindow> window = WindowManager::Instance()->LoadWindow<MessageWindow>();
        if (window) {
            // The button quits the app; nothing here resumes the boot after the window.
            window->onOkButtonClicked.Subscribe([] { Engine::Application::Quit(); });
            window->Show(Core::Localization::Instance()->Get("window_system_msg_title"),
                         settings ? settings->SystemMessage : std::string(), true);
        }
        co_return;
    }
    RaiseStep("04_checkApiEnabled", true, std::string());

    // Checked before any account work, so an app that is too old creates no user and sends no user
    // data.
    if (!Core::AppConfig::CheckAppVersion(settings->AppVersion, Engine::Application::Version())) {
        RaiseStep("05_checkAppVersion", false, "need update app");
        const Engine::Ref<ErrorWindow> window = WindowManager::Instance()->LoadWindow<ErrorWindow>();
        if (window) {
            // The window stays open, so each press opens the store page again.
            window->SubscribeCloseButtonClicked(
                [] { Engine::Application::OpenURL(Core::AppConfig::STORE_APP_URL()); });
            window->Show(Core::Localization::Instance()->Get("window_error_title"),
                         Core::Localization::Instance()->Get("error_app_version", settings->AppVersion), 0.0f,
                         false);
        }
        co_return;
    }
    RaiseStep("05_checkAppVersion", true, std::string());

    // Marks a user created in this run; the registration events wait until the user info has
    // arrived.
    isUserRegistrated_ = false;
    if (data.UserKey().Reveal().empty()) {
        isUserRegistrated_ = true;
        // Shared, because the handler reports the key through a callback while this routine is
        // suspended; `LoginUser` reads it after the wait.
        auto newUkey = std::make_shared<Base::Secret>();
        auto keep = [newUkey](const Base::Secret& key) { *newUkey = key; };
        std::string stepName = "06_createdUserGuest";
        Network::AuthorizationHandler* handler = Network::AuthorizationHandler::Instance();
        // Both switches are needed for the silent social sign-in; otherwise a guest is created
        // directly.
        if (settings->AuthorizationSettings.Enable && settings->AuthorizationSettings.SilentEnable) {
            step = handler->SilentCreateUserBySocialOrLoadUserBySocialOrGuest(keep);
            co_await std::move(step);
            // The social path can also end in a guest, so the step is named after the result and
            // not after the path taken.
            if (Network::SocialHandler::Instance()->IsAuthenticated()) {
                stepName = "06_loginedSocialUser";
            }
        } else {
            step = handler->SilentCreateUserGuest(keep);
            co_await std::move(step);
        }
        RaiseStep(stepName, true, std::string());
        data.LoginUser(*newUkey);
    }
    UpdateVersionText();
    // Has to follow `LoginUser`, which supplies the key of a new player, and precede the user
    // requests below.
    Controller().SetUserKey(data.UserKey().Reveal());
    SetQueryProgress(2);

    // The three account requests run in this order and each one repeats until it is answered. The
    // user info comes last, after the app's own values have been sent, and the code below reads
    // what it stored.
    step = ReceivingSecondSalt({}, {});
    co_await std::move(step);
    SetQueryProgress(3);
    step = SendingUserInfo({}, {});
    co_await std::move(step);
    SetQueryProgress(4);
    step = ReceivingUserInfo({}, {});
    co_await std::move(step);

    if (isUserRegistrated_) {
        const std::string userId = std::to_string(data.UserId());
        onUserRegistrated.Raise(userId);
        // A new user can already be linked when the silent social sign-in worked, and then counts
        // as logged in too.
        if (IsLinked(data)) {
            onUserLogined.Raise(userId);
        }
    }

    Network::SocialHandler* social = Network::SocialHandler::Instance();
    // Only for a player the server knows as linked but who has no social session on this device
    // yet.
    if (IsLinked(data) && !social->IsAuthenticated()) {
        SetQueryProgress(5);
        step = Network::AuthorizationHandler::Instance()->AuthorizationSocial({}, {});
        co_await std::move(step);
        // Replaces the stored social id only when it is in the legacy form and the signed-in one
        // is not. Two ids of the same form are left alone, even if they differ.
        if (social->IsAuthenticated() && social->AuthUser() &&
            Network::SocialHandler::IsLegacyUserId(data.UserInfo()->SocialUserId) &&
            !Network::SocialHandler::IsLegacyUserId(social->AuthUser()->Id)) {
            step = SendingSocialUserId(social->AuthUser()->Id, {}, {});
            co_await std::move(step);
        }
    }

    if (data.NeedShowAtStartNicknameWindow()) {
        step = InputAndSendingUserNickname(data.UserInfo() ? data.UserInfo()->Nickname : std::string(),
                                           StepSuccess("07_inputAndSendingUserNickname"),
                                           StepError("07_inputAndSendingUserNickname"));
        co_await std::move(step);
        // Marked after the step has ended.
        data.ShowedNicknameWindow();
    }

    const std::string inviteCode = data.InviteCode();
    if (!inviteCode.empty()) {
        SetQueryProgress(6);
        // Starts as true because success does not touch it. A refusal with code 400 leaves it true
        // as well, so the code is used up; a failure with code 10 makes it false and the code
        // stays.
        auto answered = std::make_shared<bool>(true);
        auto success = StepSuccess("08_sendingUserInviteCode");
        auto failure = StepError("08_sendingUserInviteCode");
        step = SendingUserInviteCode(inviteCode, success,
                                     [answered, failure](int code, const std::string& message) {
                                         // 0, 10 and 20 are no answer of the server (no connection, time-out,
                                         // an unreadable reply): the code is kept for the next boot instead
                                         // of being lost.
                                         *answered = code != 0 && code != 10 && code != 20;
                                         failure(code, message);
                                     });
        co_await std::move(step);
        if (*answered) {
            data.ApplyInviteCode();
        }
    }
    // Set once the account part is over, before catalogues, player data and content are loaded.
    accountReady_ = true;

    step = LoadCatalogues();
    co_await std::move(step);
    UpdateVersionText();
    step = LoadPlayerData();
    co_await std::move(step);
    // Jumps to 37 whatever indices the steps before it used, so the bar's target does not depend
    // on them.
    SetQueryProgress(37);
    step = InitializePurchase(StepSuccess("09_initializedPurchase"), StepError("09_initializedPurchase"));
    co_await std::move(step);
    step = LoadContent();
    co_await std::move(step);
    FinishBoot();
}

void StartController::SetBundleCount(int count) {
    if (preloaderView_) {
        preloaderView_->SetBundleCount(count);
    }
}

void StartController::SetBundleProgress(int index) {
    if (preloaderView_) {
        preloaderView_->SetBundleProgress(index);
    }
}

// Unloading has to come before `Init`, and `Init` before the first download, which uses the
// address and version given there.
Engine::Routine StartController::LoadContent() {
    Engine::Routine step;
    Core::BundleManager* bundles = Core::BundleManager::Instance();
    // Bundles of an earlier run in this process.
    if (bundles->AssetBundleManifest()) {
        bundles->UnloadAll(true);
    }
    const std::shared_ptr<const Core::ServerConfig> server = Core::ServerConfig::Instance();
    // The stored version, not yet the server's: it changes only once this boot has completed.
    bundles->Init(Base::Format("{0}/{1}/", server ? server->BundleUrl() : std::string(),
                               Core::BundleManager::GetPlatformName().value_or(std::string())),
                  Data().BundleVersion(), Core::AppConfig::BUNDLE_TIMEOUT_REQUEST);
    RaiseStep("10_startLoadAssetBundles", true, std::string());
    // An index equal to the count gives exactly 0.5, the point from which the bundle progress
    // continues.
    SetQueryProgress(QUERY_COUNT);
    // A pending update also clears the cached manifest, so the new bundle list is fetched instead
    // of the old one.
    step = LoadAssetBundles(Data().NeedUpdateBundle(), StepSuccess("11_finishLoadAssetBundles"),
                            StepError("11_finishLoadAssetBundles"));
    co_await std::move(step);
}

// Runs only after the content has loaded. Storing the version earlier would let an interrupted
// boot look up to date on the next start.
void StartController::FinishBoot() {
    DataManager& data = Data();
    const std::shared_ptr<SettingsInfo> settings = data.SettingsInfo();
    // Without settings the stored version is written back unchanged.
    data.SetBundleVersion(settings ? settings->BundleVersion : data.BundleVersion());
    data.SetPrevLaunchAppVersion(Engine::Application::Version());
    // The header names the content this run has loaded.
    Controller().SetBundleVersion(data.BundleVersion());
    UpdateVersionText();
    const std::string language = Core::AppSettings::Language();
    // The external dictionary is read here, after the bundles have been loaded, and is set before
    // the scene change.
    Core::Localization::Instance()->SetLanguage(language,
                                                Core::LocalizationResources::GetExternalDictionary(language));

    const std::shared_ptr<UserInfo>& userInfo = data.UserInfo();
    // Missing user info or missing tutorial settings count as not completed, so such a player gets
    // the tutorial.
    const bool tutorialDone =
        userInfo && userInfo->TutorialSettings && userInfo->TutorialSettings->IsCompleted();
    if (!tutorialDone) {
        // The match has to exist before the game scene is loaded.
        data.CreateTutorialMatch();
        Core::SceneController::Instance()->LoadScene(Core::E_SceneBuildIndex::Game, true, false);
    } else {
        // The menu releases the scene preloader itself once its entry windows are settled.
        Core::SceneController::Instance()->LoadScene(Core::E_SceneBuildIndex::Menu, true, true);
    }
    RaiseStep("12_finish", true, std::string());
}

Engine::Routine StartController::ShowPrivacyPolicy() {
    const Engine::Ref<PrivacyPolicyWindow> window =
        WindowManager::Instance()->LoadWindow<PrivacyPolicyWindow>();
    // If the window cannot be loaded the step ends at once, and the boot continues as if it had
    // been closed.
    if (!window) {
        co_return;
    }
    window->onPrivacyPolicyButtonClicked.Subscribe(
        [] { Engine::Application::OpenURL(Core::AppConfig::PRIVACY_POLICY_URL()); });
    // The window handle is checked again on the press, as the window may be gone by then.
    window->onOkButtonClicked.Subscribe([window] {
        if (window) {
            window->Hide(true);
        }
    });
    window->Show(true);
    // Ends when the window is hidden and also when it is destroyed, so the boot does not hang on a
    // lost window.
    while (window && window->IsActive()) {
        co_await Engine::NextFrame();
    }
}

Engine::Routine StartController::ShowErrorWindow(int code, std::string message, float timeout) {
    const Engine::Ref<ErrorWindow> window = WindowManager::Instance()->LoadWindow<ErrorWindow>();
    if (!window) {
        // Without the window the pause it enforces still holds, so a failure is never resent
        // at frame rate.
        co_await Engine::WaitSecondsRealtime(timeout);
        co_return;
    }
    // Shared with the button's callback, which can be called while this routine is suspended.
    auto closed = std::make_shared<bool>(false);
    window->SubscribeCloseButtonClicked([window, closed] {
        *closed = true;
        if (window) {
            window->Hide(false);
        }
    });
    window->Show(code, message, timeout, false);
    // Waits for two things: the press, then the window actually becoming inactive, so that the
    // next step does not start under a window still on screen.
    while (!*closed || (window && window->IsActive())) {
        co_await Engine::NextFrame();
    }
}

// Returns only after an answer that counts as success. If two attempts fail and the third works,
// `error` is called twice, `store` and `success` once each. `store` runs before `success`, so the
// action finds the data already in place.
Engine::Routine StartController::Retrying(Send send, Store store, Tolerate tolerate, SuccessAction success,
                                          ErrorAction error) {
    Engine::Routine step;
    for (;;) {
        // `send` is called anew for each attempt, as a finished request cannot serve again.
        const RequestPtr request = send();
        while (!request->IsDone()) {
            co_await Engine::NextFrame();
        }
        if (!request->IsError()) {
            if (store) {
                store(*request);
            }
            if (success) {
                success();
            }
            co_return;
        }
        const int code = request->ResponseCode();
        // A tolerated error code counts as success but skips `store`, since there is no good reply
        // to read.
        if (tolerate && tolerate(code)) {
            if (success) {
                success();
            }
            co_return;
        }
        const std::string message = request->ResponseMessage();
        if (error) {
            error(code, message);
        }
        // The window's timeout spaces out the attempts.
        step = ShowErrorWindow(code, message, Core::AppConfig::TIMEOUT_REPEAT_REQUEST);
        co_await std::move(step);
    }
}

// For requests the boot can do without: a failure goes to `error` with no window and no second
// try, and the routine ends normally either way.
Engine::Routine StartController::OneAttempt(Send send, Store store, SuccessAction success,
                                            ErrorAction error) {
    const RequestPtr request = send();
    while (!request->IsDone()) {
        co_await Engine::NextFrame();
    }
    if (!request->IsError()) {
        if (store) {
            store(*request);
        }
        if (success) {
            success();
        }
    } else if (error) {
        error(request->ResponseCode(), request->ResponseMessage());
    }
}

Engine::Routine StartController::ReceivingSettingsInfo(SuccessAction success, ErrorAction error) {
    return Retrying([] { return Controller().GetSettings(); },
                    [](const Network::Request& request) {
                        const auto body = request.GetResponse<Network::Response::SettingsInfoBody>();
                        // An unreadable body stores nothing; if no settings were there before,
                        // `Boot` finds none and stops.
                        if (body) {
                            Data().SetSettingsInfo(DataExtensions::ToSettingsInfo(body->data));
                        }
                    },
                    {}, std::move(success), std::move(error));
}

Engine::Routine StartController::ReceivingSecondSalt(SuccessAction success, ErrorAction error) {
    // No `store` is given, so nothing is taken from the reply at this level.
    return Retrying([] { return Controller().GenerateSecondSalt(); }, {}, {}, std::move(success),
                    std::move(error));
}

Engine::Routine StartController::SendingUserInfo(SuccessAction success, ErrorAction error) {
    // Each attempt reads the values again.
    return Retrying(
        [] {
            return Controller().SetUserInfo(
                Engine::Application::Version(), Data().BundleVersion(), Core::AppSettings::Language(),
                Core::DeviceIdentifier::Get(), Core::AppConfig::GetRuntimePlatform(),
                Data().NoticeToken().Reveal(), Core::TimeManager::Instance()->Timezone());
        },
        {}, {}, std::move(success), std::move(error));
}

Engine::Routine StartController::ReceivingUserInfo(SuccessAction success, ErrorAction error) {
    return Retrying([] { return Controller().GetUserInfo(); },
                    [](const Network::Request& request) {
                        const auto body = request.GetResponse<Network::Response::UserInfoBody>();
                        if (body) {
                            // The profile and the statistics are both converted from the same part
                            // of the reply and set together, so they belong to one answer.
                            Data().SetUserInfo(DataExtensions::ToUserInfo(body->data.info),
                                               DataExtensions::ToBaseStatisticsData(body->data.info));
                        }
                    },
                    {}, std::move(success), std::move(error));
}

// The id is changed locally only after the server has accepted it. On failure the legacy id stays,
// and the check in `Boot` can try again at a later start.
Engine::Routine StartController::SendingSocialUserId(std::string socialUserId, SuccessAction success,
                                                     ErrorAction error) {
    return OneAttempt([socialUserId] { return Controller().UpdateSocialUserId(socialUserId); },
                      [socialUserId](const Network::Request&) { Data().SetSocialUserId(socialUserId); },
                      std::move(success), std::move(error));
}

Engine::Routine StartController::SendingUserInviteCode(std::string inviteCode, SuccessAction success,
                                                       ErrorAction error) {
    // Nothing is stored here; the caller decides from the error code whether the invite code is
    // used up.
    return OneAttempt([inviteCode] { return Controller().ApplyUserInviteCode(inviteCode); }, {},
                      std::move(success), std::move(error));
}

// Loops until the nickname is accepted or left unchanged. Unlike `Retrying`, it returns to the
// input after a failure, so the player can change the text before the next request.
Engine::Routine StartController::InputAndSendingUserNickname(std::string defaultNickname,
                                                             SuccessAction success, ErrorAction error) {
    Engine::Routine step;
    const Engine::Ref<InputNicknameView> view = inputNicknameView_;
    // Without a nickname panel the step counts as done and the player keeps the current name.
    if (!view) {
        if (success) {
            success();
        }
        co_return;
    }
    auto clicked = std::make_shared<bool>(false);
    // The callback only raises a flag; the work happens in this routine on a following frame.
    view->onOkButtonClicked = [clicked] { *clicked = true; };
    view->Show(defaultNickname);
    *clicked = false;
    for (;;) {
        while (!*clicked) {
            co_await Engine::NextFrame();
            // The panel can be destroyed while waiting; the step then ends without calling either
            // action.
            if (!view) {
                co_return;
            }
        }
        const std::string nickname = view->InputText();
        // An unchanged name needs no request: with "Drake" pre-filled, pressing OK on "Drake"
        // leaves the loop at once and counts as success.
        if (nickname == defaultNickname) {
            break;
        }
        const Engine::Ref<LoadingWindow> loading = WindowManager::Instance()->LoadWindow<LoadingWindow>();
        if (loading) {
            loading->Show(true);
        }
        const RequestPtr request = Controller().SetUserNickname(nickname);
        while (!request->IsDone()) {
            co_await Engine::NextFrame();
        }
        // Hidden before the result is handled, so that it does not cover the error window.
        if (loading) {
            loading->Hide(true);
        }
        if (!request->IsError()) {
            // The local name follows only after the server has taken the new one.
            Data().ChangeUserNickname(nickname);
            break;
        }
        if (error) {
            error(request->ResponseCode(), request->ResponseMessage());
        }
        // The timeout is 0 here because the next attempt waits for a new press anyway. Clearing
        // the flag afterwards drops presses made while the error window was open.
        step = ShowErrorWindow(request->ResponseCode(), request->ResponseMessage(), 0.0f);
        co_await std::move(step);
        *clicked = false;
        if (!view) {
            co_return;
        }
    }
    // Reached both with an unchanged and with an accepted name.
    view->Hide();
    if (success) {
        success();
    }
}

}  // namespace Ornavel::Start
