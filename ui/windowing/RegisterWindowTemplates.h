#pragma once
// The window templates of the generic dialogs, registered under "Windows/<type name>" from each
// window class's own factory, and the built-in small view of the reward rows. Called by the boot's
// registration after the engine was reset and before the scene Main loads, since the window manager takes the
// templates when it wakes.
#include <string>
#include <tuple>

#include "core/ShortTypeName.h"
#include "engine/assets/Resources.h"
#include "ui/look/Look.h"
#include "ui/windowing/WindowManager.h"

#include "ui/dialogs/ErrorWindow.h"
#include "ui/dialogs/InputWindow.h"
#include "ui/dialogs/LoadingWindow.h"
#include "ui/windowing/MenuWindow.h"
#include "ui/dialogs/MessageWindow.h"
#include "ui/dialogs/PagePreloaderWindow.h"
#include "ui/dialogs/ScenePreloaderWindow.h"

namespace Ornavel::UI {

// Every concrete window of these dialogs; a new one joins here with its `CreateTemplate`.
using WindowTypes = std::tuple<Window::LoadingWindow, Window::ErrorWindow, Window::MessageWindow,
                               Window::MenuWindow, Window::ScenePreloaderWindow, Window::PagePreloaderWindow,
                               Window::InputWindow>;

void RegisterWindowTemplates();

// Registers each window type's `CreateTemplate` under the windows folder by its type name,
// dressed in the UI's look.
template <class... T>
void RegisterWindowTemplatesOf(std::tuple<T...>* /*types*/) {
    (Engine::Resources::RegisterTemplate(
         std::string(Window::WindowManager::kWindowsFolder) + "/" + Core::ShortTypeNameOf<T>(),
         Look::Dressed(&T::CreateTemplate)),
     ...);
}

}  // namespace Ornavel::UI
