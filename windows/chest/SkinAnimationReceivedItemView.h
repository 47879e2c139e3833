#pragma once
// The skin card: the ship class with the skin's name, the rarity's name in its colour and the
// skin card widget. Nothing counts: its animation ends within `StartAnimation`.
#include <memory>

#include "data/ships/SkinType.h"
#include "engine/scene/Ref.h"
#include "windows/chest/BaseAnimationReceivedItemView.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace Ornavel::Menu {
class SkinView;
}  // namespace Ornavel::Menu

namespace Ornavel::UI::Window::OpenChest {

class SkinAnimationReceivedItemView : public BaseAnimationReceivedItemView {
public:
    static constexpr const char* kTemplatePath = "OpenChest/SkinAnimationReceivedItemView";

    // A skin type the catalogue lacks is logged and leaves the card as its template drew it.
    void Set(const std::shared_ptr<ReceivedItem>& receivedItem) override;
    void StartAnimation() override;

    Engine::Text* ShipNameWithSkinText() const { return shipNameWithSkinText_.Get(); }
    Engine::Text* SkinRarityText() const { return skinRarityText_.Get(); }
    Menu::SkinView* GetSkinView() const { return skinView_.Get(); }
    const std::shared_ptr<SkinType>& GetSkinType() const { return skinType_; }

    static Engine::GameObject* CreateTemplate();

private:
    Engine::Ref<Engine::Text> shipNameWithSkinText_;
    Engine::Ref<Engine::Text> skinRarityText_;
    Engine::Ref<Menu::SkinView> skinView_;
    std::shared_ptr<SkinType> skinType_;
};

}  // namespace Ornavel::UI::Window::OpenChest
