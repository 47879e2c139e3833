#pragma once
// A tab whose icon is bright while the tab is on and faded while it is off.
#include "engine/scene/Ref.h"
#include "engine/ui/canvas/Color.h"
#include "ui/pages/TabButton.h"

namespace Engine {
class Image;
}  // namespace Engine

namespace Ornavel::Menu {

class StyleTabButton : public UI::TabButton {
public:
    Engine::Image* Icon() const { return icon_.Get(); }
    void SetIcon(Engine::Image* icon) { icon_ = icon; }
    Engine::Color OnIconColor() const { return onIconColor_; }
    Engine::Color OffIconColor() const { return offIconColor_; }

    void ApplyState() override;

private:
    Engine::Ref<Engine::Image> icon_;
    Engine::Color onIconColor_{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color offIconColor_{1.0f, 1.0f, 1.0f, 0.4f};
};

}  // namespace Ornavel::Menu
