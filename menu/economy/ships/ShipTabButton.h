#pragma once
// One ship class in the strip of the ships page. Two marks run side by side: on (the tab being
// viewed, from the tab group) and select (the current ship, from the selectable group). A built
// class shows its level and, while viewed and not current, a select button that makes it the
// current ship; an unbuilt class shows its level requirement until the player reaches it, then
// the create text. The notice mark says the class can be built or raised now; a numeric badge
// counts the class's new skins.
#include <memory>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/canvas/Color.h"
#include "ui/pages/ISelectableTabButton.h"
#include "ui/pages/TabButton.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace Engine

namespace Ornavel {
class Ship;
}  // namespace Ornavel

namespace Ornavel::UI {
class NumericNoticeView;
}  // namespace Ornavel::UI

namespace Ornavel::Menu::Ships {

class ShipTabButton : public UI::TabButton, public UI::ISelectableTabButton {
public:
    static constexpr const char* kClickSound = "Sounds/Click";
    static constexpr Engine::Color kIconNormalColor = Engine::Color::FromBytes(255, 255, 255, 255);
    static constexpr Engine::Color kIconActiveColor = Engine::Color::FromBytes(255, 255, 255, 120);

    // Raised with the ship type id by the select button.
    Engine::Event<int> onSelectButtonClicked;

    void Init(std::shared_ptr<Ship> ship);
    void ApplyState() override;
    void UpdateContent() override;
    bool IsSelect() const override { return isSelect_; }
    // Stores the value and always redraws.
    void SetIsSelect(bool value) override;
    void SelectButton_OnClick();

    const std::shared_ptr<Ship>& GetShip() const { return ship_; }
    Engine::Image* BgImage() const { return bgImage_.Get(); }
    Engine::Image* IconImage() const { return iconImage_.Get(); }
    Engine::Text* LevelText() const { return levelText_.Get(); }
    Engine::Text* NameText() const { return nameText_.Get(); }
    Engine::Text* LockText() const { return lockText_.Get(); }
    Engine::Text* CreateText() const { return createText_.Get(); }
    Engine::Button* SelectButton() const { return selectButton_.Get(); }
    Engine::GameObject* ActiveGO() const { return activeGO_.Get(); }
    Engine::GameObject* SelectGO() const { return selectGO_.Get(); }
    Engine::GameObject* UpgradeNoticeGO() const { return upgradeNoticeGO_.Get(); }
    // The count of the class's new skins.
    UI::NumericNoticeView* GetNumericNoticeView() const { return numericNoticeView_.Get(); }
    const std::shared_ptr<const Engine::Sprite>& BgNormalSprite() const { return bgNormalSprite_; }
    const std::shared_ptr<const Engine::Sprite>& BgSelectSprite() const { return bgSelectSprite_; }
    const std::shared_ptr<const Engine::Sprite>& BgLockSprite() const { return bgLockSprite_; }

    // The tab template: a button with its background, icon, texts, marks and select button.
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;

private:
    Engine::Ref<Engine::Image> bgImage_;
    Engine::Ref<Engine::Image> iconImage_;
    Engine::Ref<Engine::Text> levelText_;
    Engine::Ref<Engine::Text> nameText_;
    Engine::Ref<Engine::Button> selectButton_;
    Engine::Ref<Engine::GameObject> activeGO_;
    Engine::Ref<Engine::GameObject> selectGO_;
    Engine::Ref<Engine::GameObject> upgradeNoticeGO_;
    Engine::Ref<Engine::Text> lockText_;
    Engine::Ref<Engine::Text> createText_;
    Engine::Ref<UI::NumericNoticeView> numericNoticeView_;
    std::shared_ptr<const Engine::Sprite> bgNormalSprite_;
    std::shared_ptr<const Engine::Sprite> bgSelectSprite_;
    std::shared_ptr<const Engine::Sprite> bgLockSprite_;
    std::shared_ptr<Ship> ship_;
    bool isSelect_ = false;
};

}  // namespace Ornavel::Menu::Ships
