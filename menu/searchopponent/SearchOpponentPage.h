#pragma once
// The search for a match opponent, opened by the home page's attack button. Each focus runs one
// search: the new-match request (with the captcha the server may demand), a poll every 2 seconds
// until a pairing arrives, both cards shown, and 3 seconds later the match handed to the data
// store. Cancel ends the poll after its current answer; any refusal leaves through `StopAndBack`,
// which records the time searched and goes back.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "data/match/E_MatchType.h"
#include "menu/pages/SinglePage.h"

namespace Engine {
class Animator;
class Button;
}  // namespace Engine

namespace Ornavel {
struct MatchInfo;
class ReceivedItem;
}  // namespace Ornavel

namespace Ornavel::UI {
class PlayerInfoView;
class PreloaderView;
}  // namespace Ornavel::UI

namespace Ornavel::Menu::SearchOpponent {

class ExtraRewardsView;

class SearchOpponentPage : public SinglePage, public Engine::AnimationEventReceiver {
public:
    using ReceivedItems = std::vector<std::shared_ptr<ReceivedItem>>;

    static constexpr const char* kMusic = "Music/SearchOpponent";
    static constexpr const char* kMenuMusic = "Music/Menu";
    static constexpr const char* kClickSound = "Sounds/Click";
    static constexpr const char* kBattleStartSound = "Sounds/BattleStart";
    static constexpr const char* kAnimatorPath = "Animators/Menu/SearchOpponentPage";
    static constexpr float kPollInterval = 2.0f;
    static constexpr float kNoRegisteredDbInterval = 1.0f;
    static constexpr float kShowOpponentTime = 3.0f;

    SearchOpponentPage();

    void Show() override;
    void Hide() override;
    void OnFocus() override;

    void CancelButton_OnClick();
    void StopAndBack();

    // Called by the presentation clips.
    void OnShowPlayerEmotion();
    void OnShowOpponentEmotion();
    void OnEndShowPlayerAnimation();
    void OnEndShowOpponentAnimation();

    Engine::Animator* GetAnimator() const { return animator_.Get(); }
    UI::PlayerInfoView* PlayerInfoView() const { return playerInfoView_.Get(); }
    UI::PlayerInfoView* OpponentInfoView() const { return opponentInfoView_.Get(); }
    Engine::GameObject* VsTextGO() const { return vsTextGO_.Get(); }
    SearchOpponent::ExtraRewardsView* GetExtraRewardsView() const { return extraRewardsView_.Get(); }
    UI::PreloaderView* GetPreloaderView() const { return preloaderView_.Get(); }
    Engine::GameObject* TipsGO() const { return tipsGO_.Get(); }
    Engine::Button* CancelButton() const { return cancelButton_.Get(); }
    bool IsSkipped() const { return isSkipped_; }

    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;
    void OnEnable() override;

    Engine::Routine AfterShowCoroutine();
    Engine::Routine SendingNewMatch(E_MatchType matchType, std::function<void(int)> success,
                                    std::function<void()> error);
    Engine::Routine SendingSearchOpponent(int matchId,
                                          std::function<void(std::shared_ptr<MatchInfo>)> success,
                                          std::function<void()> error);
    Engine::Routine SendingCancelMatch(int matchId, std::function<void(bool)> opponentFound,
                                       std::function<void()> error);
    Engine::Routine ShowCaptchaWindow(std::function<void(bool)> action);
    Engine::Routine ShowOpponent(std::optional<ReceivedItems> extraRewards);

private:
    static void SetActive(const Engine::Ref<Engine::GameObject>& go, bool active);
    bool IsAnimatorEnabled() const;

    Engine::Ref<Engine::Animator> animator_;
    Engine::Ref<UI::PlayerInfoView> playerInfoView_;
    Engine::Ref<UI::PlayerInfoView> opponentInfoView_;
    Engine::Ref<Engine::GameObject> vsTextGO_;
    Engine::Ref<SearchOpponent::ExtraRewardsView> extraRewardsView_;
    Engine::Ref<UI::PreloaderView> preloaderView_;
    Engine::Ref<Engine::GameObject> tipsGO_;
    Engine::Ref<Engine::Button> cancelButton_;
    int showPlayerHash_ = 0;
    int showOpponentHash_ = 0;
    int showOpponentWithRewardHash_ = 0;
    double timeStart_ = 0.0;
    bool isSkipped_ = false;
};

}  // namespace Ornavel::Menu::SearchOpponent
