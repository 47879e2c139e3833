#include "ui/windowing/RegisterWindowTemplates.h"

#include "engine/assets/Resources.h"
#include "ui/views/ReceivedItemSmallView.h"
#include "ui/views/ViewTemplates.h"

namespace Ornavel::UI {

void RegisterWindowTemplates() {
    RegisterWindowTemplatesOf(static_cast<WindowTypes*>(nullptr));
    // The reward rows copy their extra small views from this template.
    Engine::Resources::RegisterTemplate(ReceivedItemSmallView::kTemplatePath,
                                        &ReceivedItemSmallView::CreateTemplate);
    RegisterViewTemplates();
}

}  // namespace Ornavel::UI
