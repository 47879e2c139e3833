#pragma once
// The panel that closes a match: the outcome with its sound, the rewards revealed one by one,
// and, when the server allows it, the offer to multiply the experience and add the extra rewards
// after a rewarded ad, confirmed by the game server before the cells count on. The rewards are
// granted by the data store after the scene switch; the panel only shows them, and the doubling
// changes the Match before it is handed over.
//
// The show clip calls back, in this order: OnStartShowRewardsAnimation (the cells start
// revealing), OnBeforeShowButtonsdAnimation (the clip pauses here until the last cell is shown)
// and OnEndShowAnimation (the buttons become clickable).
#include <memory>
#include <string>
#include <vector>

#include "data/stuff/ReceivedItem.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/assets/Sprite.h"
#include "game/hud/Panels.h"

namespace Engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace Engine

namespace Ornavel {
class Match;
namespace Ads {
class AdEventArgs;
}
}  // namespace Ornavel

namespace Ornavel::Game::UI {

class AnimationAdsReceivedItemView;
class AnimationReceivedItemView;

class EndGamePanel : public BasePanel {
public:
    static constexpr const char* kShowWinAnimation = "ShowWinAnimation";
    static constexpr const char* kShowLossAnimation = "ShowLossAnimation";
    static constexpr float kRepeatDelay = 3.0f;

    struct Parts {
        AnimationReceivedItemView* receivedItemTemplate = nullptr;
        AnimationAdsReceivedItemView* adsReceivedItemTemplate = nullptr;
        Engine::GameObject* winGroup = nullptr;
        Engine::GameObject* lossGroup = nullptr;
        Engine::Text* lossTitleText = nullptr;
        Engine::Text* captionText = nullptr;
        Engine::Transform* rewardsContainer = nullptr;
        Engine::GameObject* hintGroup = nullptr;
        Engine::Button* menuButton = nullptr;
        Engine::Button* watchAdsButton = nullptr;
        Engine::Text* watchAdsButtonText = nullptr;
        Engine::Button* opponentInfoButton = nullptr;
    };

    Engine::Event<> onMenuButtonClicked;

    EndGamePanel();
    // Only logs "Use another Show".
    void Show() override;
    void Show(std::shared_ptr<Match> match);
    void OnStartShowRewardsAnimation();
    void OnBeforeShowButtonsdAnimation();
    void OnEndShowAnimation() override;

    void MenuButton_OnClick();
    void WatchAdsButton_OnClick();
    void OpponentInfoButton_OnClick();

    void SetParts(const Parts& parts);
    Parts GetParts() const;
    const std::vector<Engine::Ref<AnimationReceivedItemView>>& ReceivedItemViews() const {
        return animationReceivedItemViews_;
    }
    bool IsRewardsShowed() const { return isRewardsShowed_; }
    bool IsButtonsClickable() const { return isButtonsClickable_; }
    bool AdsViewAvailable() const { return adsViewAvailable_; }
    bool IsDoubling() const { return !doubling_.IsDone(); }

    // The placement names of the offer: the multiplier rounded half to even.
    static std::string ReadyPlacement(const Match& match);
    static std::string ShowPlacement(const Match& match, int testGroup);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRewardedVideoLoaded(bool loaded);
    void SetWatchAdsInteractable(bool value);
    void ApplyDoubling();
    void StartDoubling();
    Engine::Routine ShowRewards();
    Engine::Routine DoubleRewards();

    Engine::Ref<AnimationReceivedItemView> receivedItemTemplate_;
    Engine::Ref<AnimationAdsReceivedItemView> adsReceivedItemTemplate_;
    Engine::Ref<Engine::GameObject> winGroup_;
    Engine::Ref<Engine::GameObject> lossGroup_;
    Engine::Ref<Engine::Text> lossTitleText_;
    Engine::Ref<Engine::Text> captionText_;
    Engine::Ref<Engine::Transform> rewardsContainer_;
    Engine::Ref<Engine::GameObject> hintGroup_;
    Engine::Ref<Engine::Button> menuButton_;
    Engine::Ref<Engine::Button> watchAdsButton_;
    Engine::Ref<Engine::Text> watchAdsButtonText_;
    Engine::Ref<Engine::Button> opponentInfoButton_;

    std::shared_ptr<Match> match_;
    std::vector<Engine::Ref<AnimationReceivedItemView>> animationReceivedItemViews_;
    bool isRewardsShowed_ = false;
    bool adsViewAvailable_ = false;
    bool isButtonsClickable_ = false;
    bool buttonsWired_ = false;
    std::vector<std::shared_ptr<ReceivedItem>> rewards_;
    std::vector<std::shared_ptr<ReceivedItem>> extraRewards_;
    Engine::RoutineHandle showRewards_;
    Engine::RoutineHandle doubling_;
};

}  // namespace Ornavel::Game::UI
