#pragma once
// The tug bar of a battle event's two teams: the player's team on the left, the first other team
// of the standings on the right, each with its emblem and points, the fill and its arrow at the
// split, and the lead ("+ N") in the leading team's colour growing from the middle. The lead
// moves the split logarithmically, so a lead of 1 leaves it in the middle and large leads slow
// down. A team missing from the standings counts 0.
#include <memory>
#include <vector>

#include "base/OrderedMap.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/math/Vector2.h"

namespace Engine {
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace Engine

namespace Ornavel::Menu::BattleEvents {

class TeamIconView;

class TeamProgressView : public Engine::Behaviour {
public:
    using Points = Base::OrderedMap<int, int>;

    struct TeamProperties {
        int teamId = 0;
        std::shared_ptr<const Engine::Sprite> fillSprite;
        std::shared_ptr<const Engine::Sprite> differenceFillSprite;
    };

    void Init(int battleEventTypeId, int playerTeamId, const Points& points);
    void SetPoints(const Points& value);
    void SetProgress(int playerTeamPoints, int opponentTeamPoints);
    void SetProgress(float value);
    // The team's emblem plays its receive animation; a team without one is ignored.
    void ShowIconReceiveAnimation(int teamId);

    int PlayerTeamId() const { return playerTeamId_; }
    int OpponentTeamId() const { return opponentTeamId_; }
    float Progress() const { return progress_; }
    Engine::Text* PlayerPointsText() const { return playerPointsText_.Get(); }
    Engine::Text* OpponentPointsText() const { return opponentPointsText_.Get(); }
    Engine::Text* DifferencePointsText() const { return differencePointsText_.Get(); }
    Engine::Image* PlayerFillImage() const { return playerFillImage_.Get(); }
    Engine::Image* OpponentFillImage() const { return opponentFillImage_.Get(); }
    Engine::Image* DifferenceFillImage() const { return differenceFillImage_.Get(); }
    Engine::Image* ArrowImage() const { return arrowImage_.Get(); }
    Engine::RectTransform* PlayerIconContainer() const { return playerIconContainer_.Get(); }
    Engine::RectTransform* OpponentIconContainer() const { return opponentIconContainer_.Get(); }
    // The emblem of the team placed by Init, or null.
    TeamIconView* TeamIcon(int teamId) const;

    std::vector<TeamProperties> teamProperties;
    Engine::Vector2 playerDifferencePointsTextPosition{-240.0f, -56.0f};
    Engine::Vector2 opponentDifferencePointsTextPosition{150.0f, -56.0f};

    // A bar of `width` under `parent`, with the two teams' colours.
    static TeamProgressView* Create(Engine::GameObject* parent, float width);

private:
    int PointsOf(int teamId) const;
    const TeamProperties* PropertiesOf(int teamId) const;

    Engine::Ref<Engine::RectTransform> playerIconContainer_;
    Engine::Ref<Engine::Image> playerFillImage_;
    Engine::Ref<Engine::Text> playerPointsText_;
    Engine::Ref<Engine::RectTransform> opponentIconContainer_;
    Engine::Ref<Engine::Image> opponentFillImage_;
    Engine::Ref<Engine::Text> opponentPointsText_;
    Engine::Ref<Engine::Text> differencePointsText_;
    Engine::Ref<Engine::Image> differenceFillImage_;
    Engine::Ref<Engine::Image> arrowImage_;
    int playerTeamId_ = 0;
    int opponentTeamId_ = 0;
    Points points_;
    Base::OrderedMap<int, Engine::Ref<TeamIconView>> teamIconViews_;
    float progress_ = 0.5f;
};

}  // namespace Ornavel::Menu::BattleEvents
