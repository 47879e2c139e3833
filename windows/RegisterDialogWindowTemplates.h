#pragma once
// The window templates of the game's own dialogs (rewards, pickers, offers, settings ...),
// registered under "Windows/<type name>" from each window class's own factory, beside the generic
// dialogs of the UI layer. Called by the boot's registration before the scene Main loads, since
// the window manager takes the templates when it wakes.
#include <tuple>

#include "windows/AccountWindows.h"
#include "windows/NicknameWindow.h"
#include "windows/RateAppWindow.h"
#include "windows/SelectLanguageWindow.h"
#include "windows/SettingsWindow.h"

namespace Ornavel::UI {

// Every concrete window of the game's dialogs; a new one joins here with its `CreateTemplate`.
using DialogWindowTypes =
    std::tuple<Window::RateAppWindow, Window::SettingsWindow, Window::SelectLanguageWindow,
               Window::NicknameWindow, Window::AuthorizationWindow, Window::PrivacyPolicyWindow>;

void RegisterDialogWindowTemplates();

}  // namespace Ornavel::UI
