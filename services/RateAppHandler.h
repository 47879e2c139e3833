#pragma once
// The rules of the rate-app prompt and the flow of its window: the menu asks at entry whether to
// show it, a legendary skin from a chest and a successful ship upgrade show it by themselves.
// Every answer is reported to the game server; a reward the server grants for rating is held
// here until collected, in the window's reward panel or by the menu's entry queue.
//
// A plain component of the menu scene, not a manager: it lives and dies with that scene, and the
// held reward with it. It listens to the chest and ship events from its enable to its disable.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"

namespace Ornavel {
class ReceivedItem;
class Ship;
struct Stuff;
class RateAppSettings;
enum class E_StuffTypeId;
namespace UI::Window {
class RateAppWindow;
}
}  // namespace Ornavel

namespace Ornavel::Services {

class RateAppHandler : public Engine::Behaviour {
public:
    using RewardItemList = std::vector<std::shared_ptr<ReceivedItem>>;

    // Opens and wires the rate-app window with the promised reward; null, and nothing shown,
    // when the server allows only the platform's own prompt (or its settings are not held).
    UI::Window::RateAppWindow* ShowRateAppWindow();
    // The menu-entry rule. The caller shows the window, waits while it is active and then counts
    // the showing (`AddRateAppShowCount(1)`, `SetRateAppMatches(MatchesEnded)`).
    bool NeedShowRateAppWindow() const;
    // A reward granted for rating waits to be collected (and the prompt is enabled and not
    // refused for good).
    bool NeedShowRateAppWindowReward() const;
    bool IsMatchesCooldown() const;

    // The items the server granted for the last rated answer, until collected; empty otherwise.
    const RewardItemList& ServerRewards() const { return serverRewards_; }
    // Applies the held items with `DataManager::CollectRateAppRewards` and forgets them, so they
    // are never shown or applied twice.
    void CollectServerRewards();

    // True while a report is on its way or its error window is open.
    bool IsReporting() const { return report_.has_value() && !report_->IsDone(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void DataManager_OnChestOpened(int chestTypeId, const RewardItemList& items);
    void DataManager_OnShipUpgraded(std::shared_ptr<Ship> ship,
                                    const std::vector<std::shared_ptr<Stuff>>& price,
                                    E_StuffTypeId extraStuff, bool success);

    void Window_OnClose(const Engine::Ref<UI::Window::RateAppWindow>& window);
    void Window_OnVote(const Engine::Ref<UI::Window::RateAppWindow>& window, int stars);
    void Window_OnComplain(const Engine::Ref<UI::Window::RateAppWindow>& window,
                           const std::vector<int>& reasons, const std::string& extraReason);
    void Window_OnRewardCollect(const Engine::Ref<UI::Window::RateAppWindow>& window);

    // The later showings' common test, shared by the menu rule and both triggers: shown before,
    // closed at most twice, not rated, not in cooldown.
    bool CanShowAgain() const;
    void CountShowing();
    void StartReport(const Engine::Ref<UI::Window::RateAppWindow>& window, bool rated,
                     std::optional<std::vector<int>> reasons, std::optional<std::string> extraReason);
    Engine::Routine Report(Engine::Ref<UI::Window::RateAppWindow> window, bool rated,
                           std::vector<int> reasons, std::string extraReason);
    Engine::Routine ShowAfterChest(RewardItemList items);
    Engine::Routine ShowAfterUpgrade();

    RewardItemList serverRewards_;
    std::optional<Engine::RoutineHandle> report_;
};

}  // namespace Ornavel::Services
