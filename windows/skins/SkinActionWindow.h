#pragma once
// The small pop-up at a tapped skin: the skin's name in its rarity's colour and the actions
// apply, info and sell, apply and sell as the opener allows. It shows at once, its panel at the
// tapped skin, without dimming the screen; a tap beside the panel is a close request. Each
// action raises its event after the click sound.
#include <memory>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/math/Vector3.h"
#include "ui/windowing/BaseWindow.h"

namespace Engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace Engine

namespace Ornavel {
class Skin;
}

namespace Ornavel::UI::Window {

class SkinActionWindow : public BaseWindow {
public:
    Engine::Event<> onApplyButtonClicked;
    Engine::Event<> onInfoButtonClicked;
    Engine::Event<> onSellButtonClicked;

    // Refused with the warning "Use another Show": this window needs its skin.
    void Show(bool animation) override;
    // Always without animation; `targetPosition` is the tapped skin's world position.
    void Show(const Skin& skin, bool canApply, bool canSell, Engine::Vector3 targetPosition);
    void Hide(bool animation) override;

    Engine::RectTransform* PanelTransform() const { return panelTransform_.Get(); }
    Engine::Text* NameText() const { return nameText_.Get(); }
    Engine::Button* ApplyButton() const { return applyButton_.Get(); }
    Engine::Button* InfoButton() const { return infoButton_.Get(); }
    Engine::Button* SellButton() const { return sellButton_.Get(); }

    // The template "Windows/SkinActionWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;

private:
    void Raise(Engine::Event<>& event);

    Engine::Ref<Engine::RectTransform> panelTransform_;
    Engine::Ref<Engine::Text> nameText_;
    Engine::Ref<Engine::Button> applyButton_;
    Engine::Ref<Engine::Button> infoButton_;
    Engine::Ref<Engine::Button> sellButton_;
};

}  // namespace Ornavel::UI::Window
