#pragma once
// The header of the battle event page: the event's name and banner, the time to its end, the
// player's place and the two teams' bar. Each standings reply after the first raises a floating
// number beside every team whose points changed, and that team's emblem cheers.
#include <memory>

#include "base/OrderedMap.h"
#include "core/time/Timer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace Engine

namespace Ornavel {
class BattleEvent;
class BattleEventInfo;
}  // namespace Ornavel

namespace Ornavel::Menu::BattleEvents {

class TeamProgressView;

class TopPanelView : public Engine::Behaviour {
public:
    using Points = Base::OrderedMap<int, int>;

    // `battleEventInfo` may be null: both teams start at 0 then.
    void Init(const BattleEvent& battleEvent, const BattleEventInfo* battleEventInfo);
    void SetTeamPoints(const Points& value);
    void SetUserPlace(int value);

    Engine::Text* NameText() const { return nameText_.Get(); }
    Engine::Text* DateEndText() const { return dateEndText_.Get(); }
    Engine::Text* UserPlaceText() const { return userPlaceText_.Get(); }
    Engine::RectTransform* BannerContainer() const { return bannerContainer_.Get(); }
    Engine::RectTransform* PlayerPopUpContiner() const { return playerPopUpContiner_.Get(); }
    Engine::RectTransform* OpponentPopUpContiner() const { return opponentPopUpContiner_.Get(); }
    TeamProgressView* GetTeamProgressView() const { return teamProgressView_.Get(); }
    const Points& TeamPoints() const { return teamPoints_; }

    static TopPanelView* Create(Engine::GameObject* parent);

protected:
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Text> nameText_;
    Engine::Ref<Engine::RectTransform> bannerContainer_;
    Engine::Ref<Engine::Text> dateEndText_;
    Engine::Ref<TeamProgressView> teamProgressView_;
    Engine::Ref<Engine::Text> userPlaceText_;
    Engine::Ref<Engine::RectTransform> playerPopUpContiner_;
    Engine::Ref<Engine::RectTransform> opponentPopUpContiner_;
    Points teamPoints_;
    std::unique_ptr<Core::Timer> timer_;
    int playerTeamId_ = 0;
    bool isFirstTeamPoints_ = true;
};

}  // namespace Ornavel::Menu::BattleEvents
