#pragma once
// Builds the ship the ships page has selected, or raises an owned ship by one level. It is left
// with its back button, which the back key presses too.
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "ui/IPageBackBehavior.h"
#include "ui/Page.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Ornavel::Menu::ShipUpgrade {

class ShipUpgradePage : public UI::Page, public UI::IPageBackBehavior {
public:
    static constexpr const char* kClickSound = "Sounds/Click";

    Engine::Button* BackButton() const { return backButton_.Get(); }
    void SetBackButton(Engine::Button* button) { backButton_ = Engine::Ref<Engine::Button>(button); }

    // Presses the back button, so the key sounds and leads back like the button.
    void Back() override;

    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;

private:
    void BackButton_OnClick();

    Engine::Ref<Engine::Button> backButton_;
};

}  // namespace Ornavel::Menu::ShipUpgrade
