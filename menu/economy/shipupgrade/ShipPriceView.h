#pragma once
// The price of a ship's step (the upgrade price of a built ship, the creation price of an
// unbuilt one) against the player's counts, one line view per stuff kind, and the list of the
// kinds the player is short of, in the order of the price lines. Views of kinds that the price
// does not hold keep what they showed.
#include <memory>
#include <vector>

#include "base/OrderedMap.h"
#include "data/stuff/E_StuffTypeId.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace Ornavel {
class Ship;
}  // namespace Ornavel

namespace Ornavel::Menu::ShipUpgrade {

class PriceStuffView;

class ShipPriceView : public Engine::Behaviour {
public:
    static constexpr const char* kClickSound = "Sounds/Click";
    using StuffTypeIdPriceStuffViewDictionary = Base::OrderedMap<E_StuffTypeId, Engine::Ref<PriceStuffView>>;

    Engine::Event<E_StuffTypeId> onAddButtonClicked;

    void Set(std::shared_ptr<Ship> ship);
    void UpdateContent();

    const std::vector<E_StuffTypeId>& NotEnoughStuffs() const { return notEnoughStuffs_; }
    const StuffTypeIdPriceStuffViewDictionary& PriceStuffViews() const { return priceStuffViews_; }
    PriceStuffView* GetPriceStuffView(E_StuffTypeId stuffTypeId) const;
    Engine::Text* TitleText() const { return titleText_.Get(); }

    // "ShipPriceView" under `parent`, with a line for each kind a creation price holds.
    static ShipPriceView* Create(Engine::GameObject* parent);

protected:
    void Start() override;

private:
    void PriceStuffView_OnAddButtonClicked(E_StuffTypeId stuffTypeId);

    Engine::Ref<Engine::Text> titleText_;
    StuffTypeIdPriceStuffViewDictionary priceStuffViews_;
    std::shared_ptr<Ship> ship_;
    std::vector<E_StuffTypeId> notEnoughStuffs_;
};

}  // namespace Ornavel::Menu::ShipUpgrade
