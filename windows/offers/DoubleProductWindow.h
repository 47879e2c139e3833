#pragma once
// The starter pack and the VIP starter pack side by side: each given pack gets its view and its
// buy button (the short views when both are given, starter pack first), a missing one neither.
// Its own close button appears 1.5 s after the show animation. A buy button raises
// `onBuyButtonClicked` with its pack after the click sound.
#include <memory>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "ui/windowing/DefaultAnimationWindow.h"

namespace Engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Ornavel {
class Product;
}  // namespace Ornavel

namespace Ornavel::UI::Window {

class DoubleProductWindow : public DefaultAnimationWindow {
public:
    Engine::Event<std::shared_ptr<Product>> onBuyButtonClicked;

    // Refused with the warning "Use another Show": this window needs its packs.
    void Show(bool animation) override;
    // Either pack may be null, not both.
    void Show(const std::shared_ptr<Product>& starterPack, const std::shared_ptr<Product>& vipStarterPack,
              bool animation);
    void Hide(bool animation) override;
    void OnEndShowAnimation() override;

    Engine::Button* CloseButton() const { return closeButton_.Get(); }
    Engine::RectTransform* Layout() const { return layout_.Get(); }
    Engine::Button* BuyButton() const { return buyButton_.Get(); }
    Engine::Button* BuyVipButton() const { return buyVipButton_.Get(); }

    // The template "Windows/DoubleProductWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;

private:
    void AddView(const std::shared_ptr<Product>& pack, bool shortView);
    void Buy(const std::shared_ptr<Product>& pack);

    Engine::Ref<Engine::Button> closeButton_;
    Engine::Ref<Engine::RectTransform> layout_;
    Engine::Ref<Engine::Button> buyButton_;
    Engine::Ref<Engine::Button> buyVipButton_;
    std::shared_ptr<Product> starterPack_;
    std::shared_ptr<Product> vipStarterPack_;
};

}  // namespace Ornavel::UI::Window
