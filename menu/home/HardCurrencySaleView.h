#pragma once
// The home page's banner of an announced hard-currency sale with the time left; it hides itself
// when the sale ends (an already ended sale shows for one frame).
#include <memory>

#include "base/DateTime.h"
#include "core/time/Timer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace Ornavel {
class HardCurrencyDiscount;
}  // namespace Ornavel

namespace Ornavel::Menu::Home {

class HardCurrencySaleView : public Engine::Behaviour {
public:
    static constexpr const char* kClickSound = "Sounds/Click";

    Engine::Event<> onClicked;

    void SetParts(Engine::Button* button, Engine::Text* timeText);

    void Show(const HardCurrencyDiscount& hardCurrencyDiscount);
    void StartTimer(Base::DateTime endDateTime);
    void Hide();

    Engine::Button* GetButton() const { return button_.Get(); }
    Engine::Text* TimeText() const { return timeText_.Get(); }
    const Core::Timer* CountdownTimer() const { return timer_.get(); }

    static HardCurrencySaleView* Create(Engine::GameObject* parent);

protected:
    void Start() override;
    void OnDisable() override;

private:
    void Button_OnClick();
    void CancelTimer();

    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::Text> timeText_;
    std::unique_ptr<Core::Timer> timer_;
};

}  // namespace Ornavel::Menu::Home
