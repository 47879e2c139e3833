#pragma once
// Builds the ship the ships page has selected, or raises an owned ship by one level: the ship
// now and after the step, the price against the player's counts and the choice of the one extra
// stuff the step consumes. Missing price stuff can be bought here, missing gold leads to the
// store. The server performs the step and decides an upgrade's outcome; the page books the
// result in the data store and shows the result window. It is left with its back button, which
// the back key presses too; a ship at the top level never stays on it.
#include <memory>

#include "data/stuff/E_StuffTypeId.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/ui/widgets/Button.h"
#include "ui/pages/IPageBackBehavior.h"
#include "ui/pages/Page.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Ornavel {
class Ship;
}  // namespace Ornavel

namespace Ornavel::Menu::ShipUpgrade {

class ExtraStuffSelectView;
class ShipInfoView;
class ShipPriceView;

class ShipUpgradePage : public UI::Page, public UI::IPageBackBehavior {
public:
    static constexpr const char* kClickSound = "Sounds/Click";

    void Show() override;
    void UpdateContent() override;
    // Presses the back button, so the key sounds and leads back like the button.
    void Back() override;

    const std::shared_ptr<Ship>& SelectShip() const { return selectShip_; }
    Engine::Button* BackButton() const { return backButton_.Get(); }
    Engine::Button* UpgradeButton() const { return upgradeButton_.Get(); }
    Engine::Button* CreateButton() const { return createButton_.Get(); }
    void SetBackButton(Engine::Button* button) { backButton_ = Engine::Ref<Engine::Button>(button); }
    ShipInfoView* GetShipInfoView() const { return shipInfoView_.Get(); }
    ExtraStuffSelectView* GetExtraStuffSelectView() const { return extraStuffSelectView_.Get(); }
    ShipPriceView* GetShipPriceView() const { return shipPriceView_.Get(); }

    static Engine::GameObject* CreateTemplate();

protected:
    // Wires the views and buttons as the page first becomes active, before the first Show's
    // refresh, which may already press the back button.
    void Awake() override;

private:
    void BackButton_OnClick();
    void UpgradeButton_OnClick();
    void CreateButton_OnClick();
    void ExtraStuffSelectView_OnStuffSelected(bool isEnough);
    void ExtraStuffSelectView_OnAddButtonClick(E_StuffTypeId stuffTypeId);
    void ShipPriceView_OnAddButtonClicked(E_StuffTypeId stuffTypeId);

    void CreateOrUpgradeShip();
    void ShowStuffBuy(E_StuffTypeId stuffTypeId);
    void ShowGoldBuy();
    void ShowSelectDraftWindow(E_StuffTypeId selectedStuffTypeId);
    void ShowCraftFolioWindow(int shipTypeId, E_StuffTypeId selectedStuffTypeId);
    Engine::Routine SendingBuyStuff(E_StuffTypeId stuffTypeId, int count);
    Engine::Routine SendingCreateShip(int shipTypeId);
    Engine::Routine SendingUpgradeShip(int shipId, E_StuffTypeId extraId);

    Engine::Ref<ShipInfoView> shipInfoView_;
    Engine::Ref<ExtraStuffSelectView> extraStuffSelectView_;
    Engine::Ref<ShipPriceView> shipPriceView_;
    Engine::Ref<Engine::Button> backButton_;
    Engine::Ref<Engine::Button> upgradeButton_;
    Engine::Ref<Engine::Button> createButton_;
    std::shared_ptr<Ship> selectShip_;
};

}  // namespace Ornavel::Menu::ShipUpgrade
