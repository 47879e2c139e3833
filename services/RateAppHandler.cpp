/*
 * Decides when the rate window may open, wires its buttons to the handlers here and turns each
 * outcome into a stored status and a server report. The menu asks through NeedShowRateAppWindow,
 * while chest and upgrade events start routines that wait for other windows before showing it. A
 * close, a five-star vote and a complaint all end in StartReport. A successful rated report fills
 * serverRewards_, which CollectServerRewards empties. Status and counts are kept through
 * DataManager, so both ways in judge by the same state.
 */
#include "services/RateAppHandler.h"

#include <utility>

#include "base/Log.h"
#include "core/boot/AppConfig.h"
#include "core/boot/Preferences.h"
#include "data/settings/SettingsInfo.h"
#include "data/DataExtensions.h"
#include "data/DataManager.h"
#include "data/stuff/E_ReceivedItemType.h"
#include "data/ships/E_SkinRarity.h"
#include "data/stuff/ReceivedItem.h"
#include "data/seasons/Season.h"
#include "data/ships/SkinType.h"
#include "engine/loop/Application.h"
#include "engine/loop/Waits.h"
#include "network/NetworkController.h"
#include "services/E_RateAppStatus.h"
#include "data/settings/RateAppSettings.h"
#include "services/statistics/StatisticsManager.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/LoadingWindow.h"
#include "ui/windowing/WindowManager.h"
#include "windows/account/RateAppWindow.h"
#include "windows/inventory/UpgradeShipWindow.h"

namespace Ornavel::Services {
namespace {

using UI::Window::RateAppWindow;
using WindowRef = Engine::Ref<RateAppWindow>;

constexpr std::string_view kLogPrefix = "RateAppHandler";
// Closes before the prompt is refused for good.
constexpr int kClosesBeforeNoMoreShow = 3;

// The pointer aims into the settings the data manager holds, so callers here fetch it anew on each
// call and none keeps it across a co_await.
const RateAppSettings* Settings() {
    const auto& settings = DataManager::Instance()->SettingsInfo();
    return settings ? &settings->RateAppSettings : nullptr;
}

// Stays an int because a vote stores its star number directly. Without a player record the answer
// is NotRated, which does not block a showing.
int Status() {
    const auto& user = DataManager::Instance()->UserInfo();
    return user ? user->RateAppStatus : static_cast<int>(E_RateAppStatus::NotRated);
}

// Without a player record the write is dropped.
void SetStatus(int value) {
    if (const auto& user = DataManager::Instance()->UserInfo()) {
        user->SetRateAppStatus(value);
    }
}

void SetStatus(E_RateAppStatus value) {
    SetStatus(static_cast<int>(value));
}

// Without a statistics manager no match counts as played, so any positive match limit holds the
// first showing back.
int MatchesEnded() {
    const StatisticsManager* statistics = StatisticsManager::Existing();
    return statistics ? statistics->MatchesEnded() : 0;
}

int CurrentMatchesEnded() {
    const StatisticsManager* statistics = StatisticsManager::Existing();
    return statistics ? statistics->CurrentMatchesEnded() : 0;
}

// The player's own card carries the held season, so its streak is read there directly; no
// standing held yet counts as no streak.
int WinStreak() {
    const auto& season = DataManager::Instance()->Season();
    return season ? season->WinStreak : 0;
}

bool IsLegendarySkin(const ReceivedItem& item) {
    if (item.Type() != E_ReceivedItemType::Skin) {
        return false;
    }
    std::shared_ptr<SkinType> type;
    if (!DataManager::Instance()->SkinTypes().TryGetValue(item.TypeId(), type) || !type) {
        Base::Log::Warning(kLogPrefix,
                           "skin type missing from the catalogue: " + std::to_string(item.TypeId()));
        return false;
    }
    // Compares rank rather than one value, so every rarity numbered above Epic passes.
    return static_cast<int>(type->Rarity) > static_cast<int>(E_SkinRarity::Epic);
}

}  // namespace

void RateAppHandler::OnEnable() {
    DataManager::onChestOpened.Subscribe(this, &RateAppHandler::DataManager_OnChestOpened);
    DataManager::onShipUpgraded.Subscribe(this, &RateAppHandler::DataManager_OnShipUpgraded);
}

void RateAppHandler::OnDisable() {
    DataManager::onChestOpened.Unsubscribe(this, &RateAppHandler::DataManager_OnChestOpened);
    DataManager::onShipUpgraded.Unsubscribe(this, &RateAppHandler::DataManager_OnShipUpgraded);
}

RateAppWindow* RateAppHandler::ShowRateAppWindow() {
    const RateAppSettings* settings = Settings();
    if (settings == nullptr) {
        Base::Log::Warning(kLogPrefix, "ShowRateAppWindow without the server settings");
        return nullptr;
    }
    if (settings->ShowNativeOnlyEnable) {
        return nullptr;
    }
    UI::Window::WindowManager* manager = UI::Window::WindowManager::Instance();
    RateAppWindow* window = manager != nullptr ? manager->LoadWindow<RateAppWindow>() : nullptr;
    if (window == nullptr) {
        return nullptr;
    }
    // The callbacks hold Refs instead of raw pointers, because the handler or the window may be
    // gone when a button event arrives. A missing handler ends the callback here; a missing window
    // is tested in the handlers.
    const WindowRef ref(window);
    const Engine::Ref<RateAppHandler> self(this);
    window->SubscribeCloseButtonClicked([self, ref] {
        if (self) {
            self->Window_OnClose(ref);
        }
    });
    window->onVote.Subscribe([self, ref](int stars) {
        if (self) {
            self->Window_OnVote(ref, stars);
        }
    });
    window->onComplain.Subscribe([self, ref](const std::vector<int>& reasons, const std::string& text) {
        if (self) {
            self->Window_OnComplain(ref, reasons, text);
        }
    });
    window->onRewardCollect.Subscribe([self, ref] {
        if (self) {
            self->Window_OnRewardCollect(ref);
        }
    });
    // Shown only after all four callbacks are attached, so no answer can come in unheard.
    window->Show(settings->Reward, true);
    return window;
}

bool RateAppHandler::NeedShowRateAppWindow() const {
    const RateAppSettings* settings = Settings();
    if (settings == nullptr || !settings->Enable) {
        return false;
    }
    const int status = Status();
    // Tested before the device count, so these two refusals hold even when the count is 0. A star
    // rating does not stop the first showing below.
    if (status == static_cast<int>(E_RateAppStatus::NoMoreShow) ||
        status == static_cast<int>(E_RateAppStatus::NativeShowed)) {
        return false;
    }
    const DataManager& store = *DataManager::Instance();
    // A fresh device count asks again whatever the status says.
    if (store.RateAppShowCount() == 0) {
        // All three limits must be met. With limits of 10 matches, 2 in the session and a streak
        // of 3, a player at 12, 1 and 4 is refused because of the session.
        return MatchesEnded() >= settings->FirstCondMatches &&
               CurrentMatchesEnded() >= settings->FirstCondSessionMatches &&
               WinStreak() >= settings->FirstCondWinstreak;
    }
    return CanShowAgain() && WinStreak() >= settings->SecondCondWinstreak;
}

// Unlike the showing rule, this one lets NativeShowed pass: a reward already granted can still be
// collected.
bool RateAppHandler::NeedShowRateAppWindowReward() const {
    const RateAppSettings* settings = Settings();
    return settings != nullptr && settings->Enable &&
           Status() != static_cast<int>(E_RateAppStatus::NoMoreShow) && !serverRewards_.empty();
}

bool RateAppHandler::IsMatchesCooldown() const {
    const RateAppSettings* settings = Settings();
    const auto& user = DataManager::Instance()->UserInfo();
    // RateAppMatches holds the match total at the last counted showing. With a cooldown of 20 and
    // a showing at 50, match 69 gives 19 and still waits, while match 70 gives 20 and is free. A
    // total below the stored one gives a negative number, which also counts as cooldown when the
    // setting is 0 or more.
    const int since = MatchesEnded() - (user ? user->RateAppMatches : 0);
    return since < (settings != nullptr ? settings->CooldownMatches : 0);
}

void RateAppHandler::CollectServerRewards() {
    // The list is emptied before the items are applied, so code that runs during the collection
    // finds nothing left to collect. The clear is needed because a moved-from vector has no
    // guaranteed content.
    RewardItemList items = std::move(serverRewards_);
    serverRewards_.clear();
    DataManager::Instance()->CollectRateAppRewards(items);
}

bool RateAppHandler::CanShowAgain() const {
    const DataManager& store = *DataManager::Instance();
    const int status = Status();
    // Even a one-star vote stores status 1 and so fails this test; only an unanswered or closed
    // prompt comes back.
    return store.RateAppShowCount() > 0 && store.RateAppCloseCount() < kClosesBeforeNoMoreShow &&
           (status == static_cast<int>(E_RateAppStatus::NotRated) ||
            status == static_cast<int>(E_RateAppStatus::Closed)) &&
           !IsMatchesCooldown();
}

// Both writes matter: the count moves the menu rule from its first conditions to the later ones,
// and the match total restarts the cooldown.
void RateAppHandler::CountShowing() {
    DataManager& store = *DataManager::Instance();
    store.AddRateAppShowCount(1);
    if (const auto& user = store.UserInfo()) {
        user->SetRateAppMatches(MatchesEnded());
    }
}

void RateAppHandler::DataManager_OnChestOpened(int /*chestTypeId*/, const RewardItemList& items) {
    const RateAppSettings* settings = Settings();
    // The setting acts as a switch here: any number above 0 turns the trigger on. Whether the
    // chest held a legendary skin is checked in the routine.
    if (settings == nullptr || settings->SecondCondSessionLegendarySkinFromChest <= 0 || !CanShowAgain()) {
        return;
    }
    StartRoutine(ShowAfterChest(items));
}

void RateAppHandler::DataManager_OnShipUpgraded(std::shared_ptr<Ship> /*ship*/,
                                                const std::vector<std::shared_ptr<Stuff>>& /*price*/,
                                                E_StuffTypeId /*extraStuff*/, bool success) {
    const RateAppSettings* settings = Settings();
    if (!success || settings == nullptr || !settings->SecondCondSuccessShipUpgrade || !CanShowAgain()) {
        return;
    }
    StartRoutine(ShowAfterUpgrade());
}

// Takes the list by value because the routine runs on after the event call has returned, when a
// reference to the caller's list could dangle.
Engine::Routine RateAppHandler::ShowAfterChest(RewardItemList items) {
    // The chest's own windows (opening, rewards) go first.
    while (UI::Window::WindowManager::Instance()->TurnCount() > 0) {
        co_await Engine::NextFrame();
    }
    for (const auto& item : items) {
        // The first legendary skin ends the routine, so a chest with two of them asks once. Null
        // entries are skipped.
        if (item && IsLegendarySkin(*item)) {
            ShowRateAppWindow();
            CountShowing();
            co_return;
        }
    }
}

Engine::Routine RateAppHandler::ShowAfterUpgrade() {
    const Engine::Ref<UI::Window::UpgradeShipWindow> upgrade(
        UI::Window::WindowManager::Instance()->GetInTurn<UI::Window::UpgradeShipWindow>());
    // With no upgrade window in turn the Ref is empty and the prompt comes at once. A window
    // destroyed during the wait empties the Ref too and ends the loop.
    while (upgrade && upgrade->IsActive()) {
        co_await Engine::NextFrame();
    }
    ShowRateAppWindow();
    CountShowing();
}

void RateAppHandler::Window_OnClose(const WindowRef& window) {
    if (window) {
        window->Hide(true);
    }
    DataManager& store = *DataManager::Instance();
    store.AddRateAppCloseCount(1);
    // The count was raised just above, so the first and second close give Closed and the third
    // gives NoMoreShow. The status must be set before StartReport, because the report sends the
    // stored one.
    SetStatus(store.RateAppCloseCount() < kClosesBeforeNoMoreShow ? E_RateAppStatus::Closed
                                                                  : E_RateAppStatus::NoMoreShow);
    // A close is not a rating, so a successful report ends without reading any reward.
    StartReport(window, false, std::nullopt, std::nullopt);
}

void RateAppHandler::Window_OnVote(const WindowRef& window, int stars) {
    SetStatus(stars);
    Core::Preferences::Store().Save();
    // Only five stars open the store and report at once. One to four switch the window to its
    // complaint state and leave the report to Window_OnComplain: a vote of 3 stores 3 now, and the
    // complaint later sends that 3 with its reasons.
    if (stars > static_cast<int>(E_RateAppStatus::FourStars)) {
        Engine::Application::OpenURL(Core::AppConfig::STORE_APP_URL());
        StartReport(window, true, std::nullopt, std::nullopt);
    } else if (stars > static_cast<int>(E_RateAppStatus::NotRated)) {
        if (window) {
            window->SetComplainWindowState();
        }
    }
}

void RateAppHandler::Window_OnComplain(const WindowRef& window, const std::vector<int>& reasons,
                                       const std::string& extraReason) {
    // Passes true for rated, so a low vote can bring a reward just as five stars can.
    StartReport(window, true, reasons, extraReason);
}

void RateAppHandler::Window_OnRewardCollect(const WindowRef& window) {
    if (window) {
        window->Hide(true);
    }
    // Runs even when the window is already gone, so the held items are still applied.
    CollectServerRewards();
}

void RateAppHandler::StartReport(const WindowRef& window, bool rated, std::optional<std::vector<int>> reasons,
                                 std::optional<std::string> extraReason) {
    // An answer without reasons is sent as the single reason 0.
    std::vector<int> sent = reasons && !reasons->empty() ? std::move(*reasons) : std::vector<int>{0};
    // Only the latest handle is kept, so IsReporting answers for the report started last.
    report_ = StartRoutine(Report(window, rated, std::move(sent), extraReason.value_or(std::string())));
}

// The parameters are values because the routine outlives the button callback that started it;
// references to its arguments would dangle after the first wait.
Engine::Routine RateAppHandler::Report(WindowRef window, bool rated, std::vector<int> reasons,
                                       std::string extraReason) {
    UI::Window::WindowManager* manager = UI::Window::WindowManager::Instance();
    const Engine::Ref<UI::Window::LoadingWindow> loading(manager->LoadWindow<UI::Window::LoadingWindow>());
    if (loading) {
        loading->Show(true);
    }
    const Network::RequestPtr request =
        Network::NetworkController::Instance()->SendRateApp(Status(), reasons, extraReason);
    while (!request->IsDone()) {
        co_await Engine::NextFrame();
    }
    // The loading window may have been destroyed during the wait, so its Ref is tested again.
    if (loading) {
        loading->Hide(true);
    }

    if (!request->IsError()) {
        if (!rated) {
            co_return;
        }
        const auto body = request->GetResponse<Network::Response::ReceivedItemsBody>();
        // A reply without a readable body leaves an empty list, never the items of an earlier
        // answer.
        serverRewards_ = body ? DataExtensions::ToReceivedItems(body->data.received_items) : RewardItemList{};
        // If the rate window has gone, the items stay in serverRewards_, where
        // NeedShowRateAppWindowReward finds them.
        if (window) {
            window->SetRewardWindowState(serverRewards_);
        }
        co_return;
    }

    // The showing does not count, and nothing is held for a later collection.
    serverRewards_.clear();
    // Takes back what CountShowing added: a count of 1 returns to 0, and the menu rule goes back
    // to its first conditions.
    DataManager::Instance()->AddRateAppShowCount(-1);
    // Also replaces a star vote, which would otherwise make CanShowAgain refuse every later
    // showing although the server never accepted the answer.
    SetStatus(E_RateAppStatus::Closed);
    const Engine::Ref<UI::Window::ErrorWindow> error(manager->LoadWindow<UI::Window::ErrorWindow>());
    if (!error) {
        co_return;
    }
    error->SubscribeCloseButtonClicked([error] {
        if (error) {
            error->Hide(false);
        }
    });
    error->Show(request->ResponseCode(), request->ResponseMessage(), 0.0f, false);
    // Waiting here keeps the routine unfinished, which is what IsReporting tests.
    while (error && error->IsActive()) {
        co_await Engine::NextFrame();
    }
}

}  // namespace Ornavel::Services
