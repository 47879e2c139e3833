#pragma once
// A cosmetic product (a frame, a shell or an emotion) tried on the player's own card before it is
// bought: the frame on the card, the shell on the card's ship (firing a demo volley at once and
// every 3 s while the window is open), or the emotion's greeting, with the item's name in its
// rarity's colour and its collection. Buy raises `onBuyButtonClicked` after the click sound.
#include <memory>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "ui/windowing/DefaultAnimationWindow.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Ornavel {
class Product;
}  // namespace Ornavel

namespace Ornavel::UI {
class PlayerInfoView;
class ShipRenderHandler;
}  // namespace Ornavel::UI

namespace Ornavel::UI::Window {

class CustomizationPreviewWindow : public DefaultAnimationWindow {
public:
    static constexpr float kDemoShootingInterval = 3.0f;

    Engine::Event<> onBuyButtonClicked;

    // Refused with the warning "Use another Show": this window needs its product.
    void Show(bool animation) override;
    void Show(const std::shared_ptr<Product>& product, ShipRenderHandler* shipRenderHandler, bool animation);
    void Hide(bool animation) override;
    virtual void BuyButton_OnClick();

    Engine::Text* TypeText() const { return typeText_.Get(); }
    UI::PlayerInfoView* GetPlayerInfoView() const { return playerInfoView_.Get(); }
    Engine::Text* CollectionText() const { return collectionText_.Get(); }
    Engine::Button* BuyButton() const { return buyButton_.Get(); }
    Engine::Text* PriceText() const { return priceText_.Get(); }
    Engine::Image* PriceImage() const { return priceImage_.Get(); }

    // The template "Windows/CustomizationPreviewWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;

private:
    Engine::Routine DemoShooting();

    Engine::Ref<Engine::Text> typeText_;
    Engine::Ref<UI::PlayerInfoView> playerInfoView_;
    Engine::Ref<Engine::Text> collectionText_;
    Engine::Ref<Engine::Button> buyButton_;
    Engine::Ref<Engine::Text> priceText_;
    Engine::Ref<Engine::Image> priceImage_;
};

}  // namespace Ornavel::UI::Window
