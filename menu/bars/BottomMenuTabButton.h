#pragma once
// A button of the bottom menu: the selected one is wider, its icon full size and its caption
// white and larger. A change of state animates size, icon scale and caption colour over about
// 0.1 s from the start values of that change; the caption size switches at the end. A change
// during an animation cuts it and runs the other one from its start.
#include <optional>

#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/loop/RoutineHandle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/canvas/Color.h"
#include "ui/pages/TabButton.h"

namespace Engine {
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Ornavel::Menu {

class BottomMenuTabButton : public UI::TabButton {
public:
    static constexpr float speed = 10.0f;
    static constexpr Engine::Vector2 selectButtonSizeDelta{280.0f, 170.0f};
    static constexpr Engine::Vector2 unselectButtonSizeDelta{200.0f, 170.0f};
    static constexpr Engine::Vector3 selectIconScale{1.0f, 1.0f, 1.0f};
    static constexpr Engine::Vector3 unselectIconScale{0.76f, 0.76f, 1.0f};
    static constexpr Engine::Color selectNameColor = Engine::Color::FromBytes(255, 255, 255, 255);
    // 6.2:1 on the bar's panel fill; the lit name is white on its blue tab (6.4:1).
    static constexpr Engine::Color unselectNameColor = Engine::Color::FromBytes(169, 180, 196, 255);
    static constexpr int selectNameFontSize = 42;
    static constexpr int unselectNameFontSize = 38;

    Engine::Image* IconImage() const { return iconImage_.Get(); }
    void SetIconImage(Engine::Image* image) { iconImage_ = Engine::Ref<Engine::Image>(image); }
    Engine::Text* NameText() const { return nameText_.Get(); }
    void SetNameText(Engine::Text* text) { nameText_ = Engine::Ref<Engine::Text>(text); }
    bool IsAnimating() const { return animationCoroutine_.has_value(); }

    void ApplyState() override;
    void ApplyOn();
    void ApplyOff();

protected:
    void Start() override;

private:
    Engine::Routine StateCoroutine(bool on);
    void ApplyLook(Engine::Vector2 size, Engine::Vector3 iconScale, Engine::Color nameColor);
    Engine::RectTransform* ButtonRect();

    Engine::Ref<Engine::Image> iconImage_;
    Engine::Ref<Engine::Text> nameText_;
    Engine::Ref<Engine::RectTransform> butonRT_;
    std::optional<Engine::RoutineHandle> animationCoroutine_;
    bool started_ = false;
};

}  // namespace Ornavel::Menu
