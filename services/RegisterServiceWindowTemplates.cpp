/*
 * Hands the service window types to the shared registration through a null pointer's type,
 * building no window.
 */
#include "services/RegisterServiceWindowTemplates.h"

#include "ui/windowing/RegisterWindowTemplates.h"

namespace Ornavel::UI {

void RegisterServiceWindowTemplates() {
    RegisterWindowTemplatesOf(static_cast<ServiceWindowTypes*>(nullptr));
}

}  // namespace Ornavel::UI
