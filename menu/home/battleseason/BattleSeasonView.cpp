/*
 * Fills the battle season widget and refreshes it on three events of the data store. Init stores
 * the season and its definition, hands them to the panels and ends in UpdateContent; until both
 * are present, UpdateContent returns early. UpdateContent asks the data store for a rewards level
 * and shows the progress panel when there is one, the surplus panel when there is none. The event
 * handlers go through the same method, so that choice is made afresh each time.
 */
#include "menu/home/battleseason/BattleSeasonView.h"

#include <cmath>

#include "core/AudioManager.h"
#include "data/seasons/BattleSeason.h"
#include "data/seasons/BattleSeasonResources.h"
#include "data/DataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonData.h"
#include "engine/animation/TrackEntry.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "menu/home/battleseason/OverBattlePointsPanel.h"
#include "menu/home/battleseason/ProgressPanel.h"

namespace Ornavel::Menu::Home::BattleSeason {

namespace {

constexpr const char* kBgSkeletonPath = "Skeletons/BattleSeasonHomeBg";

// Accepts null, so callers can pass the result of a Ref's Get() unchecked. It switches the whole
// game object, children included, not just the component.
void SetShown(const Engine::Component* component, bool shown) {
    if (component != nullptr) {
        component->GetGameObject()->SetActive(shown);
    }
}

}  // namespace

// The phase comes from the shared clock, not from the moment a skeleton was shown, so skeletons
// refreshed at different times stay in step. At game time 500 the remainder by 160 is 20, and an
// offset of 0.2 sets the track to 19.8.
void BattleSeasonView::ApplyAnimationPhase(Engine::SkeletonAnimation* skeleton, float offset) {
    if (skeleton == nullptr) {
        return;
    }
    if (const std::shared_ptr<Engine::TrackEntry> entry = skeleton->GetCurrent(0)) {
        // The remainder is taken in double and narrowed only once it is below 160, where a float
        // still resolves small fractions of a second; narrowing a long game time first would make
        // the animation jerk.
        const double phase = std::fmod(Engine::Time::GameTime(), static_cast<double>(ANIMATION_AFRAME_COUNT));
        entry->SetTrackTime(static_cast<float>(phase) - offset);
    }
}

// The click is subscribed here and not in OnEnable, so switching the widget off and on does not
// add a second subscription.
void BattleSeasonView::Awake() {
    if (Engine::Button* button = button_.Get()) {
        button->onClick.Subscribe(this, &BattleSeasonView::Button_OnClick);
    }
}

// The events belong to DataManager, not to this widget, so every subscription made here needs its
// counterpart in OnDisable.
void BattleSeasonView::OnEnable() {
    DataManager::onPremiumActivated.Subscribe(this, &BattleSeasonView::DataManager_OnPremiumActivated);
    DataManager::onBattlePointsAdded.Subscribe(this, &BattleSeasonView::DataManager_OnBattlePointsAdded);
    DataManager::onBattleSeasonRewardCollected.Subscribe(
        this, &BattleSeasonView::DataManager_OnBattleSeasonRewardCollected);
}

void BattleSeasonView::OnDisable() {
    DataManager::onPremiumActivated.Unsubscribe(this, &BattleSeasonView::DataManager_OnPremiumActivated);
    DataManager::onBattlePointsAdded.Unsubscribe(this, &BattleSeasonView::DataManager_OnBattlePointsAdded);
    DataManager::onBattleSeasonRewardCollected.Unsubscribe(
        this, &BattleSeasonView::DataManager_OnBattleSeasonRewardCollected);
}

void BattleSeasonView::Init(std::shared_ptr<Ornavel::BattleSeason> battleSeason,
                            std::shared_ptr<BattleSeasonInfo> battleSeasonInfo) {
    // Stored before the null check, so a null argument also replaces an earlier season; later
    // events then find UpdateContent returning early and the panels stay hidden.
    battleSeason_ = std::move(battleSeason);
    battleSeasonInfo_ = std::move(battleSeasonInfo);
    if (!battleSeason_ || !battleSeasonInfo_) {
        SetShown(overBattlePointsPanel_.Get(), false);
        SetShown(progressPanel_.Get(), false);
        return;
    }
    if (Engine::Image* image = bannerImage_.Get()) {
        image->SetSprite(BattleSeasonResources::GetBannerHomeSprite(battleSeason_->Id));
    }
    if (OverBattlePointsPanel* panel = overBattlePointsPanel_.Get()) {
        panel->Init(battleSeason_, battleSeasonInfo_);
    }
    if (ProgressPanel* panel = progressPanel_.Get()) {
        panel->Init(battleSeason_);
    }
    // Comes last because each panel's own UpdateContent does nothing until its Init has given it
    // the season.
    UpdateContent();
}

void BattleSeasonView::UpdateContent() {
    if (!battleSeason_ || !battleSeasonInfo_) {
        return;
    }
    // The setup pose clears what the animation left on the skeleton; the track is then put back at
    // the clock's position, so a refresh does not restart the cycle.
    if (Engine::SkeletonAnimation* bg = bgSG_.Get()) {
        bg->SetToSetupPose();
        ApplyAnimationPhase(bg);
    }
    // A level returned here may be still to earn or ready to claim; ProgressPanel tells the two
    // apart by its target. Null selects the surplus panel.
    const std::shared_ptr<BattleSeasonRewardsLevel> level =
        DataManager::Instance()->GetUnresivedRewardsLevel(battleSeason_->BattlePoints);
    OverBattlePointsPanel* over = overBattlePointsPanel_.Get();
    ProgressPanel* progress = progressPanel_.Get();
    if (level) {
        // The two panels exclude each other. Only the one shown is refilled, which is enough
        // because the other is refilled when it is next chosen.
        SetShown(over, false);
        SetShown(progress, true);
        if (progress != nullptr) {
            progress->UpdateContent(*level);
        }
        return;
    }
    SetShown(over, true);
    if (over != nullptr) {
        over->UpdateContent();
    }
    SetShown(progress, false);
}

void BattleSeasonView::Button_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    onClicked.Raise();
}

void BattleSeasonView::DataManager_OnPremiumActivated() {
    UpdateContent();
}

void BattleSeasonView::DataManager_OnBattlePointsAdded() {
    UpdateContent();
}

// The arguments are not needed: the refresh asks the data store again for the level to show.
void BattleSeasonView::DataManager_OnBattleSeasonRewardCollected(
    std::shared_ptr<BattleSeasonReward> /*reward*/,
    const std::vector<std::shared_ptr<ReceivedItem>>& /*items*/) {
    UpdateContent();
}

Engine::SkeletonAnimation* BattleSeasonView::CreateSkeleton(Engine::GameObject* parent, const char* name,
                                                            Engine::Vector2 size, Engine::Vector2 position,
                                                            const char* dataPath) {
    Engine::GameObject* object = Engine::UiBuilder::CreateRect(parent, name, size, position)->GetGameObject();
    auto* skeleton = object->AddComponent<Engine::SkeletonAnimation>();
    skeleton->SetSkeletonData(Engine::SkeletonData::Load(dataPath));
    // The skeletons lie over the root's button, so they must not take the clicks meant for it.
    skeleton->SetRaycastTarget(false);
    // The clip has to run on track 0, since ApplyAnimationPhase looks only there.
    skeleton->SetAnimation(0, "idle", true);
    return skeleton;
}

// The view sits on the button's own game object, which makes the whole widget clickable. Later
// children are drawn over earlier ones, so the background is made first and the panels last.
Engine::GameObject* BattleSeasonView::CreateTemplate() {
    Engine::Button* button =
        Engine::UiBuilder::CreateButton(nullptr, "BattleSeasonView", "", {1000.0f, 300.0f});
    Engine::GameObject* root = button->GetGameObject();
    auto* view = root->AddComponent<BattleSeasonView>();
    view->button_ = button;
    view->bgSG_ = CreateSkeleton(root, "Bg", {1000.0f, 300.0f}, {0.0f, 0.0f}, kBgSkeletonPath);
    Engine::Image* banner = Engine::UiBuilder::CreatePanel(root, "Banner", {360.0f, 280.0f},
                                                           Engine::Color::White(), {-300.0f, 0.0f});
    banner->SetRaycastTarget(false);
    view->bannerImage_ = banner;
    view->overBattlePointsPanel_ = OverBattlePointsPanel::Create(root);
    view->progressPanel_ = ProgressPanel::Create(root);
    return root;
}

}  // namespace Ornavel::Menu::Home::BattleSeason
