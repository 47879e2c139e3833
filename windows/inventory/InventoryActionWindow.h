#pragma once
// The small pop-up at a tapped inventory cell: the item's title and description and the actions
// its opener allows (use, buy, sell, open). It shows at once, without dimming the screen; the
// panel is centred horizontally, below the cell with the arrow pointing up when the cell is
// above y = -400, else above it with the arrow pointing down; only the arrow follows the cell's
// x. A tap beside the panel is a close request. Each action raises its event after the click
// sound; the opener hides the pop-up and opens the matching window.
#include <string>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "ui/windowing/BaseWindow.h"

namespace Engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace Engine

namespace Ornavel::UI {
class Arrow;
}

namespace Ornavel::UI::Window {

class InventoryActionWindow : public BaseWindow {
public:
    // Cells above this height get the panel below them.
    static constexpr float kBelowAboveY = -400.0f;

    Engine::Event<> onUseButtonClicked;
    Engine::Event<> onBuyButtonClicked;
    Engine::Event<> onSellButtonClicked;
    Engine::Event<> onOpenButtonClicked;

    // Refused with the warning "Use another Show": this window needs its item.
    void Show(bool animation) override;
    // Always without animation. `targetPosition` is the cell's world position, `targetSize` its
    // rectangle's size.
    void Show(const std::string& title, const std::string& description, bool canUse, bool canBuy,
              bool canSell, bool canOpen, Engine::Vector3 targetPosition, Engine::Vector2 targetSize);
    void Hide(bool animation) override;

    Arrow* GetArrow() const { return arrow_.Get(); }
    Engine::RectTransform* PanelTransform() const { return panelTransform_.Get(); }
    Engine::Text* TitleText() const { return titleText_.Get(); }
    Engine::Text* DescriptionText() const { return descriptionText_.Get(); }
    Engine::Button* UseButton() const { return useButton_.Get(); }
    Engine::Button* BuyButton() const { return buyButton_.Get(); }
    Engine::Button* SellButton() const { return sellButton_.Get(); }
    Engine::Button* OpenButton() const { return openButton_.Get(); }

    // The template "Windows/InventoryActionWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;

private:
    void ApplyPosition(Engine::Vector3 targetPosition, Engine::Vector2 targetSize);
    void Raise(Engine::Event<>& event);

    Engine::Ref<Arrow> arrow_;
    Engine::Ref<Engine::RectTransform> panelTransform_;
    Engine::Ref<Engine::Text> titleText_;
    Engine::Ref<Engine::Text> descriptionText_;
    Engine::Ref<Engine::Button> useButton_;
    Engine::Ref<Engine::Button> buyButton_;
    Engine::Ref<Engine::Button> sellButton_;
    Engine::Ref<Engine::Button> openButton_;
};

}  // namespace Ornavel::UI::Window
