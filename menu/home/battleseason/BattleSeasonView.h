#pragma once
// The battle season widget of the home page: the season's banner and either the next reward to
// earn or to claim with the points towards it, or, once nothing is left to earn or claim, the
// surplus points. A click plays the click sound and raises `onClicked`; the home page answers
// it. Its skeletal animations take their phase from the engine's clock, so they run on smoothly
// across the refreshes that the data store's pass events cause while the widget is active.
//
// Without a season (no pass state or definition) both panels are hidden and nothing is read.
#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/math/Vector2.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class SkeletonAnimation;
}  // namespace Engine

namespace Ornavel {
class BattleSeason;
class BattleSeasonInfo;
class BattleSeasonReward;
class ReceivedItem;
}  // namespace Ornavel

namespace Ornavel::Menu::Home::BattleSeason {

class OverBattlePointsPanel;
class ProgressPanel;

class BattleSeasonView : public Engine::Behaviour {
public:
    static constexpr const char* kClickSound = "Sounds/Click";
    // The length of the animations' shared cycle, in seconds.
    static constexpr float ANIMATION_AFRAME_COUNT = 160.0f;

    Engine::Event<> onClicked;

    // Either may be null: then the widget shows neither panel.
    void Init(std::shared_ptr<Ornavel::BattleSeason> battleSeason,
              std::shared_ptr<BattleSeasonInfo> battleSeasonInfo);
    void UpdateContent();

    // Track 0 of `skeleton` at the engine's game time in the shared cycle, minus `offset`
    // seconds; nothing without a running animation there.
    static void ApplyAnimationPhase(Engine::SkeletonAnimation* skeleton, float offset = 0.0f);

    // A template part: a skeleton of the data at `dataPath` looping its "idle" clip on track 0.
    static Engine::SkeletonAnimation* CreateSkeleton(Engine::GameObject* parent, const char* name,
                                                     Engine::Vector2 size, Engine::Vector2 position,
                                                     const char* dataPath);

    Engine::SkeletonAnimation* BgSG() const { return bgSG_.Get(); }
    Engine::Button* GetButton() const { return button_.Get(); }
    Engine::Image* BannerImage() const { return bannerImage_.Get(); }
    OverBattlePointsPanel* GetOverBattlePointsPanel() const { return overBattlePointsPanel_.Get(); }
    ProgressPanel* GetProgressPanel() const { return progressPanel_.Get(); }

    // The template "Menu/BattleSeasonView", which the home page places.
    static Engine::GameObject* CreateTemplate();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Button_OnClick();
    void DataManager_OnPremiumActivated();
    void DataManager_OnBattlePointsAdded();
    void DataManager_OnBattleSeasonRewardCollected(
        std::shared_ptr<BattleSeasonReward> reward,
        const std::vector<std::shared_ptr<ReceivedItem>>& receivedItems);

    Engine::Ref<Engine::SkeletonAnimation> bgSG_;
    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::Image> bannerImage_;
    Engine::Ref<OverBattlePointsPanel> overBattlePointsPanel_;
    Engine::Ref<ProgressPanel> progressPanel_;
    std::shared_ptr<Ornavel::BattleSeason> battleSeason_;
    std::shared_ptr<BattleSeasonInfo> battleSeasonInfo_;
};

}  // namespace Ornavel::Menu::Home::BattleSeason
