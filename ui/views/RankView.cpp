/*
 * Draws a rank either at rest or in animation. Set stores the rank and resets the look, after
 * which SetRankPoints picks the locked or the open appearance; without a rank it does nothing. The
 * routines start an animator state and wait, frame by frame, until the end handlers disable the
 * animator. That enabled flag is the only signal between the two sides, so other code that changes
 * it also affects the waiting.
 */
#include "ui/views/RankView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/AudioManager.h"
#include "core/ObjectPool.h"
#include "data/seasons/Season.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/Waits.h"
#include "engine/animation/Animator.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/text/Text.h"

namespace Ornavel::UI {

namespace {

constexpr float kStepSeconds = 0.1f;
constexpr float kSettleSeconds = 0.5f;
// Upper bound on the ticks of one change: at 0.1 s each, the counting takes about a second however
// large the change is.
constexpr int kSteps = 10;

}  // namespace

RankView::RankView()
    : changeRankPointsHash_(Engine::Animator::StringToHash("ChangeRankPointsAnimation")),
      showChevronHash_(Engine::Animator::StringToHash("ShowChevronAnimation")),
      showBlackoutHash_(Engine::Animator::StringToHash("ShowBlackoutAnimation")),
      showIdleHash_(Engine::Animator::StringToHash("ShowIdleAnimation")) {
    // These strings have to match the event names in the animation clips, or the handlers are not
    // reached and the animator stays on.
    RegisterAnimationEvent("OnEndChangeRankPointsAnimation", [this] { OnEndChangeRankPointsAnimation(); });
    RegisterAnimationEvent("OnEndShowChevronAnimation", [this] { OnEndShowChevronAnimation(); });
}

void RankView::SetParts(Engine::GameObject* particleTemplate, Engine::Animator* animator, Engine::Image* bgImage,
                        Engine::Image* iconImage, Engine::Image* progressImage, Engine::CanvasGroup* rankPointsGroup,
                        Engine::Text* rankPointsText) {
    particleTemplate_ = particleTemplate;
    animator_ = animator;
    bgImage_ = bgImage;
    iconImage_ = iconImage;
    progressImage_ = progressImage;
    rankPointsGroup_ = rankPointsGroup;
    rankPointsText_ = rankPointsText;
}

// A missing animator counts as off, so the waiting routines finish at once instead of hanging.
bool RankView::AnimatorOn() const {
    const Engine::Animator* animator = animator_.Get();
    return animator != nullptr && animator->IsEnabled();
}

void RankView::SetAnimatorEnabled(bool value) {
    if (Engine::Animator* animator = animator_.Get()) {
        animator->SetEnabled(value);
    }
}

void RankView::PlayState(int stateHash) {
    Engine::Animator* animator = animator_.Get();
    if (animator == nullptr) {
        return;
    }
    // The end handlers leave the animator disabled, so it is enabled before each play. Start time
    // 0 rewinds a state that is already playing, and the zero-length update applies its first pose
    // now rather than a frame later.
    animator->SetEnabled(true);
    animator->Play(stateHash, -1, 0.0f);
    animator->Update(0.0f);
}

Engine::Routine RankView::WaitAnimatorOff() {
    while (AnimatorOn()) {
        co_await Engine::NextFrame();
    }
}

namespace {

void SetGroupAlpha(Engine::CanvasGroup* group, float alpha) {
    if (group != nullptr) {
        group->SetAlpha(alpha);
    }
}

void SetActive(Engine::Image* image, bool value) {
    if (image != nullptr) {
        image->GetGameObject()->SetActive(value);
    }
}

void SetColor(Engine::Image* image, Engine::Color color) {
    if (image != nullptr) {
        image->SetColor(color);
    }
}

}  // namespace

void RankView::Set(std::shared_ptr<Rank> rank) {
    rank_ = std::move(rank);
    // A running animator could overwrite the colours and alpha set below, so it is stopped first.
    SetAnimatorEnabled(false);
    SetColor(iconImage_.Get(), showColor_);
    SetGroupAlpha(rankPointsGroup_.Get(), 0.0f);
    SetActive(progressImage_.Get(), false);
}

void RankView::SetRankPoints(int rankPoints) {
    if (!rank_) {
        return;
    }
    // The minimum itself belongs to the rank: with a minimum of 100, 99 points give the locked
    // look showing "100", while 100 points give the open look with an empty bar.
    if (rankPoints < rank_->MinRankPoins) {
        SetColor(bgImage_.Get(), closeBgColor_);
        SetColor(iconImage_.Get(), hideColor_);
        SetGroupAlpha(rankPointsGroup_.Get(), 1.0f);
        SetActive(progressImage_.Get(), false);
        if (Engine::Text* text = rankPointsText_.Get()) {
            text->SetText(std::to_string(rank_->MinRankPoins));
        }
        return;
    }
    SetColor(bgImage_.Get(), openBgColor_);
    SetColor(iconImage_.Get(), showColor_);
    SetGroupAlpha(rankPointsGroup_.Get(), 0.0f);
    SetActive(progressImage_.Get(), true);
    SetProgressFillAmount(rankPoints);
}

void RankView::SetProgressFillAmount(int rankPoints) {
    Engine::Image* progress = progressImage_.Get();
    if (progress == nullptr || !rank_) {
        return;
    }
    const float range = static_cast<float>(rank_->MaxRankPoins - rank_->MinRankPoins);
    // For a rank from 100 to 300, 150 points give 50 / 200 = 0.25; 350 points give 1.25, which the
    // clamp cuts to 1.
    const float fill = range > 0.0f ? static_cast<float>(rankPoints - rank_->MinRankPoins) / range : 0.0f;
    progress->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
}

// Returns at once and waits for nothing, unlike the routines below.
void RankView::ShowIdle() {
    PlayState(showIdleHash_);
}

Engine::Routine RankView::ShowChange(int beforeRankPoints, int nowRankPoints) {
    const int before = beforeRankPoints;
    const int now = nowRankPoints;
    int total = before;
    // In 64 bits, so the distance between any two ints has a step.
    const long long distance = std::llabs(static_cast<long long>(now) - before);
    // Rounded up so the target is reached within ten ticks. A distance of 25 gives (25 + 9) / 10 =
    // 3, so eight ticks cover 24 and the ninth is cut to the last point; a distance of 4 gives
    // step 1 and four ticks.
    const long long step = (distance + kSteps - 1) / kSteps;
    const bool up = before < now;

    if (Engine::Text* text = rankPointsText_.Get()) {
        text->SetText(std::to_string(before));
    }
    // The background is shown open even below the rank's minimum, and this look remains when the
    // routine ends; SetRankPoints restores the resting one.
    SetColor(bgImage_.Get(), openBgColor_);
    SetColor(iconImage_.Get(), hideColor_);
    SetGroupAlpha(rankPointsGroup_.Get(), 1.0f);
    SetActive(progressImage_.Get(), true);
    SetProgressFillAmount(before);

    // Equal values skip the loop, leaving only the waits after it.
    while (total != now) {
        Core::AudioManager::Instance()->PlaySound(kTickSound);
        PlayState(changeRankPointsHash_);
        // Particles accompany a gain only; a loss just lowers the bar.
        if (up) {
            if (Engine::GameObject* particle = particleTemplate_.Get()) {
                Core::ObjectPool::Spawn(particle, GetGameObject()->GetTransform(), Engine::Vector3(),
                                        particle->GetTransform()->LocalScale());
            }
            // The sum is limited to the target while still in 64 bits, so the cast back to int
            // cannot overflow and the loop ends exactly on the target.
            total = static_cast<int>(std::min<long long>(total + step, now));
        } else {
            total = static_cast<int>(std::max<long long>(total - step, now));
        }
        SetProgressFillAmount(total);
        co_await Engine::WaitSeconds(kStepSeconds);
    }
    // The last tick's animation may outlast its 0.1 s, so it is allowed to finish before the
    // closing pause.
    co_await WaitAnimatorOff();
    co_await Engine::WaitSeconds(kSettleSeconds);
}

Engine::Routine RankView::ShowChevron() {
    PlayState(showChevronHash_);
    co_await WaitAnimatorOff();
}

Engine::Routine RankView::ShowBlackout() {
    PlayState(showBlackoutHash_);
    co_await WaitAnimatorOff();
}

void RankView::OnEndChangeRankPointsAnimation() {
    // Releases the routine that is polling in WaitAnimatorOff.
    SetAnimatorEnabled(false);
}

void RankView::OnEndShowChevronAnimation() {
    SetAnimatorEnabled(false);
}

}  // namespace Ornavel::UI
