#pragma once
// One bot of the bot choice: its level icon and text, hit points and reward points, with the
// selection mark and the on background while it is the active tab.
#include <memory>

#include "engine/scene/Ref.h"
#include "ui/pages/TabButton.h"

namespace Engine {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace Engine

namespace Ornavel {
class BattleEventBotSetting;
}

namespace Ornavel::UI::Window::SelectBot {

class BotTabButton : public TabButton {
public:
    void Set(int battleEventTypeId, const BattleEventBotSetting& botSetting);
    void ApplyState() override;

    Engine::Image* IconImage() const { return iconImage_.Get(); }
    Engine::Text* LevelText() const { return levelText_.Get(); }
    Engine::Text* HpText() const { return hpText_.Get(); }
    Engine::Text* PointsText() const { return pointsText_.Get(); }
    Engine::GameObject* OnGO() const { return onGO_.Get(); }
    Engine::Image* BgImage() const { return bgImage_.Get(); }

    std::shared_ptr<const Engine::Sprite> onBgSprite;
    std::shared_ptr<const Engine::Sprite> offBgSprite;

    // The template "Windows/BattleEvent/BotTabButton".
    static Engine::GameObject* CreateTemplate();

private:
    Engine::Ref<Engine::Image> iconImage_;
    Engine::Ref<Engine::Text> levelText_;
    Engine::Ref<Engine::Text> hpText_;
    Engine::Ref<Engine::Text> pointsText_;
    Engine::Ref<Engine::GameObject> onGO_;
    Engine::Ref<Engine::Image> bgImage_;
};

}  // namespace Ornavel::UI::Window::SelectBot
