/*
 * Expands the dialog type list into one registration per type, then runs the chest view's and
 * reward window's own registrations.
 */
#include "windows/RegisterDialogWindowTemplates.h"

#include "ui/windowing/RegisterWindowTemplates.h"
#include "windows/chest/ChestView.h"

namespace Ornavel::UI {

void RegisterDialogWindowTemplates() {
    RegisterWindowTemplatesOf(static_cast<DialogWindowTypes*>(nullptr));
    Window::OpenChest::ChestView::RegisterTemplates();
    Window::RewardWindow::RegisterTemplates();
}

}  // namespace Ornavel::UI
