#pragma once
// The window layer. Placed, with its canvas and window camera, in the permanent scene Main by
// Main's scene builder, so windows (above all the scene preloader) stay open while content
// scenes are unloaded and loaded. A manager created on first use has no canvas: its windows
// become roots of the active scene and die with it.
//
// At creation it takes every template of the resources folder "Windows" that carries a window
// component, in path order. `LoadWindow<T>()` makes a new instance of the first template whose
// window is a T for every call; windows are never reused. The open windows form a list in the
// order their show started; each leaves it, and is destroyed, when its own hide ends (in any
// order). Each frame a release of the back key (through the input gate) closes the last shown
// window only: it acts exactly like that window's close button, so a window without a close
// subscriber (the loading window) swallows it.
//
// Camera rule: when an opaque window begins to show, the cameras enabled at that moment are
// held (added to a list already held, which is kept); when any window's show ends, every held
// camera but the window camera goes off; when any window begins to hide, every held camera goes
// back on and the list is dropped.
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "base/Log.h"
#include "core/ShortTypeName.h"
#include "core/scenes/SingletonComponent.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/ui/canvas/Canvas.h"
#include "ui/windowing/BaseWindow.h"

namespace Ornavel::UI::Window {

class WindowManager : public Core::SingletonComponent<WindowManager> {
public:
    static constexpr const char* kWindowsFolder = "Windows";

    // Raised for every new window right after it was made and initialised, before its opener
    // shows it. The manager's own lifecycle hooks are attached first.
    static inline Engine::Event<BaseWindow*> onWindowLoaded;

    // A new, inactive, initialised window; null (with the warning "Window not found: ") when no
    // template's window is a T.
    template <class T>
    T* LoadWindow() {
        static_assert(std::is_base_of_v<BaseWindow, T>, "LoadWindow makes windows");
        for (const std::shared_ptr<const Engine::Template>& source : windows_) {
            if (source->GetComponent<T>() != nullptr) {
                return dynamic_cast<T*>(InstantiateWindow(*source));
            }
        }
        Base::Log::Warning("WindowManager", "Window not found: " + Core::ShortTypeNameOf<T>());
        return nullptr;
    }

    // The oldest open window that is a T, or null.
    template <class T>
    T* GetInTurn() {
        for (BaseWindow* window : OpenWindows()) {
            if (T* typed = dynamic_cast<T*>(window)) {
                return typed;
            }
        }
        return nullptr;
    }

    int TurnCount();
    // The window shown last, or null.
    BaseWindow* CurrentWindow();
    // Removes and destroys every open window, newest first; no hide runs and no event is raised.
    // Held cameras are switched back on, so the scene is never left dark behind the next window.
    void DestroyAllWindows();
    void AddToTurn(BaseWindow* window);
    // Removes the window from the open list and destroys its object; nothing for a window that
    // is not in the list.
    void RemoveOfTurn(BaseWindow* window);

    // Scene wiring, done by Main's scene builder.
    Engine::Canvas* GetCanvas() const { return canvas_.Get(); }
    void SetCanvas(Engine::Canvas* canvas) { canvas_ = canvas; }
    Engine::Camera* WindowCamera() const { return windowCamera_.Get(); }
    void SetWindowCamera(Engine::Camera* camera) { windowCamera_ = camera; }

    // The open windows, oldest first.
    std::vector<BaseWindow*> OpenWindows();
    bool HoldsCameras() const { return cacheCameras_.has_value(); }

protected:
    void Awake() override;
    void Update() override;

private:
    BaseWindow* InstantiateWindow(const Engine::Template& source);
    // Forgets windows whose objects were destroyed by someone else, so they never block the list.
    void DropDestroyed();
    void RestoreCameras();

    void Window_OnShowed(BaseWindow* window);
    void Window_OnAfterShowed(BaseWindow* window);
    void Window_OnBeforeHided(BaseWindow* window);
    void Window_OnHided(BaseWindow* window);

    Engine::Ref<Engine::Canvas> canvas_;
    Engine::Ref<Engine::Camera> windowCamera_;
    std::vector<std::shared_ptr<const Engine::Template>> windows_;
    std::vector<Engine::Ref<BaseWindow>> turnWindows_;
    std::optional<std::vector<Engine::Ref<Engine::Camera>>> cacheCameras_;
};

}  // namespace Ornavel::UI::Window
