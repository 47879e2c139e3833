/*
 * Registers a template factory for each type in the WindowTypes tuple, using a fold over the list
 * at compile time, so a type added there needs no further line here but must have a static
 * CreateTemplate.
 */
#include "ui/RegisterWindowTemplates.h"

#include <string>

#include "core/ShortTypeName.h"
#include "engine/Resources.h"
#include "ui/WindowManager.h"
#include "ui/views/ReceivedItemSmallView.h"

namespace Ornavel::UI {

namespace {

template <class T>
void RegisterTemplate() {
    Engine::Resources::RegisterTemplate(
        std::string(Window::WindowManager::kWindowsFolder) + "/" + Core::ShortTypeNameOf<T>(),
        &T::CreateTemplate);
}

template <class... T>
void RegisterAll(std::tuple<T...>* /*types*/) {
    (RegisterTemplate<T>(), ...);
}

}  // namespace

void RegisterWindowTemplates() {
    // The null pointer is never dereferenced; its type alone lets the types be deduced.
    RegisterAll(static_cast<WindowTypes*>(nullptr));
    // The reward rows copy their extra small views from this template.
    Engine::Resources::RegisterTemplate(ReceivedItemSmallView::kTemplatePath,
                                        &ReceivedItemSmallView::CreateTemplate);
}

}  // namespace Ornavel::UI
