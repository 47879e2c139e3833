/*
 * Gathers the dialog window classes in one compile-time type list and declares the function that
 * registers them. No tuple is ever built: the list is passed as a null pointer, from which
 * RegisterWindowTemplatesOf deduces the types and takes each one's CreateTemplate and type name.
 * The templates go to the engine's resources, where the window manager collects them for
 * LoadWindow. Since the type name forms the path, two listed classes with the same short name
 * would claim the same one. The generic dialogs have their own list and function, so neither list
 * repeats the other's windows.
 */
#pragma once
// The window templates of the game's own dialogs (rewards, pickers, offers, settings ...),
// registered under "Windows/<type name>" from each window class's own factory, beside the generic
// dialogs of the UI layer. Called by the boot's registration before the scene Main loads, since
// the window manager takes the templates when it wakes.
#include <tuple>

#include "windows/account/AccountWindows.h"
#include "windows/events/BattleEventFinishWindow.h"
#include "windows/events/BattleEventInfoWindow.h"
#include "windows/events/BattleEventRatingWindow.h"
#include "windows/events/BattleEventRegisteredWindow.h"
#include "windows/events/BattleEventRegistrationWindow.h"
#include "windows/events/BattleEventSelectBotWindow.h"
#include "windows/season/BattleSeasonFinishWindow.h"
#include "windows/season/BattleSeasonInfoWindow.h"
#include "windows/season/BattleSeasonLastChanceWindow.h"
#include "windows/season/BattleSeasonRewardsLevelBuyWindow.h"
#include "windows/season/BattleSeasonSaleInfoWindow.h"
#include "windows/season/BattleSeasonStartWindow.h"
#include "windows/account/CaptchaWindow.h"
#include "windows/inventory/CraftFolioWindow.h"
#include "windows/skins/CustomizationPreviewWindow.h"
#include "windows/offers/DoubleProductWindow.h"
#include "windows/offers/HardCurrencySaleWindow.h"
#include "windows/offers/HolidayEventWindow.h"
#include "windows/inventory/InventoryActionWindow.h"
#include "windows/rewards/MultiRewardWindow.h"
#include "windows/offers/NewbieBonusWindow.h"
#include "windows/account/NicknameWindow.h"
#include "windows/chest/OpenChestWindow.h"
#include "windows/offers/PiggyBankWindow.h"
#include "windows/rating/PlayerInfoWindow.h"
#include "windows/rewards/RankChangeWindow.h"
#include "windows/account/RateAppWindow.h"
#include "windows/rating/RatingWindow.h"
#include "windows/rewards/ReceivedItemChoiceWindow.h"
#include "windows/rewards/RewardWindow.h"
#include "windows/rewards/SelectDraftWindow.h"
#include "windows/account/SelectLanguageWindow.h"
#include "windows/account/SettingsWindow.h"
#include "windows/rewards/ShipUnlockWindow.h"
#include "windows/skins/SkinActionWindow.h"
#include "windows/skins/SkinConfirmSellWindow.h"
#include "windows/skins/SkinInfoWindow.h"
#include "windows/offers/SpecialProductWindow.h"
#include "windows/offers/StoreTransitWindow.h"
#include "windows/inventory/StuffBuyWindow.h"
#include "windows/inventory/StuffSellWindow.h"
#include "windows/inventory/UpgradeShipWindow.h"
#include "windows/rewards/UserLevelUpWindow.h"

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

// Has to run before the window manager wakes, because the manager fills its template list only
// then; for a window registered later, LoadWindow logs its warning and returns null. A class left
// out of the list still compiles and fails in that same way at run time, so adding a window means
// including its header above and naming it in the tuple. Registration follows the order of the
// tuple, but LoadWindow searches in path order. If one listed class derives from another, asking
// for the base can therefore return the derived window when its path sorts first.
void RegisterDialogWindowTemplates();

}  // namespace Ornavel::UI
