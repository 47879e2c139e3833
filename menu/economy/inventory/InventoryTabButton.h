#pragma once
// The tabs of the inventory grid and its filter row. An item tab knows the filters it appears
// under; one that is out of stock (`CanFilter` false) stays hidden whatever the filter. A stuff
// tab draws a resource at 0 dimmed without its count and hides any other stuff at 0; a potion tab
// keeps an active potion on show with its effects, its matches left and a pulsing icon even at 0,
// and never shows the newbie potion; a chest tab hides at 0.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/canvas/Color.h"
#include "menu/economy/inventory/E_FilterType.h"
#include "ui/pages/TabButton.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Ornavel {
class Chest;
struct Stuff;
class StuffType;
struct UsedStuff;
namespace Core {
class Scale;
}  // namespace Core
namespace UI {
class NumericNoticeView;
}  // namespace UI
}  // namespace Ornavel

namespace Ornavel::Menu::Inventory {

class InventoryTabButton : public UI::TabButton {
public:
    Engine::Image* IconImage() const { return iconImage_.Get(); }
    Engine::Text* CountText() const { return countText_.Get(); }
    Engine::GameObject* OnGO() const { return onGO_.Get(); }
    void SetParts(Engine::Image* iconImage, Engine::Text* countText, Engine::GameObject* onGO);

    const std::vector<E_FilterType>& FilterTypes() const { return filterTypes_; }
    bool CanFilter() const { return canFilter_; }
    bool HasFilter(E_FilterType filterType) const;

    void ApplyState() override;

protected:
    // The tab's rectangle with an icon, a count and the on highlight.
    static InventoryTabButton* Build(Engine::GameObject* root, InventoryTabButton* tab);
    void SetFilterTypes(std::vector<E_FilterType> filterTypes) { filterTypes_ = std::move(filterTypes); }
    void SetCanFilter(bool value) { canFilter_ = value; }

private:
    Engine::Ref<Engine::Image> iconImage_;
    Engine::Ref<Engine::Text> countText_;
    Engine::Ref<Engine::GameObject> onGO_;
    std::vector<E_FilterType> filterTypes_;
    bool canFilter_ = false;
};

class StuffTabButton : public InventoryTabButton {
public:
    static constexpr Engine::Color normalIconColor = Engine::Color::White();
    static constexpr Engine::Color deficitIconColor{1.0f, 1.0f, 1.0f, 0.2f};

    const std::shared_ptr<Ornavel::Stuff>& Stuff() const { return stuff_; }
    const std::shared_ptr<Ornavel::StuffType>& StuffType() const { return stuffType_; }
    Engine::GameObject* NewGO() const { return newGO_.Get(); }
    void SetNewGO(Engine::GameObject* newGO) { newGO_ = Engine::Ref<Engine::GameObject>(newGO); }

    void Set(const std::shared_ptr<Ornavel::Stuff>& stuff);
    void UpdateContent() override;
    void ApplyState() override;

    static Engine::GameObject* CreateTemplate();

protected:
    static void BuildStuffTab(Engine::GameObject* root, StuffTabButton* tab);

private:
    std::shared_ptr<Ornavel::Stuff> stuff_;
    std::shared_ptr<Ornavel::StuffType> stuffType_;
    Engine::Ref<Engine::GameObject> newGO_;
};

class PotionStuffTabButton : public StuffTabButton {
public:
    Engine::GameObject* Particle1GO() const { return particle1GO_.Get(); }
    Engine::GameObject* Particle2GO() const { return particle2GO_.Get(); }
    Core::Scale* IconScale() const { return iconScale_.Get(); }
    // The active potion's matches left; hidden while none runs.
    UI::NumericNoticeView* GetNumericNoticeView() const { return numericNoticeView_.Get(); }
    // The active potion of this kind, or null.
    const std::shared_ptr<UsedStuff>& GetUsedStuff() const { return usedStuff_; }

    void UpdateContent() override;
    void ApplyState() override;

    static Engine::GameObject* CreateTemplate();

private:
    Engine::Ref<Engine::GameObject> particle1GO_;
    Engine::Ref<Engine::GameObject> particle2GO_;
    Engine::Ref<Core::Scale> iconScale_;
    Engine::Ref<UI::NumericNoticeView> numericNoticeView_;
    std::shared_ptr<UsedStuff> usedStuff_;
};

class ChestTabButton : public InventoryTabButton {
public:
    const std::shared_ptr<Ornavel::Chest>& Chest() const { return chest_; }
    Engine::GameObject* NewGO() const { return newGO_.Get(); }

    void Set(const std::shared_ptr<Ornavel::Chest>& chest);
    void UpdateContent() override;

    static Engine::GameObject* CreateTemplate();

private:
    std::shared_ptr<Ornavel::Chest> chest_;
    Engine::Ref<Engine::GameObject> newGO_;
};

class FilterTabButton : public UI::TabButton {
public:
    static constexpr Engine::Color onIconColor = Engine::Color::White();
    static constexpr Engine::Color offIconColor{1.0f, 1.0f, 1.0f, 0.4f};

    Engine::Image* IconImage() const { return iconImage_.Get(); }
    Engine::GameObject* OverlayGO() const { return overlayGO_.Get(); }

    void ApplyState() override;

    // A filter tab named `name` under `parent`, at `position`.
    static FilterTabButton* Create(Engine::GameObject* parent, const std::string& name,
                                   Engine::Vector2 position);

private:
    Engine::Ref<Engine::Image> iconImage_;
    Engine::Ref<Engine::GameObject> overlayGO_;
};

}  // namespace Ornavel::Menu::Inventory
