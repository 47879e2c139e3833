#include "windows/RegisterDialogWindowTemplates.h"

#include "ui/RegisterWindowTemplates.h"

namespace Ornavel::UI {

void RegisterDialogWindowTemplates() {
    RegisterWindowTemplatesOf(static_cast<DialogWindowTypes*>(nullptr));
}

}  // namespace Ornavel::UI
