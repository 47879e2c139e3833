#pragma once
// The header of the battle season page: the season's picture, number and name, the time left
// until its end (emptied at the end) and the pass button, whose click it relays as
// `onInfoButtonClicked`. The countdown is cancelled with the banner.
#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Ornavel {
class BattleSeasonInfo;
}  // namespace Ornavel

namespace Ornavel::Core {
class Timer;
}  // namespace Ornavel::Core

namespace Ornavel::Menu::BattleSeason {

class InfoButton;

class BattleSeasonBanner : public Engine::Behaviour {
public:
    Engine::Event<> onInfoButtonClicked;

    BattleSeasonBanner();
    ~BattleSeasonBanner() override;

    void Init(const BattleSeasonInfo& battleSeasonInfo);
    void UpdateContent(bool premiumAvailable, bool isSaleAvailable);

    Engine::Image* BgImage() const { return bgImage_.Get(); }
    Engine::Text* NumberText() const { return numberText_.Get(); }
    Engine::Text* NameText() const { return nameText_.Get(); }
    Engine::Text* DateEndText() const { return dateEndText_.Get(); }
    InfoButton* GetInfoButton() const { return infoButton_.Get(); }
    // Null before Init.
    const Core::Timer* GetTimer() const { return timer_.get(); }

    static BattleSeasonBanner* Create(Engine::GameObject* parent);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void InfoButton_OnClicked();

    Engine::Ref<Engine::Image> bgImage_;
    Engine::Ref<Engine::Text> numberText_;
    Engine::Ref<Engine::Text> nameText_;
    Engine::Ref<Engine::Text> dateEndText_;
    Engine::Ref<InfoButton> infoButton_;
    std::unique_ptr<Core::Timer> timer_;
};

}  // namespace Ornavel::Menu::BattleSeason
