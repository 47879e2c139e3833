#pragma once
// The fleet page of the main screen. Its skins, upgrade and create buttons navigate by raising
// events for the menu shell; the pirates button only clicks.
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "ui/Page.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Ornavel::Menu::Ships {

class ShipPage : public UI::Page {
public:
    static constexpr const char* kClickSound = "Sounds/Click";

    Engine::Event<> onPiratesButtonClicked;
    Engine::Event<> onSkinsButtonClicked;
    Engine::Event<> onUpgradeButtonClicked;
    Engine::Event<> onCreateButtonClicked;

    Engine::Button* PiratesButton() const { return piratesButton_.Get(); }
    Engine::Button* SkinsButton() const { return skinsButton_.Get(); }
    Engine::Button* UpgradeButton() const { return upgradeButton_.Get(); }
    Engine::Button* CreateButton() const { return createButton_.Get(); }
    void SetButtons(Engine::Button* pirates, Engine::Button* skins, Engine::Button* upgrade,
                    Engine::Button* create);

    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;

private:
    void PiratesButton_OnClick();
    void SkinsButton_OnClick();
    void UpgradeButton_OnClick();
    void CreateButton_OnClick();

    Engine::Ref<Engine::Button> piratesButton_;
    Engine::Ref<Engine::Button> skinsButton_;
    Engine::Ref<Engine::Button> upgradeButton_;
    Engine::Ref<Engine::Button> createButton_;
};

}  // namespace Ornavel::Menu::Ships
