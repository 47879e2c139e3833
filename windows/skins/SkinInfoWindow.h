#pragma once
// The card of one owned skin: its name in its rarity's colour, its picture over the rarity's
// glow, and a line per bonus property in the skin's order (or a note when it has none), with
// apply and sell as the opener allows. Each button raises its event after the click sound; the
// events keep their subscribers until the window is destroyed after its hide.
#include <memory>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "ui/windowing/DefaultAnimationWindow.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Template;
class Text;
}  // namespace Engine

namespace Ornavel {
class Skin;
}

namespace Ornavel::UI::Window {

class SkinInfoWindow : public DefaultAnimationWindow {
public:
    Engine::Event<> onApplyButtonClicked;
    Engine::Event<> onSellButtonClicked;

    SkinInfoWindow();
    ~SkinInfoWindow() override;

    // Refused with the warning "Use another Show": this window needs its skin.
    void Show(bool animation) override;
    void Show(const Skin& skin, bool canApply, bool canSell, bool animation);

    Engine::GameObject* NonePropertyGO() const { return nonePropertyGO_.Get(); }
    Engine::Text* TitleText() const { return titleText_.Get(); }
    Engine::Image* IconImage() const { return iconImage_.Get(); }
    Engine::Image* GlowImage() const { return glowImage_.Get(); }
    Engine::RectTransform* PropertiesContent() const { return propertiesContent_.Get(); }
    Engine::Button* ApplyButton() const { return applyButton_.Get(); }
    Engine::Button* SellButton() const { return sellButton_.Get(); }

    // The template "Windows/SkinInfoWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;

private:
    void ApplyButton_OnClick();
    void SellButton_OnClick();

    std::shared_ptr<const Engine::Template> propertyViewTemplate_;
    Engine::Ref<Engine::GameObject> nonePropertyGO_;
    Engine::Ref<Engine::Text> titleText_;
    Engine::Ref<Engine::Image> iconImage_;
    Engine::Ref<Engine::Image> glowImage_;
    Engine::Ref<Engine::RectTransform> propertiesContent_;
    Engine::Ref<Engine::Button> applyButton_;
    Engine::Ref<Engine::Button> sellButton_;
};

}  // namespace Ornavel::UI::Window
