#pragma once
// One price line of a ship's step: the owned count against the needed one ("{owned}/{needed}"),
// dimmed with an add button while the player is short.
#include "data/stuff/E_StuffTypeId.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/canvas/Color.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Ornavel::Menu::ShipUpgrade {

class PriceStuffView : public Engine::Behaviour {
public:
    static constexpr const char* kClickSound = "Sounds/Click";
    static constexpr Engine::Color kNormalIconColor = Engine::Color::White();
    static constexpr Engine::Color kDeficitIconColor = Engine::Color(1.0f, 1.0f, 1.0f, 0.5f);
    static constexpr Engine::Color kNormalTextColor = Engine::Color::White();
    static constexpr Engine::Color kDeficitTextColor = Engine::Color::FromBytes(255, 118, 49, 255);

    Engine::Event<E_StuffTypeId> onAddButtonClicked;

    // `count` is the needed amount, `total` the owned one.
    void Set(int count, int total);
    void AddButton_OnClick();

    E_StuffTypeId StuffTypeId() const { return stuffTypeId_; }
    Engine::Image* IconImage() const { return iconImage_.Get(); }
    Engine::Text* ValueText() const { return valueText_.Get(); }
    Engine::Button* AddButton() const { return addButton_.Get(); }

    // A line of that stuff kind named "PriceStuffView_<id>" under `parent`.
    static PriceStuffView* Create(Engine::GameObject* parent, E_StuffTypeId stuffTypeId, float x);

protected:
    void Start() override;

private:
    E_StuffTypeId stuffTypeId_ = E_StuffTypeId::None;
    Engine::Ref<Engine::Image> iconImage_;
    Engine::Ref<Engine::Text> valueText_;
    Engine::Ref<Engine::Button> addButton_;
};

}  // namespace Ornavel::Menu::ShipUpgrade
