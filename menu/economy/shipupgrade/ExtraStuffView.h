#pragma once
// One extra stuff (a draft or a folio) offered for a ship's next step, as a tab of the extra
// selector: its icon and owned count, dimmed while none is owned, with an add button that leads
// to the folio crafting (drafts are never crafted, so they never show it). The tab's index is
// the stuff id; the selector keeps the on mark itself, without a tab group.
#include "data/stuff/E_StuffGroup.h"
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

namespace Ornavel::Menu::ShipUpgrade {

class ExtraStuffView : public UI::TabButton {
public:
    static constexpr const char* kClickSound = "Sounds/Click";
    static constexpr Engine::Color kNormalIconColor = Engine::Color::White();
    static constexpr Engine::Color kDeficitIconColor = Engine::Color(1.0f, 1.0f, 1.0f, 0.5f);
    static constexpr Engine::Color kNormalTextColor = Engine::Color::White();
    static constexpr Engine::Color kDeficitTextColor = Engine::Color::FromBytes(255, 118, 49, 255);

    Engine::Event<E_StuffTypeId> onAddButtonClicked;

    void Set(E_StuffTypeId stuffTypeId);
    void ApplyState() override;
    void UpdateContent() override;
    void AddButton_OnClick();

    E_StuffTypeId StuffTypeId() const { return stuffTypeId_; }
    E_StuffGroup StuffGroup() const { return stuffGroup_; }
    Engine::GameObject* OnGO() const { return onGO_.Get(); }
    Engine::Image* IconImage() const { return iconImage_.Get(); }
    Engine::Text* ValueText() const { return valueText_.Get(); }
    Engine::Button* AddButton() const { return addButton_.Get(); }

    static Engine::GameObject* CreateTemplate();

private:
    Engine::Ref<Engine::GameObject> onGO_;
    Engine::Ref<Engine::Image> iconImage_;
    Engine::Ref<Engine::Text> valueText_;
    Engine::Ref<Engine::Button> addButton_;
    E_StuffTypeId stuffTypeId_ = E_StuffTypeId::None;
    E_StuffGroup stuffGroup_ = E_StuffGroup::Resources;
    bool addButtonWired_ = false;
};

}  // namespace Ornavel::Menu::ShipUpgrade
