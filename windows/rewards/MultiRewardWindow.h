#pragma once
// Any number of granted items as consecutive reward windows of at most six, one open at a time,
// each without the customization button; the window hides itself (without animation) once the
// last page has closed. The opener only loads it, shows it and waits while it is active.
#include <memory>
#include <string>
#include <vector>

#include "data/stuff/ReceivedItem.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "ui/windowing/BaseWindow.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Ornavel::UI::Window {

class RewardWindow;

class MultiRewardWindow : public BaseWindow {
public:
    // Refused with the warning "Use another Show".
    void Show(bool animation) override;
    void Show(const std::string& title, const std::string& message,
              std::vector<std::shared_ptr<ReceivedItem>> receivedItems);

    // The page on show, or null.
    RewardWindow* CurrentPage() const { return page_.Get(); }

    static Engine::GameObject* CreateTemplate();

private:
    Engine::Routine ShowPages(std::string title, std::string message,
                              std::vector<std::shared_ptr<ReceivedItem>> receivedItems);

    Engine::Ref<RewardWindow> page_;
};

}  // namespace Ornavel::UI::Window
