/*
 * Runs the menu scene's work as routines that spread over frames, with DataManager holding the
 * shared results. Start launches one long routine that awaits the server reads in a fixed order;
 * each read stores its answer in DataManager, and the conditions further down read what is stored
 * there. The routine ends by handing over to the menu interface, so SetMenuInterface has to have
 * been called by then or no menu opens. Beside it, static events subscribed between OnEnable and
 * OnDisable lead to scene loads, a music stop or a gift fetch, which
 * receivingAndShowUserGiftsCoroutine_ keeps to one at a time.
 */
#include "menu/shell/MenuController.h"

#include <string>
#include <utility>

#include "base/Log.h"
#include "core/AudioManager.h"
#include "core/boot/AppConfig.h"
#include "core/boot/AppSettings.h"
#include "data/settings/SettingsInfo.h"
#include "core/localization/Localization.h"
#include "core/scenes/E_SceneBuildIndex.h"
#include "ui/scenes/SceneController.h"
#include "core/time/TimeManager.h"
#include "data/quests/DailyWin.h"
#include "data/DataExtensions.h"
#include "data/DataManager.h"
#include "data/events/HolidayEvent.h"
#include "data/player/UserInfo.h"
#include "engine/loop/Application.h"
#include "engine/loop/Waits.h"
#include "menu/shell/MenuInterface.h"
#include "menu/shell/ServerErrorStep.h"
#include "menu/battleseason/BattleSeasonPage.h"
#include "menu/economy/quests/DailyQuestsPage.h"
#include "menu/economy/store/StorePage.h"
#include "menu/home/HomePage.h"
#include "network/NetworkController.h"
#include "network/response/Gift.h"
#include "network/response/PiggyBank.h"
#include "network/response/ReceivedItem.h"
#include "network/response/Season.h"
#include "network/response/SettingsInfoBody.h"
#include "services/ads/AdsManager.h"
#include "services/OfferwallManager.h"
#include "data/player/TutorialSettings.h"
#include "ui/dialogs/LoadingWindow.h"
#include "ui/dialogs/MessageWindow.h"
#include "ui/pages/Page.h"
#include "ui/windowing/WindowManager.h"

namespace Ornavel::Menu {

namespace {

namespace Response = Network::Response;

constexpr const char* kTag = "MenuController";
constexpr const char* kMenuMusic = "Music/Menu";

Network::NetworkController& Controller() {
    return *Network::NetworkController::Instance();
}

// A message window with only its OK button, which hides it animated.
UI::Window::MessageWindow* OpenMessage(const std::string& title, const std::string& message) {
    using UI::Window::MessageWindow;
    // Without a window manager, or when the window does not load, the result is null, so a caller
    // that uses it has to test it first.
    UI::Window::WindowManager* manager = UI::Window::WindowManager::Existing();
    const Engine::Ref<MessageWindow> window(manager != nullptr ? manager->LoadWindow<MessageWindow>()
                                                               : nullptr);
    if (!window) {
        return nullptr;
    }
    // The handler keeps a Ref and tests it again when the button is pressed, because the window
    // may be gone by then.
    window->onOkButtonClicked.Subscribe([window] {
        if (window) {
            window->Hide(true);
        }
    });
    window->Show(title, message, true);
    return window.Get();
}

// Decides by run-time type, so classes derived from these pages count too. A null page gives
// false, since dynamic_cast of null yields null.
bool IsStaleDataPage(const UI::Page* page) {
    return dynamic_cast<const Home::HomePage*>(page) != nullptr ||
           dynamic_cast<const DailyQuestsPage*>(page) != nullptr ||
           dynamic_cast<const Store::StorePage*>(page) != nullptr ||
           dynamic_cast<const BattleSeason::BattleSeasonPage*>(page) != nullptr;
}

void LoadScene(Core::E_SceneBuildIndex scene) {
    Core::SceneController::Instance()->LoadScene(scene, true, false);
}

}  // namespace

// May still be called while the start routine is waiting for the server: the reference is read
// only when the menu is opened and when fetched gifts are shown.
void MenuController::SetMenuInterface(MenuInterface* menuInterface) {
    menuInterface_ = Engine::Ref<MenuInterface>(menuInterface);
}

void MenuController::Start() {
    StartRoutine(StartCoroutine());
}

// The events belong to other classes and not to this object, so a handler added here needs its
// matching Unsubscribe in OnDisable.
void MenuController::OnEnable() {
    Core::SceneController::onBeforeSceneLoaded.Subscribe(
        this, &MenuController::SceneController_OnBeforeSceneLoaded);
    Core::TimeManager::onReturnFromPause.Subscribe(this, &MenuController::TimeManager_OnReturnFromPause);
    DataManager::onMatchCreated.Subscribe(this, &MenuController::DataManager_OnMatchCreated);
    UI::Page::onPageFocused.Subscribe(this, &MenuController::Page_OnPageFocused);
    Services::OfferwallManager::onContentHided.Subscribe(this,
                                                         &MenuController::OfferwallManager_OnContentHided);
}

void MenuController::OnDisable() {
    Core::SceneController::onBeforeSceneLoaded.Unsubscribe(
        this, &MenuController::SceneController_OnBeforeSceneLoaded);
    Core::TimeManager::onReturnFromPause.Unsubscribe(this, &MenuController::TimeManager_OnReturnFromPause);
    DataManager::onMatchCreated.Unsubscribe(this, &MenuController::DataManager_OnMatchCreated);
    UI::Page::onPageFocused.Unsubscribe(this, &MenuController::Page_OnPageFocused);
    Services::OfferwallManager::onContentHided.Unsubscribe(this,
                                                           &MenuController::OfferwallManager_OnContentHided);
    // The routines stop with the object; a handle left behind would refuse every later fetch.
    receivingAndShowUserGiftsCoroutine_.reset();
}

Engine::Routine MenuController::StartCoroutine() {
    DataManager& data = *DataManager::Instance();
    // Does not return before the settings have been read, so while the server cannot be reached
    // the start stays at this line and no menu opens.
    co_await ReceivingSettingsInfo();
    const std::shared_ptr<SettingsInfo> settings = data.SettingsInfo();
    // Either reason alone is enough to leave. Without settings the version check is skipped, not
    // failed. The co_return keeps the adverts, the rewards and ShowMenu from running in a scene
    // that is being replaced.
    if (data.NeedUpdateBundle() || (settings && !Core::AppConfig::CheckAppVersion(
                                                    settings->AppVersion, Engine::Application::Version()))) {
        LoadScene(Core::E_SceneBuildIndex::Start);
        co_return;
    }
    // Not awaited, so the adverts can load while the requests below are running.
    PreloadAds();
    if (settings && !settings->SystemMessage.empty() && !IsSystemMessageShowed) {
        // Set before the wait and static, so the next menu scene of the same run skips the message
        // even if this routine is stopped while the window is open.
        IsSystemMessageShowed = true;
        co_await ShowSystemMessage(settings->SystemMessage);
    }
    co_await ReceivingSeasonCurrent();

    // Stays false until the tutorial is completed. The gift, reward and piggy-bank requests are
    // then skipped too, and the menu opens without its entry windows.
    bool showAllWindow = false;
    const std::shared_ptr<UserInfo> user = data.UserInfo();
    if (user && user->TutorialSettings && user->TutorialSettings->IsCompleted()) {
        co_await ReceivingGetUserGifts();
        if (data.DailyWin() && data.DailyWin()->CanCollectReward()) {
            co_await ReceivingDailyWinsReward();
        }
        // The event is tested as well, because its Id is read for the request.
        if (data.CanCollectHolidayEventReward() && data.HolidayEvent()) {
            co_await ReceivingHolidayEventReward(data.HolidayEvent()->Id);
        }
        if (data.IsNeedReceivePiggyBank()) {
            co_await ReceivingUserPiggyBank();
        }
        showAllWindow = true;
    }

    // Counted only by a start that gets this far; one sent back to Start above leaves the number
    // alone. A stored 4 becomes 5 before ShowMenu, so code that reads the count during the entry
    // windows already sees this start included.
    Core::AppSettings::SetMenuStartCount(Core::AppSettings::MenuStartCount() + 1);
    if (MenuInterface* menu = menuInterface_.Get()) {
        menu->ShowMenu(showAllWindow);
    } else {
        Base::Log::Warning(kTag, "No menu interface to open");
    }
    Core::AudioManager* audio = Core::AudioManager::Instance();
    if (!audio->IsPlayMusic()) {
        audio->PlayMusic(kMenuMusic, true, 0.0f);
    }
}

// Asks only for adverts that are not ready, so one loaded earlier is kept when the menu is entered
// again.
void MenuController::PreloadAds() {
    Services::AdsManager* ads = Services::AdsManager::Existing();
    if (ads == nullptr) {
        return;
    }
    const std::string& rewarded = Core::AppConfig::ADS_REWARDED_UNIT_ID();
    if (!ads->IsReadyRewardedVideo(rewarded)) {
        ads->LoadRewardedVideo(rewarded);
    }
    const std::string& interstitial = Core::AppConfig::ADS_INTERSTITIAL_UNIT_ID();
    if (!ads->IsReadyInterstitial(interstitial)) {
        ads->LoadInterstitial(interstitial);
    }
}

// The text is taken by value so that it lives in the routine's own frame across the waits. The
// caller is held until the window closes, so the season is requested only after that.
Engine::Routine MenuController::ShowSystemMessage(std::string message) {
    // The server's text is shown as it came: never looked up, never used as a format.
    const Engine::Ref<UI::Window::MessageWindow> window(
        OpenMessage(Core::Localization::Instance()->Get("window_system_msg_title"), message));
    // Watches the window's state instead of its button, so whatever makes it inactive or destroys
    // it ends the wait. A window that did not load ends it at once.
    while (window && window->IsActive()) {
        co_await Engine::NextFrame{};
    }
}

Engine::Routine MenuController::ReceivingSettingsInfo() {
    while (true) {
        const Network::RequestPtr request = Controller().GetSettings();
        while (!request->IsDone()) {
            co_await Engine::NextFrame{};
        }
        // Success takes two things: no error, and a body of the expected type. An answer without
        // such a body goes the same way as a failed request.
        if (!request->IsError()) {
            if (const auto body = request->GetResponse<Response::SettingsInfoBody>()) {
                DataManager::Instance()->SetSettingsInfo(DataExtensions::ToSettingsInfo(body->data));
                co_return;
            }
        }
        // The next request goes out only when this error step has ended, which also spaces the
        // attempts.
        co_await ShowServerError(request->ResponseCode(), request->ResponseMessage(), kRetryTimeoutSeconds);
    }
}

// Repeats like the settings read, so the start cannot pass this point without a stored season.
Engine::Routine MenuController::ReceivingSeasonCurrent() {
    while (true) {
        const Network::RequestPtr request = Controller().GetSeasonCurrent();
        while (!request->IsDone()) {
            co_await Engine::NextFrame{};
        }
        if (!request->IsError()) {
            if (const auto body = request->GetResponse<Response::SeasonBody>()) {
                DataManager::Instance()->SetSeason(DataExtensions::ToSeason(body->data.season));
                co_return;
            }
        }
        co_await ShowServerError(request->ResponseCode(), request->ResponseMessage(), kRetryTimeoutSeconds);
    }
}

Engine::Routine MenuController::ReceivingGetUserGifts() {
    const Network::RequestPtr request = Controller().GetUserGifts();
    while (!request->IsDone()) {
        co_await Engine::NextFrame{};
    }
    // The success path leaves through co_return, so both an error and a missing body fall through
    // to the message at the end.
    if (!request->IsError()) {
        if (const auto body = request->GetResponse<Response::UserGiftsBody>()) {
            // An empty list leaves the gifts held as they were.
            if (!body->data.gifts.empty()) {
                DataManager::Instance()->SetGifts(DataExtensions::ToGifts(body->data.gifts));
            }
            co_return;
        }
    }
    co_await ShowServerError(request->ResponseCode(), request->ResponseMessage(), 0.0f);
}

Engine::Routine MenuController::ReceivingDailyWinsReward() {
    const Network::RequestPtr request = Controller().GetDailyWinsReward();
    while (!request->IsDone()) {
        co_await Engine::NextFrame{};
    }
    if (!request->IsError()) {
        if (const auto body = request->GetResponse<Response::ReceivedItemsBody>()) {
            // Only stored here. The entry queue shows the reward later and then calls
            // CollectDailyWinReward.
            DataManager::Instance()->SetDailyWinReward(
                DataExtensions::ToReceivedItems(body->data.received_items));
            co_return;
        }
    }
    co_await ShowServerError(request->ResponseCode(), request->ResponseMessage(), 0.0f);
}

// Takes the id by value, so the event object need not stay alive while the request runs. The
// stored reward is shown only in the entry queue of a first start.
Engine::Routine MenuController::ReceivingHolidayEventReward(int holidayEventId) {
    const Network::RequestPtr request = Controller().GetHolidayEventReward(holidayEventId);
    while (!request->IsDone()) {
        co_await Engine::NextFrame{};
    }
    if (!request->IsError()) {
        if (const auto body = request->GetResponse<Response::ReceivedItemsBody>()) {
            DataManager::Instance()->SetHolidayEventReward(
                DataExtensions::ToReceivedItems(body->data.received_items));
            co_return;
        }
    }
    co_await ShowServerError(request->ResponseCode(), request->ResponseMessage(), 0.0f);
}

Engine::Routine MenuController::ReceivingUserPiggyBank() {
    const Network::RequestPtr request = Controller().GetPiggyBankCurrent();
    while (!request->IsDone()) {
        co_await Engine::NextFrame{};
    }
    DataManager& data = *DataManager::Instance();
    if (!request->IsError()) {
        if (const auto body = request->GetResponse<Response::PiggyBankBody>()) {
            // A bank that has been bought is stored as no bank, the same state that the
            // kNoPiggyBankCode answer below leads to.
            if (body->data.piggy_bank.is_buy) {
                data.SetPiggyBank(nullptr);
            } else {
                data.SetPiggyBank(DataExtensions::ToPiggyBank(body->data.piggy_bank, data.PiggyBankTypes()));
            }
            co_return;
        }
    }
    // An expected outcome rather than a failure, so no window is shown. Storing null also removes
    // a bank kept from an earlier read.
    if (request->ResponseCode() == kNoPiggyBankCode) {
        data.SetPiggyBank(nullptr);
        co_return;
    }
    co_await ShowServerError(request->ResponseCode(), request->ResponseMessage(), kRetryTimeoutSeconds);
}

Engine::Routine MenuController::ReceivingAndShowUserGifts() {
    UI::Window::WindowManager* manager = UI::Window::WindowManager::Existing();
    const Engine::Ref<UI::Window::LoadingWindow> loading(
        manager != nullptr ? manager->LoadWindow<UI::Window::LoadingWindow>() : nullptr);
    if (loading) {
        loading->Show(true);
    }
    // The loading window stays up until this ends, whether the attempt succeeded or failed.
    co_await ReceivingGetUserGifts();
    if (loading) {
        loading->Hide(true);
    }
    DataManager& data = *DataManager::Instance();
    // Read after the wait and not before it, because the interface can go away during those
    // frames.
    MenuInterface* menu = menuInterface_.Get();
    // Looks at what is held, not at the last answer: gifts still held when the server sends an
    // empty list are shown here too.
    if (data.Gifts().has_value() && menu != nullptr) {
        Engine::Routine gifts = menu->ShowCollectGifts(*data.Gifts());
        co_await std::move(gifts);
        // Comes after the windows are over, so a routine stopped midway leaves the gifts held.
        DataManager::Instance()->CollectGifts();
    } else {
        const Core::Localization* texts = Core::Localization::Instance();
        OpenMessage(texts->Get("window_system_msg_title"), texts->Get("window_offerwall_attention"));
    }
    receivingAndShowUserGiftsCoroutine_.reset();
}

void MenuController::SceneController_OnBeforeSceneLoaded() {
    Core::AudioManager::Instance()->StopMusic();
}

void MenuController::TimeManager_OnReturnFromPause() {
    if (DataManager::Instance()->NeedUpdateData()) {
        LoadScene(Core::E_SceneBuildIndex::Start);
    }
}

void MenuController::DataManager_OnMatchCreated(std::shared_ptr<Match> /*match*/) {
    LoadScene(Core::E_SceneBuildIndex::Game);
}

// The page type is tested first, so other pages never cause the staleness check.
void MenuController::Page_OnPageFocused(UI::Page* page) {
    if (IsStaleDataPage(page) && DataManager::Instance()->NeedUpdateData()) {
        LoadScene(Core::E_SceneBuildIndex::Start);
    }
}

void MenuController::OfferwallManager_OnContentHided() {
    // A second closing during a running fetch is dropped, not queued; two fetches side by side
    // would both show and collect the same held gifts.
    if (IsReceivingAndShowingGifts()) {
        return;
    }
    const Engine::RoutineHandle handle = StartRoutine(ReceivingAndShowUserGifts());
    // A routine that finishes inside StartRoutine has already cleared the member. Storing its
    // handle afterwards would put a finished one back.
    if (!handle.IsDone()) {
        receivingAndShowUserGiftsCoroutine_ = handle;
    }
}

}  // namespace Ornavel::Menu
