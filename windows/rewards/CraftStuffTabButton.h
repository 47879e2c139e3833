#pragma once
// One folio of the crafting window: its icon and held count, dimmed and in the deficit colour
// while none is held, with a mark while it is the folio on show.
#include <memory>

#include "engine/scene/Ref.h"
#include "engine/ui/canvas/Color.h"
#include "ui/pages/TabButton.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Ornavel {
struct Stuff;
}

namespace Ornavel::UI::Window::SelectDraft {

class CraftStuffTabButton : public TabButton {
public:
    // `stuff` is the store's own entry, so later refreshes read the current count.
    void Set(std::shared_ptr<Stuff> stuff);
    void UpdateContent() override;
    void ApplyState() override;

    bool IsEnough() const { return isEnough_; }
    const std::shared_ptr<Stuff>& GetStuff() const { return stuff_; }
    Engine::GameObject* OnGO() const { return onGO_.Get(); }
    Engine::Image* IconImage() const { return iconImage_.Get(); }
    Engine::Text* CountText() const { return countText_.Get(); }
    Engine::Color NormalIconColor() const { return normalIconColor_; }
    Engine::Color DeficitIconColor() const { return deficitIconColor_; }
    Engine::Color NormalCountColor() const { return normalCountColor_; }
    Engine::Color DeficitCountColor() const { return deficitCountColor_; }

    // A tab with its icon, count and on mark.
    static Engine::GameObject* CreateTemplate();

private:
    Engine::Ref<Engine::GameObject> onGO_;
    Engine::Ref<Engine::Image> iconImage_;
    Engine::Ref<Engine::Text> countText_;
    Engine::Color normalIconColor_ = Engine::Color::White();
    Engine::Color deficitIconColor_{1.0f, 1.0f, 1.0f, 0.4f};
    Engine::Color normalCountColor_ = Engine::Color::White();
    Engine::Color deficitCountColor_ = Engine::Color::FromBytes(255, 118, 49);
    std::shared_ptr<Stuff> stuff_;
    bool isEnough_ = false;
};

}  // namespace Ornavel::UI::Window::SelectDraft
