#pragma once
// One ingredient line of the folio crafting window: the ingredient's icon and have/need, all in
// the deficit colour while the player holds less than needed, else with only the held figure in
// white.
#include "data/stuff/E_StuffTypeId.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Ornavel::UI::Window::CraftFolio {

class PriceStuffView : public Engine::Behaviour {
public:
    static constexpr const char* normalTextFormat = "<color=#ffffff>{0}</color>/{1}";
    static constexpr const char* deficitTextFormat = "<color=#ff7631>{0}/{1}</color>";

    void Init(E_StuffTypeId stuffTypeId);
    // `count` is the amount needed, `total` the amount held.
    void UpdateContent(int count, int total);
    E_StuffTypeId GetStuffTypeId() const { return stuffTypeId_; }

    Engine::Image* IconImage() const { return iconImage_.Get(); }
    Engine::Text* ValueText() const { return valueText_.Get(); }

    // A line with its icon and figures.
    static Engine::GameObject* CreateTemplate();

private:
    Engine::Ref<Engine::Image> iconImage_;
    Engine::Ref<Engine::Text> valueText_;
    E_StuffTypeId stuffTypeId_ = E_StuffTypeId::None;
};

}  // namespace Ornavel::UI::Window::CraftFolio
