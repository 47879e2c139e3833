#pragma once
// The tour's hands and eyes (Tour.h): frames, taps on buttons, waits with a wall-clock limit, the
// settled test and the stops with their pictures. Shared by the tour's walk through scenes and
// pages and its round of the windows.
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "app/Tour.h"

namespace Engine {
class Button;
class Component;
}  // namespace Engine

namespace Ornavel::UI::Window {
class BaseWindow;
}  // namespace Ornavel::UI::Window

namespace Ornavel::Core {

class TourDriver {
public:
    TourDriver(std::filesystem::path folder, const Tour::Hooks& hooks, TourReport& report)
        : folder_(std::move(folder)), hooks_(hooks), report_(report) {}

    // One frame, then a millisecond for the server's threads.
    void Frame();
    void Frames(int count);
    // Frames until the condition holds; false when it still does not after `limit`.
    bool WaitFor(const std::function<bool()>& condition, std::chrono::seconds limit = Tour::kWaitLimit);

    // A finger on the component's centre, lifted a frame later, as a player taps. False, with
    // nothing done, for a missing or switched-off button.
    bool Tap(const Engine::Button* button);

    // Nothing moving: no scene switch, no page switch, every open window shown to its end and
    // taking touches; then a few frames for what the content started (tweens, counters).
    bool Settled() const;
    bool Settle();

    // A stop reached: settles, saves "NN-name.png", tells the hook. When `problem` is given the
    // stop is recorded as not reached, with no picture.
    void Stop(const std::string& name);
    void Missed(const std::string& name, const std::string& problem);

    // The window shown last, when it is a T and shown to its end.
    template <class T>
    T* Shown() const;
    // Closes the window as a player does: its close button, else the back key; waits until it is
    // gone. False when it stays.
    bool Close(UI::Window::BaseWindow* window);
    // Closes every open window, the oldest last.
    void CloseAll();

    // The window types that had their stop, by short type name.
    std::set<std::string> visitedWindows;
    // Windows the tour saw open and made a stop of (entry windows and the like): a stop for each
    // new type, then closed.
    void StopAtOpenWindows(const std::string& prefix);

    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    const Tour::Hooks& hooks_;
    TourReport& report_;
};

// The round of the windows (TourWindows.cpp): every registered window type not yet visited,
// opened with arguments from the client's data, pictured, closed.
void VisitWindows(TourDriver& driver);

// Short type names of every window the game registers, in registration order.
std::vector<std::string> RegisteredWindowTypes();

}  // namespace Ornavel::Core

#include "ui/windowing/WindowManager.h"

namespace Ornavel::Core {

template <class T>
T* TourDriver::Shown() const {
    UI::Window::WindowManager* manager = UI::Window::WindowManager::Existing();
    if (manager == nullptr) {
        return nullptr;
    }
    auto* window = dynamic_cast<T*>(manager->CurrentWindow());
    return window != nullptr && window->IsStopped() ? window : nullptr;
}

}  // namespace Ornavel::Core
