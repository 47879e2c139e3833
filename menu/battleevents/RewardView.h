#pragma once
// One step of the battle event's reward ladder. By the player's points c against the step's
// lower bound m (the previous step's target) and its target t the step is not started (c < m),
// in progress (m <= c < t: enlarged, glowing, "c/t" and a partial fill), reached (c >= t: the
// receive button and a jumping item) or claimed (greyed, marked received).
#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/assets/Sprite.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/canvas/Color.h"

namespace Engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Ornavel {
class BattleEventReward;
}  // namespace Ornavel

namespace Ornavel::Menu::BattleEvents {

class AnimationReceivedItemView;

class RewardView : public Engine::Behaviour {
public:
    static constexpr const char* kClickSound = "Sounds/Click";
    static constexpr Engine::Color progressColor = Engine::Color::FromBytes(10, 21, 40, 255);
    static constexpr Engine::Color extraProgressColor = Engine::Color::FromBytes(47, 69, 122, 255);
    static constexpr Engine::Vector2 normalBgSize{1077.0f, 190.0f};
    static constexpr Engine::Vector2 selectBgSize{1077.0f, 250.0f};
    static constexpr Engine::Vector3 normalRewardScale{0.8f, 0.8f, 1.0f};
    static constexpr Engine::Vector3 selectRewardScale{1.2f, 1.2f, 1.0f};
    static constexpr Engine::Vector3 normalRewardPosition{134.0f, 10.0f, 0.0f};
    static constexpr Engine::Vector3 selectRewardPosition{180.0f, 0.0f, 0.0f};
    static constexpr float normalRewardAlpha = 1.0f;
    static constexpr float receivedRewardAlpha = 0.5f;

    // The reward id.
    Engine::Event<int> onReceiveButtonClicked;

    void Init(std::shared_ptr<BattleEventReward> battleEventReward, int minPoints, bool isReceived);
    // Refreshes only when the value changed.
    void SetCurrPoints(int value);
    void ReciveReward();
    void UpdateContent();

    const std::shared_ptr<BattleEventReward>& Reward() const { return battleEventReward_; }
    bool IsReceived() const { return isReceived_; }
    Engine::RectTransform* GetRectTransform() const { return rectTransform_.Get(); }
    Engine::Image* BgImage() const { return bgImage_.Get(); }
    Engine::Text* TargetPointText() const { return targetPointText_.Get(); }
    Engine::Text* PointText() const { return pointText_.Get(); }
    Engine::Image* ProgressImage() const { return progressImage_.Get(); }
    Engine::Image* FillProgressImage() const { return fillProgressImage_.Get(); }
    Engine::RectTransform* RewardContainer() const { return rewardContainer_.Get(); }
    Engine::CanvasGroup* RewardCanvasGroup() const { return rewardCanvasGroup_.Get(); }
    Engine::GameObject* GlowGO() const { return glowGO_.Get(); }
    Engine::GameObject* ReceivedGO() const { return receivedGO_.Get(); }
    Engine::Button* ReceiveButton() const { return receiveButton_.Get(); }
    AnimationReceivedItemView* ItemView() const { return animationReceivedItemView_.Get(); }

    // The template "Menu/BattleEvents/RewardView".
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;

private:
    void ReceiveButton_OnClick();

    Engine::Ref<Engine::RectTransform> rectTransform_;
    Engine::Ref<Engine::Image> bgImage_;
    Engine::Ref<Engine::Text> targetPointText_;
    Engine::Ref<Engine::Text> pointText_;
    Engine::Ref<Engine::Image> progressImage_;
    Engine::Ref<Engine::Image> fillProgressImage_;
    Engine::Ref<Engine::RectTransform> rewardContainer_;
    Engine::Ref<Engine::CanvasGroup> rewardCanvasGroup_;
    Engine::Ref<Engine::GameObject> glowGO_;
    Engine::Ref<Engine::GameObject> receivedGO_;
    Engine::Ref<Engine::Button> receiveButton_;
    std::shared_ptr<const Engine::Sprite> selectBgSprite_;
    std::shared_ptr<const Engine::Sprite> extraSelectBgSprite_;
    Engine::Ref<AnimationReceivedItemView> animationReceivedItemView_;
    std::shared_ptr<BattleEventReward> battleEventReward_;
    int currPoints_ = 0;
    int minPoints_ = 0;
    bool isReceived_ = false;
};

}  // namespace Ornavel::Menu::BattleEvents
