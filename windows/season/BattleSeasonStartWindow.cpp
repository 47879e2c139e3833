/*
 * Announces a season from its Id and EndDate and offers two ways on, each passed to the opener as
 * an event. Show looks up the number and name by Id, starts the countdown and decides whether the
 * premium button is visible. Start connects both buttons to handlers that play a sound and raise
 * the matching event. Hide clears both events and drops the timer, so an opener has to subscribe
 * again for the next showing.
 */
#include "windows/season/BattleSeasonStartWindow.h"

#include "base/Log.h"
#include "core/AudioManager.h"
#include "data/seasons/BattleSeason.h"
#include "data/seasons/BattleSeasonResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/text/Text.h"
#include "ui/windowing/WindowTemplate.h"
#include "windows/offers/OfferCountdown.h"

namespace Ornavel::UI::Window {

void BattleSeasonStartWindow::Start() {
    DefaultAnimationWindow::Start();
    if (Engine::Button* button = infoButton_.Get()) {
        // Hide clears the window's own events but not this subscription to the button, so it also
        // serves later showings.
        button->onClick.Subscribe(this, &BattleSeasonStartWindow::InfoButton_OnClick);
    }
    if (Engine::Button* button = premuimButton_.Get()) {
        button->onClick.Subscribe(this, &BattleSeasonStartWindow::PremiumButton_OnClick);
    }
}

void BattleSeasonStartWindow::Show(bool /*animation*/) {
    Base::Log::Warning("BattleSeasonStartWindow", "Use another Show");
}

void BattleSeasonStartWindow::Show(const BattleSeasonInfo& battleSeasonInfo, bool premiumAvailable,
                                   bool animation) {
    // The base is called by name, since the one-argument Show of this class refuses to open the
    // window.
    BaseWindow::Show(animation);
    if (Engine::Text* text = numberText_.Get()) {
        text->SetText(BattleSeasonResources::GetNumber(battleSeasonInfo.Id));
    }
    if (Engine::Text* text = nameText_.Get()) {
        text->SetText(BattleSeasonResources::GetName(battleSeasonInfo.Id));
    }
    // The timer is kept in a field because the window owns it; storing a new one replaces that of
    // an earlier Show.
    timer_ = OfferCountdown::StartClosing(this, battleSeasonInfo.EndDate, dateEndText_.Get(),
                                          "battle_season_date_end");
    if (Engine::Button* button = premuimButton_.Get()) {
        // Set in both directions, so a window reused after a showing with premium gets its button
        // back: true hides it, false shows it.
        button->GetGameObject()->SetActive(!premiumAvailable);
    }
}

void BattleSeasonStartWindow::Hide(bool animation) {
    onInfoButtonClicked.Clear();
    onPremiumButtonClicked.Clear();
    timer_.reset();
    DefaultAnimationWindow::Hide(animation);
}

void BattleSeasonStartWindow::OnDestroy() {
    timer_.reset();
    DefaultAnimationWindow::OnDestroy();
}

void BattleSeasonStartWindow::InfoButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    // With no listener the click ends with its sound; the window does not close itself here.
    if (onInfoButtonClicked.HasListeners()) {
        onInfoButtonClicked.Raise();
    }
}

void BattleSeasonStartWindow::PremiumButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    if (onPremiumButtonClicked.HasListeners()) {
        onPremiumButtonClicked.Raise();
    }
}

Engine::GameObject* BattleSeasonStartWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("BattleSeasonStartWindow");
    auto* window = root->AddComponent<BattleSeasonStartWindow>();
    Engine::GameObject* panel = WindowTemplate::DressDialog(window, {900.0f, 900.0f});
    window->numberText_ =
        WindowTemplate::CreateLabel(panel, "NumberText", {820.0f, 60.0f}, {0.0f, 360.0f}, 34);
    window->nameText_ = WindowTemplate::CreateLabel(panel, "NameText", {820.0f, 80.0f}, {0.0f, 290.0f}, 48);
    window->dateEndText_ =
        WindowTemplate::CreateLabel(panel, "DateEndText", {820.0f, 60.0f}, {0.0f, 200.0f}, 32);
    // The two buttons are 380 wide and centred 400 apart, which leaves a gap of 20. Hiding the
    // premium one does not move this one.
    window->infoButton_ = WindowTemplate::CreateButton(panel, "InfoButton", "button_info", {380.0f, 130.0f},
                                                       {-200.0f, -300.0f});
    window->premuimButton_ = WindowTemplate::CreateButton(panel, "PremuimButton", "button_premium",
                                                          {380.0f, 130.0f}, {200.0f, -300.0f});
    window->AddCloseButton(
        WindowTemplate::CreateButton(panel, "CloseButton", "", {100.0f, 100.0f}, {390.0f, 390.0f}));
    return root;
}

}  // namespace Ornavel::UI::Window
