#pragma once
// The choice of the one extra stuff that a ship's next step consumes besides its price: a tab
// per candidate (every extra line of a built ship, the creation draft of an unbuilt one) in the
// catalogue's sort order, the selected extra's description and, for a built ship, the displayed
// chance of the upgrade. The chance is display only; the server decides the outcome.
#include <memory>

#include "base/OrderedMap.h"
#include "data/stuff/E_StuffTypeId.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
class RectTransform;
class Template;
class Text;
}  // namespace Engine

namespace Ornavel {
class Ship;
}  // namespace Ornavel

namespace Ornavel::Menu::ShipUpgrade {

class ExtraStuffView;

class ExtraStuffSelectView : public Engine::Behaviour {
public:
    using ExtraStuffTabViews = Base::OrderedMap<E_StuffTypeId, Engine::Ref<ExtraStuffView>>;

    // The add button of an extra view was pressed; that extra is selected first.
    Engine::Event<E_StuffTypeId> onAddButtonClick;
    // An extra was selected; the argument is IsEnoughSelectedStuff.
    Engine::Event<bool> onStuffSelected;

    void Set(std::shared_ptr<Ship> ship);
    // The title by the extras' group, the views rebuilt, and the selection kept while the ship
    // still offers it (else the first extra it offers).
    void UpdateContent();
    void UpdateStuffs();
    void SelectStuff(E_StuffTypeId stuffTypeId);
    // None stands for the first extra the ship offers; a ship that offers none keeps None.
    void SetExtraStuffTypeId(E_StuffTypeId value);
    void AddButton_OnClick(E_StuffTypeId stuffTypeId);

    E_StuffTypeId ExtraStuffTypeId() const { return extraStuffTypeId_; }
    bool IsEnoughSelectedStuff() const { return isEnoughSelectedStuff_; }
    const ExtraStuffTabViews& ExtraStuffTabViewsMap() const { return extraStuffTabViews_; }
    Engine::Text* TitleText() const { return titleText_.Get(); }
    Engine::Text* DescriptionText() const { return descriptionText_.Get(); }
    Engine::Text* ChanceText() const { return chanceText_.Get(); }
    Engine::RectTransform* ExtraStuffGroup() const { return extraStuffGroup_.Get(); }

    // "ExtraStuffSelectView" under `parent`.
    static ExtraStuffSelectView* Create(Engine::GameObject* parent);

private:
    void View_OnClick(int index);

    Engine::Ref<Engine::Text> titleText_;
    Engine::Ref<Engine::RectTransform> extraStuffGroup_;
    std::shared_ptr<const Engine::Template> extraStuffViewPrefab_;
    Engine::Ref<Engine::Text> descriptionText_;
    Engine::Ref<Engine::Text> chanceText_;
    std::shared_ptr<Ship> ship_;
    ExtraStuffTabViews extraStuffTabViews_;
    E_StuffTypeId extraStuffTypeId_ = E_StuffTypeId::None;
    bool isEnoughSelectedStuff_ = false;
};

}  // namespace Ornavel::Menu::ShipUpgrade
