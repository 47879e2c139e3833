#pragma once
// The fleet page of the main screen: a strip of tabs, one per ship class, the viewed ship's
// picture, name, skin and stat rows, and the buttons to skins, to the upgrade of a built ship and
// to the creation of an unbuilt one, which navigate by raising events for the menu shell (the
// pirates button only clicks). A built ship's select button makes it the current ship once the
// server confirms. While shown, the page redraws on stuff, level, new-skin, upgrade and creation
// events of the data store.
#include <memory>
#include <vector>

#include "data/stuff/E_StuffTypeId.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/ui/widgets/Button.h"
#include "ui/pages/Page.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Ornavel {
class Ship;
class Skin;
struct Stuff;
}  // namespace Ornavel

namespace Ornavel::Menu::Ships {

class ShipInfoView;
class ShipTabsView;

class ShipPage : public UI::Page {
public:
    static constexpr const char* kClickSound = "Sounds/Click";

    Engine::Event<> onPiratesButtonClicked;
    Engine::Event<> onSkinsButtonClicked;
    Engine::Event<> onUpgradeButtonClicked;
    Engine::Event<> onCreateButtonClicked;

    bool IsShowTopBar() const override { return false; }
    void Init() override;
    void Show() override;
    void UpdateContent() override;
    // The viewed ship becomes that class (built or not); the page does not redraw.
    void SetSelectShip(int shipTypeId);
    // Views that class and, when it is built and not current yet, asks the server to make it the
    // current ship.
    void SetCurrentShip(int shipTypeId);

    const std::shared_ptr<Ship>& SelectShip() const { return selectShip_; }
    Engine::Button* PiratesButton() const { return piratesButton_.Get(); }
    Engine::Button* SkinsButton() const { return skinsButton_.Get(); }
    Engine::Button* UpgradeButton() const { return upgradeButton_.Get(); }
    Engine::Button* CreateButton() const { return createButton_.Get(); }
    void SetButtons(Engine::Button* pirates, Engine::Button* skins, Engine::Button* upgrade,
                    Engine::Button* create);
    ShipInfoView* GetShipInfoView() const { return shipInfoView_.Get(); }
    ShipTabsView* GetShipTabsView() const { return shipTabsView_.Get(); }
    Engine::Image* ShipIconImage() const { return shipIconImage_.Get(); }
    Engine::Text* ShipNameText() const { return shipNameText_.Get(); }
    Engine::GameObject* ShipNameLockGO() const { return shipNameLockGO_.Get(); }
    Engine::Text* SkinNameText() const { return skinNameText_.Get(); }
    Engine::Text* SkinRarityText() const { return skinRarityText_.Get(); }
    Engine::GameObject* NotCreatedGO() const { return notCreatedGO_.Get(); }

    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PiratesButton_OnClick();
    void SkinsButton_OnClick();
    void UpgradeButton_OnClick();
    void CreateButton_OnClick();
    void ShipTabsView_OnActiveTabChenged(int shipTypeId);
    void ShipTabsView_OnSelectTabChenged(int shipTypeId);
    void DataManager_OnStuffChanged(E_StuffTypeId stuffTypeId, int count);
    void DataManager_OnUserLevelChenged(int oldLevel, int newLevel);
    void DataManager_OnNewSkinAdded(std::shared_ptr<Skin> skin);
    void DataManager_OnShipUpgraded(std::shared_ptr<Ship> ship,
                                    const std::vector<std::shared_ptr<Stuff>>& price, E_StuffTypeId extraId,
                                    bool success);
    void DataManager_OnShipCreated(std::shared_ptr<Ship> ship,
                                   const std::vector<std::shared_ptr<Stuff>>& price, E_StuffTypeId extraId);
    Engine::Routine SendingShipCurrent(int shipId);

    Engine::Ref<ShipInfoView> shipInfoView_;
    Engine::Ref<ShipTabsView> shipTabsView_;
    Engine::Ref<Engine::Image> shipIconImage_;
    Engine::Ref<Engine::Text> shipNameText_;
    Engine::Ref<Engine::GameObject> shipNameLockGO_;
    Engine::Ref<Engine::Text> skinNameText_;
    Engine::Ref<Engine::Text> skinRarityText_;
    Engine::Ref<Engine::GameObject> notCreatedGO_;
    Engine::Ref<Engine::Button> piratesButton_;
    Engine::Ref<Engine::Button> skinsButton_;
    Engine::Ref<Engine::Button> upgradeButton_;
    Engine::Ref<Engine::Button> createButton_;
    std::shared_ptr<Ship> selectShip_;
};

}  // namespace Ornavel::Menu::Ships
