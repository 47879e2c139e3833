#pragma once
// The bar above the menu's pages: nickname, level and experience, gold and hard currency with a
// plus button each. While active it follows the player data's changes; the plus buttons raise
// events with which the menu opens the store.
#include "data/stuff/E_StuffTypeId.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

#include <string>

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace Ornavel::Menu {

class ExpView;

class TopBar : public Engine::Behaviour {
public:
    static constexpr const char* kClickSound = "Sounds/Click";

    Engine::Event<> onAddGoldButtonClicked;
    Engine::Event<> onAddHardCurrencyButtonClicked;

    void SetParts(ExpView* expView, Engine::Text* nicknameText, Engine::Text* goldText,
                  Engine::Button* addGoldButton, Engine::Text* hardCurrencyText,
                  Engine::Button* addHardCurrencyButton);
    ExpView* GetExpView() const { return expView_.Get(); }
    Engine::Text* NicknameText() const { return nicknameText_.Get(); }
    Engine::Text* GoldText() const { return goldText_.Get(); }
    Engine::Button* AddGoldButton() const { return addGoldButton_.Get(); }
    Engine::Text* HardCurrencyText() const { return hardCurrencyText_.Get(); }
    Engine::Button* AddHardCurrencyButton() const { return addHardCurrencyButton_.Get(); }

    void Show();
    void Hide();
    void SetNickname(const std::string& value);
    void SetExp(int value);
    void SetGold(int value);
    void SetHardCurrency(int value);

    static Engine::GameObject* CreateTemplate();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void DataManager_OnStuffChanged(E_StuffTypeId stuffTypeId, int difference);
    void DataManager_OnUserExpChenged(int exp);
    void DataManager_OnUserNicknameChenged(const std::string& nickname);
    void AddGoldButton_OnClick();
    void AddHardCurrencyButton_OnClick();

    Engine::Ref<ExpView> expView_;
    Engine::Ref<Engine::Text> nicknameText_;
    Engine::Ref<Engine::Text> goldText_;
    Engine::Ref<Engine::Button> addGoldButton_;
    Engine::Ref<Engine::Text> hardCurrencyText_;
    Engine::Ref<Engine::Button> addHardCurrencyButton_;
};

}  // namespace Ornavel::Menu
