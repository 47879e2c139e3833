#pragma once
// The choice of the bot to attack in a battle event: one tab per bot (in the settings' order,
// keyed by bot id) and the recommended bot's id. The start bot is the remembered one when it is
// still offered, else the recommended one when offered, else the first. OK raises
// `onOkButtonClicked`; the opener reads `SelectBotId`. With no bots OK is not interactable.
#include <memory>

#include "base/OrderedMap.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "ui/windowing/DefaultAnimationWindow.h"

namespace Engine {
class Button;
class GameObject;
class Template;
class Text;
}  // namespace Engine

namespace Ornavel {
class BattleEventBotSetting;
}
namespace Ornavel::UI {
class TabGroup;
}

namespace Ornavel::UI::Window {

class BattleEventSelectBotWindow : public DefaultAnimationWindow {
public:
    using BotSettings = Base::OrderedMap<int, std::shared_ptr<BattleEventBotSetting>>;

    Engine::Event<> onOkButtonClicked;

    // Refused with the warning "Use another Show": the window needs the bots.
    void Show(bool animation) override;
    void Show(int battleEventTypeId, int defaultBotId, int recommendedBotId, const BotSettings& botSettings,
              bool animation);

    int SelectBotId() const { return selectBotId_; }
    TabGroup* GetTabGroup() const { return tabGroup_.Get(); }
    Engine::Text* RecommendedText() const { return recommendedText_.Get(); }
    Engine::Button* OkButton() const { return okButton_.Get(); }

    // The template "Windows/BattleEventSelectBotWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;

private:
    void OkButton_OnClick();
    void TabGroup_OnActiveTabChanged(int index);

    std::shared_ptr<const Engine::Template> tabTemplate_;
    Engine::Ref<TabGroup> tabGroup_;
    Engine::Ref<Engine::Text> recommendedText_;
    Engine::Ref<Engine::Button> okButton_;
    int selectBotId_ = 0;
};

}  // namespace Ornavel::UI::Window
