#pragma once
// The pass button of the banner: usable and showing its offer face while the pass is not
// bought, with a sticker that names the sale while one runs. A click plays the click sound and
// raises `onClicked`.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace Ornavel::Menu::BattleSeason {

class InfoButton : public Engine::Behaviour {
public:
    static constexpr const char* kClickSound = "Sounds/Click";

    Engine::Event<> onClicked;

    void ApplyPremiumAvailable(bool value);
    void SetSaleStatus(bool value);

    Engine::Button* GetButton() const { return button_.Get(); }
    Engine::GameObject* PremiumAvailableGO() const { return premiumAvailableGO_.Get(); }
    Engine::GameObject* PremiumNotAvailableGO() const { return premiumNotAvailableGO_.Get(); }
    Engine::Text* StickerText() const { return stickerText_.Get(); }

    static InfoButton* Create(Engine::GameObject* parent);

protected:
    void Awake() override;

private:
    void Button_OnClick();

    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::GameObject> premiumAvailableGO_;
    Engine::Ref<Engine::GameObject> premiumNotAvailableGO_;
    Engine::Ref<Engine::Text> stickerText_;
};

}  // namespace Ornavel::Menu::BattleSeason
