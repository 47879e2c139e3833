/*
 * Keeps the list of open windows and the list of cameras switched off behind opaque ones, both
 * driven by the events that windows raise. InstantiateWindow attaches four handlers to a new
 * window; it then enters turnWindows_ when its show starts and leaves it, destroyed, when its hide
 * ends. Windows and cameras are held through Ref, which turns false once the object is gone, so
 * the queries drop dead entries first. cacheCameras_ has a value from an opaque show until the
 * next hide of any window or DestroyAllWindows.
 */
#include "ui/windowing/WindowManager.h"

#include <algorithm>

#include "core/behaviours/InputHandler.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/KeyCode.h"
#include "engine/assets/Resources.h"
#include "ui/windowing/OpaqueAnimationWindow.h"

namespace Ornavel::UI::Window {

// The folder is read once, here, so LoadWindow does not find a template registered later.
void WindowManager::Awake() {
    SingletonComponent::Awake();
    for (std::shared_ptr<const Engine::Template>& source :
         Engine::Resources::LoadAll<Engine::Template>(kWindowsFolder)) {
        if (source->GetComponent<BaseWindow>() != nullptr) {
            windows_.push_back(std::move(source));
        }
    }
}

void WindowManager::Update() {
    if (Core::InputHandler::GetKeyUp(Engine::KeyCode::Escape)) {
        if (BaseWindow* window = CurrentWindow()) {
            window->Close();
        }
    }
}

BaseWindow* WindowManager::InstantiateWindow(const Engine::Template& source) {
    Engine::GameObject* parent = canvas_ ? canvas_->GetGameObject() : nullptr;
    BaseWindow* window = source.Instantiate<BaseWindow>(parent);
    if (window == nullptr) {
        return nullptr;
    }
    // Subscribing before Init and onWindowLoaded means that a show started from within either
    // still puts the window on the list and applies the camera rule.
    window->onShowed.Subscribe(this, &WindowManager::Window_OnShowed);
    window->onAfterShowed.Subscribe(this, &WindowManager::Window_OnAfterShowed);
    window->onBeforeHided.Subscribe(this, &WindowManager::Window_OnBeforeHided);
    window->onHided.Subscribe(this, &WindowManager::Window_OnHided);
    window->Init();
    onWindowLoaded.Raise(window);
    return window;
}

void WindowManager::DropDestroyed() {
    std::erase_if(turnWindows_, [](const Engine::Ref<BaseWindow>& window) { return !window; });
}

std::vector<BaseWindow*> WindowManager::OpenWindows() {
    DropDestroyed();
    std::vector<BaseWindow*> open;
    open.reserve(turnWindows_.size());
    for (const Engine::Ref<BaseWindow>& window : turnWindows_) {
        open.push_back(window.Get());
    }
    return open;
}

int WindowManager::TurnCount() {
    DropDestroyed();
    return static_cast<int>(turnWindows_.size());
}

BaseWindow* WindowManager::CurrentWindow() {
    DropDestroyed();
    return turnWindows_.empty() ? nullptr : turnWindows_.back().Get();
}

void WindowManager::AddToTurn(BaseWindow* window) {
    turnWindows_.emplace_back(window);
}

void WindowManager::RemoveOfTurn(BaseWindow* window) {
    const auto it =
        std::find_if(turnWindows_.begin(), turnWindows_.end(),
                     [window](const Engine::Ref<BaseWindow>& open) { return open.Get() == window; });
    // A window that was already removed ends here, so a repeated call does not destroy it twice.
    if (it == turnWindows_.end()) {
        return;
    }
    turnWindows_.erase(it);
    Engine::Object::Destroy(window->GetGameObject());
}

void WindowManager::DestroyAllWindows() {
    DropDestroyed();
    // RemoveOfTurn erases from the list, so walk a copy from the newest entry down.
    const std::vector<Engine::Ref<BaseWindow>> open = turnWindows_;
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if (BaseWindow* window = it->Get()) {
            RemoveOfTurn(window);
        }
    }
    RestoreCameras();
}

void WindowManager::RestoreCameras() {
    if (!cacheCameras_) {
        return;
    }
    for (const Engine::Ref<Engine::Camera>& camera : *cacheCameras_) {
        if (camera) {
            camera->SetEnabled(true);
        }
    }
    cacheCameras_.reset();
}

void WindowManager::Window_OnShowed(BaseWindow* window) {
    AddToTurn(window);
    if (dynamic_cast<OpaqueAnimationWindow*>(window) == nullptr) {
        return;
    }
    // An opaque window shown over one that already darkened the scene finds only the window
    // camera on; replacing the held list with that would leave the scene cameras off for good
    // once both have hidden. The held list is kept and only gains cameras switched on since.
    if (!cacheCameras_) {
        cacheCameras_.emplace();
    }
    std::erase_if(*cacheCameras_, [](const Engine::Ref<Engine::Camera>& camera) { return !camera; });
    for (Engine::Camera* camera : Engine::Camera::AllCameras()) {
        // With a scene camera S and the window camera W on, the first opaque show holds S and W.
        // Its end switches S off, so a second opaque show sees only W, finds it held and adds
        // nothing; S is still known for the restore.
        const bool held =
            std::any_of(cacheCameras_->begin(), cacheCameras_->end(),
                        [camera](const Engine::Ref<Engine::Camera>& kept) { return kept.Get() == camera; });
        if (!held) {
            cacheCameras_->emplace_back(camera);
        }
    }
}

void WindowManager::Window_OnAfterShowed(BaseWindow* /*window*/) {
    if (!cacheCameras_) {
        return;
    }
    const Engine::Camera* windowCamera = windowCamera_.Get();
    for (const Engine::Ref<Engine::Camera>& camera : *cacheCameras_) {
        if (camera) {
            // Assigning the comparison also switches a held window camera back on if it was off;
            // with no window camera set, every held camera goes off.
            camera->SetEnabled(camera.Get() == windowCamera);
        }
    }
}

void WindowManager::Window_OnBeforeHided(BaseWindow* /*window*/) {
    // Restoring at the start of the hide, not at its end, has the scene drawn again while the
    // window is still going away.
    RestoreCameras();
}

void WindowManager::Window_OnHided(BaseWindow* window) {
    RemoveOfTurn(window);
}

}  // namespace Ornavel::UI::Window
