/*
 * Runs one dependency check on the push client when the component starts, keeps the answer and
 * raises it to subscribers. `SetClient` changes a file-wide pointer that `Client` reads on each
 * call, so a replacement must be in place before `Start` for the check to run on it.
 */
#include "account/PushDependencyCheck.h"

#include <string>

#include "base/Log.h"
#include "engine/loop/Application.h"
#include "engine/scene/Ref.h"
#include "platform/sdks/DesktopPushMessaging.h"

namespace Ornavel::Services {
namespace {

Platform::IPushMessaging* replacement = nullptr;

}  // namespace

Platform::IPushMessaging& PushDependencyCheck::Client() {
    if (replacement != nullptr) {
        return *replacement;
    }
    // Never destroyed: it would outlive the engine's hook list at process exit.
    static auto* desktop = new Platform::DesktopPushMessaging(Engine::Application::PersistentDataPath());
    return *desktop;
}

void PushDependencyCheck::SetClient(Platform::IPushMessaging* client) {
    replacement = client;
}

void PushDependencyCheck::Start() {
    Client().CheckAndFixDependencies(
        [self = Engine::Ref<PushDependencyCheck>(this)](Platform::PushDependencyStatus status) {
            // The answer can arrive after the component is gone; it is then dropped.
            if (self) {
                self->OnChecked(status);
            }
        });
}

void PushDependencyCheck::OnChecked(Platform::PushDependencyStatus status) {
    Base::Log::Info("PushDependencyCheck",
                    std::string("Dependency status: ") + Platform::PushDependencyStatusText(status));
    // Stored before the event is raised, so a handler that reads `DependencyStatus()` sees the
    // same answer it was given.
    dependencyStatus_ = status;
    if (status == Platform::PushDependencyStatus::Available) {
        Client().CreateDefaultApp();
    }
    onCheckAndFixed.Raise(dependencyStatus_);
}

}  // namespace Ornavel::Services
