#pragma once
// The badge of one season rank: its icon and background, the progress within the rank, a locked
// look with the points needed to open it, and four animator states. Each state ends with an
// event that switches the animator off, which is how the step routines learn it is over; a
// state without that event leaves its routine waiting.
#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/ui/canvas/Color.h"

namespace Engine {
class Animator;
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Ornavel {
class Rank;
}  // namespace Ornavel

namespace Ornavel::UI {

class RankView : public Engine::Behaviour, public Engine::AnimationEventReceiver {
public:
    RankView();

    void Set(std::shared_ptr<Rank> rank);
    void SetRankPoints(int rankPoints);
    // clamp01((points − min) / (max − min)); an empty range fills to 0.
    void SetProgressFillAmount(int rankPoints);
    void ShowIdle();

    // Step routines for the owner to run.
    Engine::Routine ShowChange(int beforeRankPoints, int nowRankPoints);
    Engine::Routine ShowChevron();
    Engine::Routine ShowBlackout();

    void OnEndChangeRankPointsAnimation();
    void OnEndShowChevronAnimation();

    const std::shared_ptr<Rank>& GetRank() const { return rank_; }
    void SetParts(Engine::GameObject* particleTemplate, Engine::Animator* animator, Engine::Image* bgImage,
                  Engine::Image* iconImage, Engine::Image* progressImage, Engine::CanvasGroup* rankPointsGroup,
                  Engine::Text* rankPointsText);

    static constexpr const char* kTickSound = "Sounds/Tick";

private:
    void PlayState(int stateHash);
    Engine::Routine WaitAnimatorOff();
    bool AnimatorOn() const;
    void SetAnimatorEnabled(bool value);

    Engine::Ref<Engine::GameObject> particleTemplate_;
    Engine::Ref<Engine::Animator> animator_;
    Engine::Ref<Engine::Image> bgImage_;
    Engine::Ref<Engine::Image> iconImage_;
    Engine::Ref<Engine::Image> progressImage_;
    Engine::Ref<Engine::CanvasGroup> rankPointsGroup_;
    Engine::Ref<Engine::Text> rankPointsText_;
    int changeRankPointsHash_;
    int showChevronHash_;
    int showBlackoutHash_;
    int showIdleHash_;
    Engine::Color openBgColor_ = Engine::Color::White();
    Engine::Color closeBgColor_ = Engine::Color(0.5f, 0.5f, 0.5f, 0.6f);
    Engine::Color showColor_ = Engine::Color::White();
    Engine::Color hideColor_ = Engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
    std::shared_ptr<Rank> rank_;
};

}  // namespace Ornavel::UI
