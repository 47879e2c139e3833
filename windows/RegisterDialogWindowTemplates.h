#pragma once
// The window templates of the game's own dialogs (rewards, pickers, offers, settings ...),
// registered under "Windows/<type name>" from each window class's own factory, beside the generic
// dialogs of the UI layer. Called by the boot's registration before the scene Main loads, since
// the window manager takes the templates when it wakes.
#include <tuple>

#include "windows/AccountWindows.h"
#include "windows/BattleEventFinishWindow.h"
#include "windows/BattleEventInfoWindow.h"
#include "windows/BattleEventRatingWindow.h"
#include "windows/BattleEventRegisteredWindow.h"
#include "windows/BattleEventRegistrationWindow.h"
#include "windows/BattleEventSelectBotWindow.h"
#include "windows/BattleSeasonFinishWindow.h"
#include "windows/BattleSeasonInfoWindow.h"
#include "windows/BattleSeasonLastChanceWindow.h"
#include "windows/BattleSeasonRewardsLevelBuyWindow.h"
#include "windows/BattleSeasonSaleInfoWindow.h"
#include "windows/BattleSeasonStartWindow.h"
#include "windows/CaptchaWindow.h"
#include "windows/CraftFolioWindow.h"
#include "windows/CustomizationPreviewWindow.h"
#include "windows/DoubleProductWindow.h"
#include "windows/HardCurrencySaleWindow.h"
#include "windows/HolidayEventWindow.h"
#include "windows/InventoryActionWindow.h"
#include "windows/MultiRewardWindow.h"
#include "windows/NewbieBonusWindow.h"
#include "windows/NicknameWindow.h"
#include "windows/OpenChestWindow.h"
#include "windows/PiggyBankWindow.h"
#include "windows/PlayerInfoWindow.h"
#include "windows/RankChangeWindow.h"
#include "windows/RateAppWindow.h"
#include "windows/RatingWindow.h"
#include "windows/ReceivedItemChoiceWindow.h"
#include "windows/RewardWindow.h"
#include "windows/SelectDraftWindow.h"
#include "windows/SelectLanguageWindow.h"
#include "windows/SettingsWindow.h"
#include "windows/ShipUnlockWindow.h"
#include "windows/SkinActionWindow.h"
#include "windows/SkinConfirmSellWindow.h"
#include "windows/SkinInfoWindow.h"
#include "windows/SpecialProductWindow.h"
#include "windows/StoreTransitWindow.h"
#include "windows/StuffBuyWindow.h"
#include "windows/StuffSellWindow.h"
#include "windows/UpgradeShipWindow.h"
#include "windows/UserLevelUpWindow.h"

namespace Ornavel::UI {

// Every concrete window of the game's dialogs; a new one joins here with its `CreateTemplate`.
using DialogWindowTypes = std::tuple<
    Window::StuffBuyWindow, Window::StuffSellWindow, Window::InventoryActionWindow,
    Window::ReceivedItemChoiceWindow, Window::CraftFolioWindow, Window::SkinActionWindow,
    Window::SkinInfoWindow, Window::SkinConfirmSellWindow, Window::SelectDraftWindow, Window::RateAppWindow,
    Window::SettingsWindow, Window::SelectLanguageWindow, Window::NicknameWindow, Window::AuthorizationWindow,
    Window::PrivacyPolicyWindow, Window::OpenChestWindow, Window::RewardWindow, Window::MultiRewardWindow,
    Window::NewbieBonusWindow, Window::UserLevelUpWindow, Window::ShipUnlockWindow, Window::RankChangeWindow,
    Window::UpgradeShipWindow, Window::SpecialProductWindow, Window::DoubleProductWindow,
    Window::HardCurrencySaleWindow, Window::PiggyBankWindow, Window::HolidayEventWindow,
    Window::CustomizationPreviewWindow, Window::StoreTransitWindow, Window::BattleSeasonInfoWindow,
    Window::BattleSeasonSaleInfoWindow, Window::BattleSeasonLastChanceWindow,
    Window::BattleSeasonRewardsLevelBuyWindow, Window::BattleSeasonFinishWindow,
    Window::BattleSeasonStartWindow, Window::CaptchaWindow, Window::RatingWindow,
    Window::BattleEventRatingWindow, Window::PlayerInfoWindow, Window::BattleEventRegistrationWindow,
    Window::BattleEventRegisteredWindow, Window::BattleEventInfoWindow, Window::BattleEventSelectBotWindow,
    Window::BattleEventFinishWindow>;

void RegisterDialogWindowTemplates();

}  // namespace Ornavel::UI
