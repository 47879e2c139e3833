#pragma once
// The battle event's page: the header with the standings (polled every few seconds while the
// page is shown), the player's points, the reward ladder, the attack button with its charges,
// and the rating and description buttons. An attack takes a free charge, else one unlocked by a
// rewarded advertisement, else a bought one; once the player confirmed a bot in the bot window
// `onAttackButtonClicked` is raised and the menu opens the match creation page.
#include <memory>
#include <optional>

#include "base/OrderedMap.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/loop/RoutineHandle.h"
#include "engine/scene/Template.h"
#include "menu/pages/SinglePage.h"

namespace Engine {
class Button;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace Engine

namespace Ornavel {
class BattleEvent;
class BattleEventInfo;
class BattleEventType;
}  // namespace Ornavel

namespace Ornavel::Menu::BattleEvents {

class AttackButton;
class AttackInfoView;
class RewardView;
class TopPanelView;

class BattleEventPage : public SinglePage {
public:
    static constexpr float RECEIVENG_INFO_WAIT_TIME = 5.0f;
    static constexpr const char* kClickSound = "Sounds/Click";
    // The placement of the attack advertisement, followed by the player's test group.
    static constexpr const char* kAdsPlacement = "BattleEvent_AddAttack";
    static constexpr const char* kRewardViewPath = "Menu/BattleEvents/RewardView";
    static constexpr const char* kExtraGroupSeparatorPath = "Menu/BattleEvents/ExtraGroupSeparator";
    static constexpr const char* kTeamIconViewPath = "Menu/BattleEvents/TeamIconView";
    static constexpr const char* kBannerPageViewPath = "Menu/BattleEvents/BannerPageView";

    Engine::Event<> onAttackButtonClicked;

    void Init() override;
    void Show() override;
    void Hide() override;
    void UpdateContent() override;

    void ScrollToCurrentReward();

    TopPanelView* GetTopPanelView() const { return topPanelView_.Get(); }
    AttackButton* GetAttackButton() const { return attackButton_.Get(); }
    AttackInfoView* GetAttackInfoView() const { return attackInfoView_.Get(); }
    Engine::Button* RatingButton() const { return ratingButton_.Get(); }
    Engine::Button* InfoButton() const { return infoButton_.Get(); }
    Engine::Text* PointsText() const { return pointsText_.Get(); }
    Engine::ScrollRect* GetScrollRect() const { return scrollRect_.Get(); }
    Engine::RectTransform* ExtraGroupBgRT() const { return extraGroupBgRT_.Get(); }
    // The ladder steps by reward id, in the order they were made.
    const Base::OrderedMap<int, Engine::Ref<RewardView>>& RewardViews() const { return rewardViews_; }
    bool IsExtraGroupShowed() const { return isExtraGroupShowed_; }
    bool IsReceivingInfo() const { return receivingInfoInLoopCoroutine_.has_value(); }

    static Engine::GameObject* CreateTemplate();
    // The step and separator templates of the ladder, and the team emblem that the event types'
    // content bundles name.
    static void RegisterTemplates();

protected:
    void Start() override;

private:
    Engine::Routine ReceivingInfoInLoop(int battleEventId, float wait);
    Engine::Routine ReceivingReward(int battleEventId, int rewardId);
    Engine::Routine ReceivingBuyAttack(int battleEventId);
    Engine::Routine ReceivingWatchedAdsAttack(int battleEventId);
    Engine::Routine ShowExtraGroupCoroutine(Engine::Ref<Engine::RectTransform> extraGroupSeparatorRT);
    Engine::Routine ScrollToCurrentRewardNextFrame();
    // Shows the server's code and message and waits until the player closed it.
    Engine::Routine ShowError(int code, std::string message);

    void AttackButton_OnClicked();
    void WatchAds();
    void BuyAttack();
    void ShowSelectBotWindow();
    void ShowExtraGroup();
    void CheckAndAddRewardViews();
    void RewardView_OnReceiveButtonClicked(int rewardId);
    void RatingButton_OnClick();
    void InfoButton_OnClick();
    void ShowMessage(const char* textKey, bool grantOnOk);

    std::shared_ptr<const Engine::Template> extraGroupSeparatorPrefab_;
    std::shared_ptr<const Engine::Template> rewardViewPrefab_;
    Engine::Ref<Engine::Button> ratingButton_;
    Engine::Ref<Engine::Button> infoButton_;
    Engine::Ref<TopPanelView> topPanelView_;
    Engine::Ref<Engine::Text> pointsText_;
    Engine::Ref<Engine::ScrollRect> scrollRect_;
    Engine::Ref<Engine::RectTransform> extraGroupBgRT_;
    Engine::Ref<AttackButton> attackButton_;
    Engine::Ref<AttackInfoView> attackInfoView_;
    std::shared_ptr<BattleEvent> battleEvent_;
    std::shared_ptr<BattleEventType> battleEventType_;
    std::shared_ptr<BattleEventInfo> battleEventInfo_;
    Base::OrderedMap<int, Engine::Ref<RewardView>> rewardViews_;
    bool isExtraGroupShowed_ = false;
    std::optional<Engine::RoutineHandle> receivingInfoInLoopCoroutine_;
};

}  // namespace Ornavel::Menu::BattleEvents
