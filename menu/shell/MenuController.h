#pragma once
// The controller of the menu scene. On the scene's start it refreshes the server settings and the
// season, sends outdated installs back to the scene Start, preloads the adverts, shows the
// server's system message once per run, fetches the gifts, the daily-win and holiday rewards and
// the piggy bank, and hands over to the menu shell's entry queue. While active it sends the
// player back through Start when the data has gone stale, into the scene Game when a match was
// created, and fetches the gifts again when the offerwall closes.
#include <memory>
#include <optional>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/loop/RoutineHandle.h"

namespace Ornavel {
class Match;
}  // namespace Ornavel

namespace Ornavel::UI {
class Page;
}  // namespace Ornavel::UI

namespace Ornavel::Menu {

class MenuInterface;

class MenuController : public Engine::Behaviour {
public:
    // Settings, season and piggy-bank errors lock the window's button for this long before it
    // repeats; the optional rewards show theirs at once.
    static constexpr float kRetryTimeoutSeconds = 3.0f;
    // The server's answer when it holds no piggy bank for the player.
    static constexpr int kNoPiggyBankCode = 687;

    // Set just before the system message is shown; the message is shown once per run.
    static inline bool IsSystemMessageShowed = false;

    MenuInterface* GetMenuInterface() const { return menuInterface_.Get(); }
    void SetMenuInterface(MenuInterface* menuInterface);

    // True while the gift fetch after an offerwall has closed runs.
    bool IsReceivingAndShowingGifts() const {
        return receivingAndShowUserGiftsCoroutine_.has_value() &&
               !receivingAndShowUserGiftsCoroutine_->IsDone();
    }

    // One server read each. Settings and season end only once read; the others end after one
    // attempt, shown when it failed.
    Engine::Routine ReceivingSettingsInfo();
    Engine::Routine ReceivingSeasonCurrent();
    Engine::Routine ReceivingGetUserGifts();
    Engine::Routine ReceivingDailyWinsReward();
    Engine::Routine ReceivingHolidayEventReward(int holidayEventId);
    Engine::Routine ReceivingUserPiggyBank();
    Engine::Routine ReceivingAndShowUserGifts();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine StartCoroutine();
    Engine::Routine ShowSystemMessage(std::string message);
    void PreloadAds();

    void SceneController_OnBeforeSceneLoaded();
    void TimeManager_OnReturnFromPause();
    void DataManager_OnMatchCreated(std::shared_ptr<Match> match);
    void Page_OnPageFocused(UI::Page* page);
    void OfferwallManager_OnContentHided();

    Engine::Ref<MenuInterface> menuInterface_;
    std::optional<Engine::RoutineHandle> receivingAndShowUserGiftsCoroutine_;
};

}  // namespace Ornavel::Menu
