#pragma once
// The home page's special offer button with its animation and the time left; it hides itself
// when the offer's time is up.
#include <memory>
#include <string>

#include "base/DateTime.h"
#include "core/time/Timer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/math/Vector2.h"

namespace Engine {
class Button;
class GameObject;
class SkeletonAnimation;
class Text;
}  // namespace Engine

namespace Ornavel {
class Product;
}  // namespace Ornavel

namespace Ornavel::Menu {

class SpecialOfferView : public Engine::Behaviour {
public:
    static constexpr const char* kClickSound = "Sounds/Click";
    static constexpr const char* kSkeletonPath = "Skeletons/SpecialOfferButton";

    Engine::Event<> onClicked;

    void SetParts(Engine::SkeletonAnimation* skeletonGraphic, Engine::Button* button, Engine::Text* timeText);

    void Show(const std::shared_ptr<Product>& specialOffer);
    void Hide();
    void StartTimer(Base::DateTime endDateTime);

    Engine::Button* GetButton() const { return button_.Get(); }
    Engine::Text* TimeText() const { return timeText_.Get(); }
    const Core::Timer* CountdownTimer() const { return timer_.get(); }

    // Builds the view under `parent` as "SpecialOfferView".
    static SpecialOfferView* Create(Engine::GameObject* parent, Engine::Vector2 position);

protected:
    void Start() override;
    void OnDisable() override;

private:
    void Button_OnClick();
    void CancelTimer();

    Engine::Ref<Engine::SkeletonAnimation> skeletonGraphic_;
    std::string idleAnimation_ = "idle";
    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::Text> timeText_;
    std::unique_ptr<Core::Timer> timer_;
};

}  // namespace Ornavel::Menu
