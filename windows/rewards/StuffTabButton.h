#pragma once
// One candidate of the draft selection window: the stuff's icon, subgroup name and held count,
// dimmed and in the deficit colour while none is held, with a mark while it is on show. A folio
// that is not held offers an add button, which raises `onAddButtonClicked` with the stuff id
// after the click sound.
#include <memory>

#include "data/stuff/E_StuffTypeId.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/canvas/Color.h"
#include "ui/pages/TabButton.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Ornavel {
struct Stuff;
}

namespace Ornavel::UI::Window::SelectDraft {

class StuffTabButton : public TabButton {
public:
    Engine::Event<E_StuffTypeId> onAddButtonClicked;

    void Set(std::shared_ptr<Stuff> stuff);
    void ApplyState() override;

    bool IsEnough() const { return isEnough_; }
    const std::shared_ptr<Stuff>& GetStuff() const { return stuff_; }
    Engine::GameObject* OnGO() const { return onGO_.Get(); }
    Engine::Image* IconImage() const { return iconImage_.Get(); }
    Engine::Text* CountText() const { return countText_.Get(); }
    Engine::Text* NameText() const { return nameText_.Get(); }
    Engine::Button* AddButton() const { return addButton_.Get(); }

    // A tab with its icon, name, count, on mark and add button.
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;

private:
    void AddButton_OnClick();

    Engine::Ref<Engine::GameObject> onGO_;
    Engine::Ref<Engine::Image> iconImage_;
    Engine::Ref<Engine::Text> countText_;
    Engine::Ref<Engine::Text> nameText_;
    Engine::Ref<Engine::Button> addButton_;
    Engine::Color normalIconColor_ = Engine::Color::White();
    Engine::Color deficitIconColor_{1.0f, 1.0f, 1.0f, 0.4f};
    Engine::Color normalCountColor_ = Engine::Color::White();
    Engine::Color deficitCountColor_ = Engine::Color::FromBytes(255, 118, 49);
    std::shared_ptr<Stuff> stuff_;
    bool isEnough_ = false;
};

}  // namespace Ornavel::UI::Window::SelectDraft
