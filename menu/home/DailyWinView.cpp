/*
 * Switches between two panels, one for the step in progress and one for a finished day. Set
 * compares the rewards received with the number of steps, shows the matching panel and fills it;
 * the countdown runs only in the finished state. CancelTimer is shared by Set and OnDisable, so a
 * countdown ends with the state or the visibility it belonged to, and Set must be called again
 * after the view was disabled.
 */
#include "menu/home/DailyWinView.h"

#include <algorithm>

#include "core/SystemExtensions.h"
#include "core/localization/Localization.h"
#include "data/quests/DailyWin.h"
#include "data/DataManager.h"
#include "data/stuff/ReceivedItem.h"
#include "data/stuff/ReceivedItemResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "windows/offers/OfferCountdown.h"

namespace Ornavel::Menu::Home {

void DailyWinView::SetParts(const Parts& parts) {
    existGO_ = Engine::Ref<Engine::GameObject>(parts.existGO);
    progressText_ = Engine::Ref<Engine::Text>(parts.progressText);
    rewardIconImage_ = Engine::Ref<Engine::Image>(parts.rewardIconImage);
    noneGO_ = Engine::Ref<Engine::GameObject>(parts.noneGO);
    timerText_ = Engine::Ref<Engine::Text>(parts.timerText);
}

void DailyWinView::OnDisable() {
    CancelTimer();
}

// Resetting the pointer makes a repeated call harmless and lets CountdownTimer return null while
// no countdown runs.
void DailyWinView::CancelTimer() {
    if (timer_ != nullptr) {
        timer_->Cancel();
        timer_.reset();
    }
}

void DailyWinView::Set(const std::shared_ptr<DailyWin>& dailyWin) {
    // Runs before the null check, so a call without a track also stops a running countdown while
    // the panels stay as they were.
    CancelTimer();
    if (dailyWin == nullptr) {
        return;
    }
    const int received = dailyWin->ReceivedRewardCount;
    const int steps = static_cast<int>(dailyWin->Types.size());
    // With 3 steps, 0 to 2 received rewards keep the track open and 3 close it. An empty list of
    // steps counts as closed.
    const bool open = received < steps;
    if (Engine::GameObject* exist = existGO_.Get()) {
        exist->SetActive(open);
    }
    if (Engine::GameObject* none = noneGO_.Get()) {
        none->SetActive(!open);
    }
    if (open) {
        const std::shared_ptr<DailyWinType> current = dailyWin->CurrentType();
        // Target wins are running totals over the day, so the previous step's target is subtracted
        // to count within the current step. The test for received below 1 comes first because the
        // index would otherwise be -1; a null entry counts as 0.
        const int previousTarget =
            received < 1 || dailyWin->Types[static_cast<std::size_t>(received - 1)] == nullptr
                ? 0
                : dailyWin->Types[static_cast<std::size_t>(received - 1)]->TargetWins;
        const int stepSize = (current != nullptr ? current->TargetWins : 0) - previousTarget;
        if (Engine::Text* text = progressText_.Get()) {
            // With targets 1 and 3, one reward received and 2 wins, the step size is 2 and the
            // text shows 1 of 2. At 5 wins the minimum holds it at 2 of 2, as wins can run ahead
            // of claimed rewards.
            text->SetText(Core::Localization::Instance()->Get(
                "daily_win_text", std::min(dailyWin->Wins - previousTarget, stepSize), stepSize));
        }
        Engine::Image* icon = rewardIconImage_.Get();
        // Just the first reward of the step is pictured. If it is missing, the icon keeps its
        // previous sprite.
        if (icon != nullptr && current != nullptr && !current->ReceivedItems.empty() &&
            current->ReceivedItems.front() != nullptr) {
            icon->SetSprite(ReceivedItemResources::GetIconSprite(*current->ReceivedItems.front()));
            icon->SetNativeSize();
        }
        return;
    }
    // Copied into both callbacks so that they do not depend on the view; each checks that the text
    // still exists before writing.
    const Engine::Ref<Engine::Text> text = timerText_;
    timer_ = UI::Window::OfferCountdown::Start(
        DataManager::Instance()->DailyWinEndDate(),
        [text](float secondsLeft) {
            if (text) {
                text->SetText(Core::SystemExtensions::ToLeftDateTimeFormat(secondsLeft));
            }
        },
        [text] {
            if (text) {
                text->SetText("");
            }
        });
}

DailyWinView* DailyWinView::Create(Engine::GameObject* parent) {
    Engine::GameObject* root =
        Engine::UiBuilder::CreateRect(parent, "DailyWinView", {500.0f, 120.0f}, {0.0f, -380.0f})
            ->GetGameObject();
    auto* view = root->AddComponent<DailyWinView>();
    Parts parts;
    parts.existGO = Engine::UiBuilder::CreateStretched(root, "Exist")->GetGameObject();
    parts.progressText =
        Engine::UiBuilder::CreateText(parts.existGO, "ProgressText", "", {340.0f, 100.0f}, 34);
    parts.progressText->GetGameObject()->GetComponent<Engine::RectTransform>()->SetAnchoredPosition(
        {-60.0f, 0.0f});
    parts.rewardIconImage = Engine::UiBuilder::CreatePanel(parts.existGO, "RewardIconImage", {100.0f, 100.0f},
                                                           Engine::Color::White(), {180.0f, 0.0f});
    // The icon is decoration and must not intercept taps.
    parts.rewardIconImage->SetRaycastTarget(false);
    parts.noneGO = Engine::UiBuilder::CreateStretched(root, "None")->GetGameObject();
    parts.timerText = Engine::UiBuilder::CreateText(parts.noneGO, "TimerText", "", {480.0f, 100.0f}, 34);
    // Until the first Set the view shows the open panel with an empty text, so the two panels
    // never start out overlapping.
    parts.noneGO->SetActive(false);
    view->SetParts(parts);
    return view;
}

}  // namespace Ornavel::Menu::Home
