/*
 * Shows either the number of free attacks or a countdown to the next refill. Init supplies the
 * refill's size and date without drawing; SetAvailableAttackFree then redraws through
 * UpdateContent if the number is new. UpdateContent also owns the timer's life: each call drops
 * the old one and starts another only when no attacks are left. Init therefore has to come before
 * the first count.
 */
#include "menu/battleevents/AttackInfoView.h"

#include "base/Format.h"
#include "core/SystemExtensions.h"
#include "core/localization/Localization.h"
#include "core/time/TimeManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"

namespace Ornavel::Menu::BattleEvents {

void AttackInfoView::Init(int addAttackFree, Base::DateTime addAttackFreeDate) {
    addAttackFree_ = addAttackFree;
    addAttackFreeDate_ = addAttackFreeDate;
}

void AttackInfoView::SetAvailableAttackFree(int value) {
    // The field starts at -1, so a first value of 0 still counts as a change and gets drawn. After
    // a new Init with the same number of attacks, UpdateContent must be called directly to show
    // the new refill data.
    if (value == availableAttackFree_) {
        return;
    }
    availableAttackFree_ = value;
    UpdateContent();
}

void AttackInfoView::UpdateContent() {
    const bool available = availableAttackFree_ > 0;
    if (Engine::GameObject* panel = availablePanelGO_.Get()) {
        panel->SetActive(available);
    }
    if (Engine::GameObject* panel = timerPanelGO_.Get()) {
        panel->SetActive(!available);
    }
    // The old countdown is cancelled before either branch, otherwise it could keep writing into
    // the same text beside its replacement.
    if (timer_ != nullptr) {
        timer_->Cancel();
        timer_.reset();
    }
    if (available) {
        if (Engine::Text* text = countText_.Get()) {
            text->SetText(
                Core::Localization::Instance()->Get("battle_event_available_attack", availableAttackFree_));
        }
        return;
    }
    if (Engine::Text* text = addAttackText_.Get()) {
        text->SetText(Base::Format("+{0}", addAttackFree_));
    }
    // The span is measured from the network time rather than the device clock. At 22:30 with a
    // refill at midnight it is 5400 seconds.
    const auto total = static_cast<float>(
        (addAttackFreeDate_ - Core::TimeManager::Instance()->NetworkDateTime()).TotalSeconds());
    // The callbacks capture a copy of this reference instead of the view, and check it on each
    // call, because the text may be gone by the time the timer fires.
    const Engine::Ref<Engine::Text> timerText = timerText_;
    timer_ = std::make_unique<Core::Timer>(
        total,
        [timerText] {
            if (timerText) {
                timerText->SetText("");
            }
        },
        nullptr,
        [timerText](float passed, float totalTime) {
            if (timerText) {
                // The timer reports the time passed, but the text needs the time left: 60 of 5400
                // seconds passed gives 5340 to format.
                timerText->SetText(Core::SystemExtensions::ToTimeFormat(totalTime - passed));
            }
        },
        false, true);
    timer_->Start();
}

void AttackInfoView::OnDestroy() {
    // Stops the callbacks when the view goes; the unique_ptr then frees the timer itself.
    if (timer_ != nullptr) {
        timer_->Cancel();
    }
}

AttackInfoView* AttackInfoView::Create(Engine::GameObject* parent) {
    Engine::RectTransform* rect = Engine::UiBuilder::CreateRect(parent, "AttackInfoView", {600.0f, 80.0f});
    Engine::GameObject* root = rect->GetGameObject();
    auto* view = root->AddComponent<AttackInfoView>();
    Engine::GameObject* available =
        Engine::UiBuilder::CreateStretched(root, "AvailablePanel")->GetGameObject();
    view->availablePanelGO_ = available;
    view->countText_ = Engine::UiBuilder::CreateText(available, "CountText", "", {600.0f, 60.0f}, 32);
    Engine::GameObject* timerPanel = Engine::UiBuilder::CreateStretched(root, "TimerPanel")->GetGameObject();
    view->timerPanelGO_ = timerPanel;
    view->addAttackText_ =
        Engine::UiBuilder::CreateText(timerPanel, "AddAttackText", "", {120.0f, 60.0f}, 32);
    view->addAttackText_->GetRectTransform()->SetAnchoredPosition({-180.0f, 0.0f});
    view->timerText_ = Engine::UiBuilder::CreateText(timerPanel, "TimerText", "", {300.0f, 60.0f}, 32);
    view->timerText_->GetRectTransform()->SetAnchoredPosition({60.0f, 0.0f});
    timerPanel->SetActive(false);
    return view;
}

}  // namespace Ornavel::Menu::BattleEvents
