#include "windows/RegisterDialogWindowTemplates.h"

#include "ui/RegisterWindowTemplates.h"
#include "windows/OpenChest/ChestView.h"

namespace Ornavel::UI {

void RegisterDialogWindowTemplates() {
    RegisterWindowTemplatesOf(static_cast<DialogWindowTypes*>(nullptr));
    Window::OpenChest::ChestView::RegisterTemplates();
    Window::RewardWindow::RegisterTemplates();
}

}  // namespace Ornavel::UI
