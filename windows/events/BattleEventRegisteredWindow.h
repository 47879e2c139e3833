#pragma once
// The notice after joining a battle event: its name, the emblem of the player's team, the first
// item of the team-win reward and the time left, which closes the window when it runs out.
#include <memory>

#include "engine/scene/Ref.h"
#include "ui/windowing/DefaultAnimationWindow.h"

namespace Engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace Engine

namespace Ornavel {
class BattleEvent;
class BattleEventType;
}  // namespace Ornavel
namespace Ornavel::Core {
class Timer;
}

namespace Ornavel::UI::Window {

class BattleEventRegisteredWindow : public DefaultAnimationWindow {
public:
    BattleEventRegisteredWindow();
    ~BattleEventRegisteredWindow() override;

    // Refused with the warning "Use another Show": the window needs its event.
    void Show(bool animation) override;
    void Show(const BattleEvent& battleEvent, const BattleEventType& battleEventType, bool animation);
    void Hide(bool animation) override;

    Engine::Text* NameText() const { return nameText_.Get(); }
    Engine::Text* DateEndText() const { return dateEndText_.Get(); }
    Engine::RectTransform* TeamIconContainer() const { return teamIconContainer_.Get(); }
    Engine::RectTransform* RewardContainer() const { return rewardContainer_.Get(); }

    // The template "Windows/BattleEventRegisteredWindow".
    static Engine::GameObject* CreateTemplate();

private:
    Engine::Ref<Engine::Text> nameText_;
    Engine::Ref<Engine::RectTransform> teamIconContainer_;
    Engine::Ref<Engine::RectTransform> rewardContainer_;
    Engine::Ref<Engine::Text> dateEndText_;
    std::unique_ptr<Core::Timer> timer_;
};

}  // namespace Ornavel::UI::Window
