#pragma once
// The home page's pager of the season's ranks: one rank badge per page, arrows to step through
// them, and the player's own rank with its name, points, cup and colour. The match reward
// hand-over runs its step routines to count the points up and to move to a new rank.
//
// The pages are made once at the start hook from the season catalogue of that moment. A rank's
// page is found by its place in that list, so numbers with gaps never read out of range.
#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "menu/flyingitems/IFlyingItemTargetView.h"

namespace Engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace Engine

namespace Ornavel {
class Rank;
}  // namespace Ornavel

namespace Ornavel::UI {
class PaginalScrollRect;
class RankView;
}  // namespace Ornavel::UI

namespace Ornavel::Menu::Home {

class RankPaginalView : public Engine::Behaviour,
                        public Engine::AnimationEventReceiver,
                        public FlyingItemsSystem::IFlyingItemTargetView {
public:
    static constexpr const char* kChangeRankPointsAnimation = "ChangeRankPointsAnimation";
    static constexpr const char* kTickSound = "Sounds/Tick";
    static constexpr const char* kControllerPath = "Animators/Menu/RankPaginalView";

    RankPaginalView();

    struct Parts {
        Engine::Animator* animator = nullptr;
        Engine::Button* leftButton = nullptr;
        Engine::Button* rightButton = nullptr;
        UI::PaginalScrollRect* paginalScrollRect = nullptr;
        Engine::Text* rankNameText = nullptr;
        Engine::Text* rankPointsText = nullptr;
        Engine::Image* cupImage = nullptr;
    };
    void SetParts(const Parts& parts);

    void SetRankPoints(int value);
    void ShowCurrentRank();
    void ShowRank(int number);

    Engine::Transform* GetRankPointsTransform() const;
    void StartChangeAnimation(int stepValue) override;
    void OnEndChangeRankPointsAnimation();

    // The hand-over's steps; each ends when its animation has ended.
    Engine::Routine ChangeRankPoints(int rankNumber, int beforeRankPoints, int nowRankPoints);
    Engine::Routine ShowAndWaitRank(int rankNumber);
    Engine::Routine ShowRankChevron(int rankNumber);
    Engine::Routine ShowRankBlackout(int rankNumber);

    Engine::Button* LeftButton() const { return leftButton_.Get(); }
    Engine::Button* RightButton() const { return rightButton_.Get(); }
    UI::PaginalScrollRect* GetPaginalScrollRect() const { return paginalScrollRect_.Get(); }
    Engine::Text* RankNameText() const { return rankNameText_.Get(); }
    Engine::Text* RankPointsText() const { return rankPointsText_.Get(); }
    Engine::Image* CupImage() const { return cupImage_.Get(); }
    const std::vector<std::shared_ptr<Rank>>& Ranks() const { return ranks_; }
    const std::vector<Engine::Ref<UI::RankView>>& RankViews() const { return rankViews_; }
    const std::shared_ptr<Rank>& CurrRank() const { return currRank_; }
    int CurrentValue() const { return currentValue_; }

    // Builds the view under `parent` as "RankPaginalView".
    static RankPaginalView* Create(Engine::GameObject* parent);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void LeftButton_OnClick();
    void RightButton_OnClick();
    void PaginalScrollRect_OnPageChanged(int index);
    Engine::Routine ShowChangeRankPoints(int step);
    // The page of the rank with that number; -1 (with a warning) for a number not held.
    int PageOf(int number) const;
    UI::RankView* ViewOf(int number) const;

    Engine::Ref<Engine::Animator> animator_;
    Engine::Ref<Engine::Button> leftButton_;
    Engine::Ref<Engine::Button> rightButton_;
    Engine::Ref<UI::PaginalScrollRect> paginalScrollRect_;
    Engine::Ref<Engine::Text> rankNameText_;
    Engine::Ref<Engine::Text> rankPointsText_;
    Engine::Ref<Engine::Image> cupImage_;
    std::vector<std::shared_ptr<Rank>> ranks_;
    std::vector<Engine::Ref<UI::RankView>> rankViews_;
    std::shared_ptr<Rank> currRank_;
    int currentValue_ = 0;
    int changeRankPointsHash_;
};

}  // namespace Ornavel::Menu::Home
