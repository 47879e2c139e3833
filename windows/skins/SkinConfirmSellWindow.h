#pragma once
// The confirmation before a skin is sold: the skin's name and rarity in the rarity's colour, its
// picture over the rarity's glow, and what it sells for (the count of the first sell-price
// line). OK raises `onOkButtonClicked` after the click sound; the opener sells.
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
class Skin;
}

namespace Ornavel::UI::Window {

class SkinConfirmSellWindow : public DefaultAnimationWindow {
public:
    Engine::Event<> onOkButtonClicked;

    // Refused with the warning "Use another Show": this window needs its skin.
    void Show(bool animation) override;
    void Show(const Skin& skin, bool animation);
    void Hide(bool animation) override;

    Engine::Text* NameText() const { return nameText_.Get(); }
    Engine::Text* RarityText() const { return rarityText_.Get(); }
    Engine::Image* IconImage() const { return iconImage_.Get(); }
    Engine::Image* GlowImage() const { return glowImage_.Get(); }
    Engine::Text* PriceText() const { return priceText_.Get(); }
    Engine::Button* OkButton() const { return okButton_.Get(); }

    // The template "Windows/SkinConfirmSellWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;

private:
    void OkButton_OnClick();

    Engine::Ref<Engine::Text> nameText_;
    Engine::Ref<Engine::Text> rarityText_;
    Engine::Ref<Engine::Image> iconImage_;
    Engine::Ref<Engine::Image> glowImage_;
    Engine::Ref<Engine::Text> priceText_;
    Engine::Ref<Engine::Button> okButton_;
};

}  // namespace Ornavel::UI::Window
