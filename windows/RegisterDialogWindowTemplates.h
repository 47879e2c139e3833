#pragma once
// The window templates of the game's own dialogs (rewards, pickers, offers, settings ...),
// registered under "Windows/<type name>" from each window class's own factory, beside the generic
// dialogs of the UI layer. Called by the boot's registration before the scene Main loads, since
// the window manager takes the templates when it wakes.
#include <tuple>

#include "windows/MultiRewardWindow.h"
#include "windows/NewbieBonusWindow.h"
#include "windows/OpenChestWindow.h"
#include "windows/RankChangeWindow.h"
#include "windows/RewardWindow.h"
#include "windows/ShipUnlockWindow.h"
#include "windows/UpgradeShipWindow.h"
#include "windows/UserLevelUpWindow.h"

namespace Ornavel::UI {

// Every concrete window of the game's dialogs; a new one joins here with its `CreateTemplate`.
using DialogWindowTypes =
    std::tuple<Window::OpenChestWindow, Window::RewardWindow, Window::MultiRewardWindow,
               Window::NewbieBonusWindow, Window::UserLevelUpWindow, Window::ShipUnlockWindow,
               Window::RankChangeWindow, Window::UpgradeShipWindow>;

void RegisterDialogWindowTemplates();

}  // namespace Ornavel::UI
