#pragma once
// The offer to join the running battle event: name, banner, description, the picture of the
// reward difference and the time left, which closes the window when it runs out. Join raises
// `onJoinButtonClicked`; the opener registers.
#include <memory>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "ui/windowing/DefaultAnimationWindow.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Ornavel {
class BattleEvent;
}
namespace Ornavel::Core {
class Timer;
}

namespace Ornavel::UI::Window {

class BattleEventRegistrationWindow : public DefaultAnimationWindow {
public:
    Engine::Event<> onJoinButtonClicked;

    BattleEventRegistrationWindow();
    ~BattleEventRegistrationWindow() override;

    // Refused with the warning "Use another Show": the window needs its event.
    void Show(bool animation) override;
    void Show(const BattleEvent& battleEvent, bool animation);
    void Hide(bool animation) override;

    Engine::Text* NameText() const { return nameText_.Get(); }
    Engine::Text* DescriptionText() const { return descriptionText_.Get(); }
    Engine::Text* DateEndText() const { return dateEndText_.Get(); }
    Engine::Button* JoinButton() const { return joinButton_.Get(); }

    // The template "Windows/BattleEventRegistrationWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;

private:
    void JoinButton_OnClick();

    Engine::Ref<Engine::Text> nameText_;
    Engine::Ref<Engine::Image> bannerImage_;
    Engine::Ref<Engine::Text> descriptionText_;
    Engine::Ref<Engine::Image> rewardImage_;
    Engine::Ref<Engine::Button> joinButton_;
    Engine::Ref<Engine::Text> dateEndText_;
    std::unique_ptr<Core::Timer> timer_;
};

}  // namespace Ornavel::UI::Window
