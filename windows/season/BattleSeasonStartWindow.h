#pragma once
// The notice that a season has started: its number, name and time left (closing the window when
// it ends), a button to the season's info and, while the premium pass is not held, one to the
// premium pass. Each button raises its event after the click sound. Nothing opens it yet.
#include <memory>

#include "core/time/Timer.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "ui/windowing/DefaultAnimationWindow.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace Ornavel {
class BattleSeasonInfo;
}  // namespace Ornavel

namespace Ornavel::UI::Window {

class BattleSeasonStartWindow : public DefaultAnimationWindow {
public:
    Engine::Event<> onInfoButtonClicked;
    Engine::Event<> onPremiumButtonClicked;

    // Refused with the warning "Use another Show": this window needs its season.
    void Show(bool animation) override;
    void Show(const BattleSeasonInfo& battleSeasonInfo, bool premiumAvailable, bool animation);
    void Hide(bool animation) override;

    Engine::Text* NumberText() const { return numberText_.Get(); }
    Engine::Text* NameText() const { return nameText_.Get(); }
    Engine::Text* DateEndText() const { return dateEndText_.Get(); }
    Engine::Button* InfoButton() const { return infoButton_.Get(); }
    Engine::Button* PremuimButton() const { return premuimButton_.Get(); }
    const Core::Timer* CountdownTimer() const { return timer_.get(); }

    // The template "Windows/BattleSeasonStartWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void InfoButton_OnClick();
    void PremiumButton_OnClick();

    Engine::Ref<Engine::Text> numberText_;
    Engine::Ref<Engine::Text> nameText_;
    Engine::Ref<Engine::Text> dateEndText_;
    Engine::Ref<Engine::Button> infoButton_;
    Engine::Ref<Engine::Button> premuimButton_;
    std::unique_ptr<Core::Timer> timer_;
};

}  // namespace Ornavel::UI::Window
