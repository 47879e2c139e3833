/*
 * Draws one step of the reward ladder from the player's points, the step's two bounds and whether
 * its reward was claimed. Init binds the reward and sets the look that does not depend on points,
 * while SetCurrPoints and ReciveReward each change one input, and all three hand over to
 * UpdateContent to redraw. A click on the receive button only raises the reward's id and leaves
 * the claimed flag alone, so the step stays claimable until ReciveReward is called. CreateTemplate
 * builds the widgets and fills the references the other methods read.
 */
#include "menu/battleevents/RewardView.h"

#include <string>

#include "base/Format.h"
#include "core/AudioManager.h"
#include "data/events/BattleEvent.h"
#include "data/events/BattleEventResources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "menu/battleevents/AnimationReceivedItemView.h"
#include "ui/look/Look.h"
#include "engine/assets/Resources.h"

namespace Ornavel::Menu::BattleEvents {

namespace {

// Null is skipped, so UpdateContent can pass a reference's target without testing it first.
void SetShown(Engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

template <class T>
void SetShown(const Engine::Ref<T>& component, bool shown) {
    if (T* value = component.Get()) {
        value->GetGameObject()->SetActive(shown);
    }
}

}  // namespace

void RewardView::Start() {
    if (Engine::Button* button = receiveButton_.Get()) {
        button->onClick.Subscribe(this, &RewardView::ReceiveButton_OnClick);
    }
}

// The sound plays on every click, but the event needs a bound reward, since its argument is that
// reward's id.
void RewardView::ReceiveButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    if (battleEventReward_ != nullptr) {
        onReceiveButtonClicked.Raise(battleEventReward_->Id);
    }
}

// Points set before this call are kept and used by the refresh at the end. A null reward is stored
// and ends the call at once, leaving the widgets as they were.
void RewardView::Init(std::shared_ptr<BattleEventReward> battleEventReward, int minPoints, bool isReceived) {
    battleEventReward_ = std::move(battleEventReward);
    minPoints_ = minPoints;
    isReceived_ = isReceived;
    if (battleEventReward_ == nullptr) {
        return;
    }
    // Whether a step is extra never changes with the points, so its backing sprite and bar colour
    // are chosen once here and not in UpdateContent.
    const bool extra = battleEventReward_->IsExtra;
    if (Engine::Image* image = bgImage_.Get()) {
        image->SetSprite(extra ? extraSelectBgSprite_ : selectBgSprite_);
    }
    if (Engine::Image* image = progressImage_.Get()) {
        image->SetColor(extra ? extraProgressColor : progressColor);
    }
    if (Engine::Text* text = targetPointText_.Get()) {
        text->SetText(std::to_string(battleEventReward_->TargetPoints));
    }
    Engine::RectTransform* container = rewardContainer_.Get();
    // Only the first item of the reward gets a view. The test for an empty list has to come before
    // front().
    if (container != nullptr && !battleEventReward_->ReceivedItems.empty() &&
        battleEventReward_->ReceivedItems.front() != nullptr) {
        animationReceivedItemView_ =
            BattleEventResources::LoadAnimationReceivedItemView<AnimationReceivedItemView>(
                *battleEventReward_->ReceivedItems.front(), container->GetGameObject()->GetTransform());
    }
    // This comes last because the item view must already exist to receive its first animation
    // status.
    UpdateContent();
}

// The points start at 0, so passing 0 to a new view does nothing; Init has already drawn that
// state.
void RewardView::SetCurrPoints(int value) {
    if (value == currPoints_) {
        return;
    }
    currPoints_ = value;
    UpdateContent();
}

// The flag shows only once the points have reached the target, because UpdateContent combines it
// with `reached`.
void RewardView::ReciveReward() {
    isReceived_ = true;
    UpdateContent();
}

// Redraws from the stored values alone, so it can be called at any time. With m = 100 and t = 300,
// 50 points give an empty bar, 150 points give "150/300" and a fill of 50 / 200 = 0.25, and 300
// points give a full bar.
void RewardView::UpdateContent() {
    if (battleEventReward_ == nullptr) {
        return;
    }
    const int c = currPoints_;
    const int m = minPoints_;
    const int t = battleEventReward_->TargetPoints;
    // While m <= t exactly one of these three flags is true. Points equal to the target count as
    // reached, and points equal to the lower bound count as in progress.
    const bool notStarted = c < m;
    const bool inProgress = !notStarted && c < t;
    const bool reached = c >= t;
    if (Engine::RectTransform* rect = rectTransform_.Get()) {
        rect->SetSizeDelta(inProgress ? selectBgSize : normalBgSize);
    }
    SetShown(bgImage_, inProgress);
    SetShown(glowGO_.Get(), inProgress);
    // The two labels share one position, so exactly one of them is shown: the bare target, or the
    // points against it.
    SetShown(targetPointText_, !inProgress);
    SetShown(pointText_, inProgress);
    if (inProgress) {
        if (Engine::Text* text = pointText_.Get()) {
            text->SetText(Base::Format("{0}/{1}", c, t));
        }
    }
    if (Engine::Image* fill = fillProgressImage_.Get()) {
        // A step whose target equals its lower bound is never in progress, so t - m is not 0 here.
        fill->SetFillAmount(notStarted ? 0.0f
                            : reached  ? 1.0f
                                       : static_cast<float>(c - m) / static_cast<float>(t - m));
    }
    // This mark and the receive button below divide the reached state by the claimed flag, so they
    // never show together. Below the target neither shows, even with the flag set.
    SetShown(receivedGO_.Get(), reached && isReceived_);
    if (Engine::RectTransform* container = rewardContainer_.Get()) {
        container->GetTransform()->SetLocalScale(inProgress ? selectRewardScale : normalRewardScale);
        container->GetTransform()->SetLocalPosition(inProgress ? selectRewardPosition : normalRewardPosition);
    }
    if (Engine::CanvasGroup* group = rewardCanvasGroup_.Get()) {
        group->SetAlpha(reached && isReceived_ ? receivedRewardAlpha : normalRewardAlpha);
    }
    SetShown(receiveButton_, reached && !isReceived_);
    if (AnimationReceivedItemView* item = animationReceivedItemView_.Get()) {
        using Status = AnimationReceivedItemView::E_Status;
        // Steps that are not started and steps already claimed both end in the last case.
        item->SetStatus(inProgress                ? Status::Idle
                        : reached && !isReceived_ ? Status::Jump
                                                  : Status::WithoutAnimation);
    }
}

Engine::GameObject* RewardView::CreateTemplate() {
    Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("RewardView");
    auto* rect = root->GetComponent<Engine::RectTransform>();
    rect->SetSizeDelta(normalBgSize);
    auto* view = root->AddComponent<RewardView>();
    view->rectTransform_ = rect;
    // Every step is a dark row over the page's backdrop, so that its points and its reward's count
    // read whatever the backdrop shows; the step in progress shows its own sliced backing over it.
    auto* row = root->AddComponent<Engine::Image>();
    row->SetRaycastTarget(false);
    UI::Look::SetSliced(row, UI::Look::kPanelSprite);
    // When the resource does not load, a sprite is made from the same name and path, so both
    // backings are non-null.
    const auto sliced = [](const char* name, const char* path) {
        if (std::shared_ptr<const Engine::Sprite> found = Engine::Resources::Load<Engine::Sprite>(path)) {
            return found;
        }
        return std::make_shared<const Engine::Sprite>(name, path, 8, 8);
    };
    view->selectBgSprite_ = sliced("RewardSelectBg", "BattleEvents/RewardSelectBg");
    view->extraSelectBgSprite_ = sliced("RewardExtraSelectBg", "BattleEvents/RewardExtraSelectBg");
    // The glow is a halo round the backing, under it: over it, it would wash out the points.
    Engine::Image* glow = Engine::UiBuilder::CreatePanel(root, "Glow", selectBgSize + Engine::Vector2{24.0f, 24.0f},
                                                         Engine::Color(1.0f, 1.0f, 1.0f, 0.3f));
    // The glow is 1101 by 274, which leaves 12 units beyond the backing on each side. Like the
    // other decorative images it takes no raycasts, so it cannot catch clicks.
    glow->SetRaycastTarget(false);
    view->glowGO_ = glow->GetGameObject();
    Engine::Image* bg = Engine::UiBuilder::CreatePanel(root, "BgImage", selectBgSize, Engine::Color::White());
    bg->SetRaycastTarget(false);
    bg->SetType(Engine::Image::Type::Sliced);
    view->bgImage_ = bg;
    Engine::Image* progress = Engine::UiBuilder::CreatePanel(root, "ProgressImage", {40.0f, 250.0f},
                                                             progressColor, {-440.0f, 0.0f});
    progress->SetRaycastTarget(false);
    view->progressImage_ = progress;
    // Filled from the bottom as far as the step's points go, in the button green.
    Engine::Image* fill = Engine::UiBuilder::CreatePanel(progress->GetGameObject(), "FillProgressImage",
                                                         {40.0f, 250.0f}, UI::Look::kButtonGreen);
    fill->SetRaycastTarget(false);
    // The fill amount that UpdateContent sets works on a Filled image, so the type and the
    // vertical method belong together.
    fill->SetType(Engine::Image::Type::Filled);
    fill->SetFillMethod(Engine::Image::FillMethod::Vertical);
    view->fillProgressImage_ = fill;
    view->targetPointText_ = Engine::UiBuilder::CreateText(root, "TargetPointText", "", {200.0f, 60.0f}, 40);
    view->targetPointText_->GetRectTransform()->SetAnchoredPosition({-300.0f, 0.0f});
    view->pointText_ = Engine::UiBuilder::CreateText(root, "PointText", "", {300.0f, 60.0f}, 40);
    view->pointText_->GetRectTransform()->SetAnchoredPosition({-300.0f, 0.0f});
    Engine::RectTransform* rewards = Engine::UiBuilder::CreateRect(root, "RewardContainer", {200.0f, 200.0f});
    view->rewardContainer_ = rewards;
    // The group sits on the container, so its alpha dims the item view that Init creates inside it
    // and not the rest of the row.
    view->rewardCanvasGroup_ = rewards->GetGameObject()->AddComponent<Engine::CanvasGroup>();
    Engine::RectTransform* received =
        Engine::UiBuilder::CreateRect(root, "Received", {120.0f, 120.0f}, {400.0f, 0.0f});
    view->receivedGO_ = received->GetGameObject();
    view->receiveButton_ =
        Engine::UiBuilder::CreateButton(root, "ReceiveButton", "", {260.0f, 110.0f}, {380.0f, 0.0f});
    return view->GetGameObject();
}

}  // namespace Ornavel::Menu::BattleEvents
