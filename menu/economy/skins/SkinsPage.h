#pragma once
// The skins the player owns for the ship chosen on the ship pages, as cards, the most precious
// first, the ship's current skin marked. A tap opens the action window at the card: apply the
// skin, show its details, or sell it after a confirmation. Apply and sell go to the server first
// and are booked in `DataManager` once confirmed; a refusal shows the error window and changes
// nothing. Leaving the page clears the new marks of the ship's skins.
//
// The cards are rebuilt at every show from the ship chosen then, taken from and returned to the
// object pool; the card tab group is keyed by skin instance id.
#include <memory>

#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/math/Vector3.h"
#include "menu/pages/SinglePage.h"

namespace Engine {
class GameObject;
class ScrollRect;
class Template;
class Text;
}  // namespace Engine

namespace Ornavel {
class Ship;
class Skin;
namespace UI {
class SelectableTabGroup;
}  // namespace UI
}  // namespace Ornavel

namespace Ornavel::Menu {

class SkinTabButton;

class SkinsPage : public SinglePage {
public:
    static constexpr const char* kCardTemplatePath = "Menu/SkinTabButton";

    void Init() override;
    void Show() override;
    void UpdateContent() override;
    void Hide() override;

    void SelectItem(int index);
    void RemoveItem(int index);
    void ShowSkinActionWindow(const std::shared_ptr<Skin>& skin, bool canApply, bool canSell,
                              Engine::Vector3 targetPosition);
    void ShowSkinInfoWindow(const std::shared_ptr<Skin>& skin, bool canApply, bool canSell);
    void ShowSkinConfirmSellWindow(const std::shared_ptr<Skin>& skin);
    Engine::Routine SendingSetShipSkin(int shipId, int skinId);
    Engine::Routine SendingSellSkin(int skinId);
    void TabGroup_OnActiveTabChanged(int index);

    Engine::Text* TitleText() const { return titleText_.Get(); }
    Engine::GameObject* NoSkinsGO() const { return noSkinsGO_.Get(); }
    Engine::ScrollRect* GetScrollRect() const { return scrollRect_.Get(); }
    const std::shared_ptr<Ship>& SelectShip() const { return selectShip_; }
    UI::SelectableTabGroup* TabGroup() const { return tabGroup_.Get(); }
    // The card of that skin instance, or null.
    SkinTabButton* CardOf(int skinId) const;

    static Engine::GameObject* CreateTemplate();

private:
    void RecycleCards();

    std::shared_ptr<const Engine::Template> skinTabButtonPrefab_;
    Engine::Ref<Engine::Text> titleText_;
    Engine::Ref<Engine::GameObject> noSkinsGO_;
    Engine::Ref<Engine::ScrollRect> scrollRect_;
    std::shared_ptr<Ship> selectShip_;
    Engine::Ref<UI::SelectableTabGroup> tabGroup_;
};

}  // namespace Ornavel::Menu
