/*
 * Fills the summary of a finished season from one BattleSeasonFinish and switches on an effect
 * object once the show animation is over. CreateTemplate builds the hierarchy and stores the
 * widget references, the Show overload that takes the season writes the texts through them, and
 * OnEndShowAnimation then activates the effect.
 */
#include "windows/season/BattleSeasonFinishWindow.h"

#include <string>

#include "base/Log.h"
#include "core/localization/Localization.h"
#include "data/seasons/BattleSeason.h"
#include "data/seasons/BattleSeasonResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/windowing/WindowTemplate.h"

namespace Ornavel::UI::Window {

// Logs and returns without calling the base, so a call that brings no season does not open an
// unfilled window.
void BattleSeasonFinishWindow::Show(bool /*animation*/) {
    Base::Log::Warning("BattleSeasonFinishWindow", "Use another Show");
}

// OverPoints feeds two labels: 340 points over the last level put "340" in both overBPText_ and
// goldText_. The rewards text takes the received count first and the total second, for example 12
// and 50.
void BattleSeasonFinishWindow::Show(const BattleSeasonFinish& battleSeasonFinish, bool animation) {
    BaseWindow::Show(animation);
    // An unset text reference is skipped, so a template may leave a label out and the others are
    // still filled.
    const auto set = [](const Engine::Ref<Engine::Text>& text, const std::string& value) {
        if (text) {
            text->SetText(value);
        }
    };
    set(numberText_, BattleSeasonResources::GetNumber(battleSeasonFinish.Id));
    set(nameText_, BattleSeasonResources::GetName(battleSeasonFinish.Id));
    set(totalBPText_, std::to_string(battleSeasonFinish.Points));
    set(rewardsText_, Core::Localization::Instance()->Get("window_finish_battle_season_rewards_value",
                                                          battleSeasonFinish.ReceivedRewardsCount,
                                                          battleSeasonFinish.RewardsCount));
    set(overBPText_, std::to_string(battleSeasonFinish.OverPoints));
    set(goldText_, std::to_string(battleSeasonFinish.OverPoints));
}

void BattleSeasonFinishWindow::OnEndShowAnimation() {
    DefaultAnimationWindow::OnEndShowAnimation();
    if (Engine::GameObject* effect = particleGO_.Get()) {
        effect->SetActive(true);
    }
}

Engine::GameObject* BattleSeasonFinishWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("BattleSeasonFinishWindow");
    auto* window = root->AddComponent<BattleSeasonFinishWindow>();
    Engine::GameObject* panel = WindowTemplate::DressDialog(window, {900.0f, 1000.0f});
    window->numberText_ =
        WindowTemplate::CreateLabel(panel, "NumberText", {820.0f, 60.0f}, {0.0f, 420.0f}, 34);
    window->nameText_ = WindowTemplate::CreateLabel(panel, "NameText", {820.0f, 80.0f}, {0.0f, 350.0f}, 48);
    window->totalBPText_ =
        WindowTemplate::CreateLabel(panel, "TotalBPText", {820.0f, 70.0f}, {0.0f, 200.0f}, 44);
    window->rewardsText_ =
        WindowTemplate::CreateLabel(panel, "RewardsText", {820.0f, 60.0f}, {0.0f, 80.0f}, 36);
    // Both labels are 400 wide and centred at x -200 and 200, so they meet at 0 without
    // overlapping.
    window->overBPText_ =
        WindowTemplate::CreateLabel(panel, "OverBPText", {400.0f, 60.0f}, {-200.0f, -60.0f}, 36);
    window->goldText_ = WindowTemplate::CreateLabel(panel, "GoldText", {400.0f, 60.0f}, {200.0f, -60.0f}, 36);
    Engine::GameObject* effect =
        Engine::UiBuilder::CreateRect(panel, "Particles", {900.0f, 1000.0f})->GetGameObject();
    // Starts inactive so the effect stays off while the show animation runs.
    effect->SetActive(false);
    window->particleGO_ = effect;
    window->AddCloseButton(
        WindowTemplate::CreateButton(panel, "OkButton", "button_ok", {420.0f, 130.0f}, {0.0f, -380.0f}));
    return root;
}

}  // namespace Ornavel::UI::Window
