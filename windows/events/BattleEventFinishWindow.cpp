/*
 * Shows the result of a finished battle event. `Show` compares the player's team with one opponent
 * and derives win, draw or loss, which selects the sprites, title and panels; whether a reward
 * exists selects the reward panel and the button. The particles wait for the end of the show
 * animation, so `Show` leaves `neadShowParticle_` for `OnEndShowAnimation` to read.
 * `CreateTemplate` stacks the alternative panels and buttons in the same places and relies on
 * `Show` to leave one of each visible.
 */
#include "windows/events/BattleEventFinishWindow.h"

#include <string>

#include "base/Log.h"
#include "core/localization/Localization.h"
#include "data/events/BattleEvent.h"
#include "data/events/BattleEventResources.h"
#include "data/stuff/ReceivedItem.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Sprite.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/views/TeamProgressView.h"
#include "ui/windowing/WindowTemplate.h"
#include "ui/views/ReceivedItemView.h"

namespace Ornavel::UI::Window {

namespace {

// An empty reference is skipped, so a template may lack the part.
void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

// Switches the button's whole object, so its picture and caption disappear with it.
void SetShown(const Engine::Ref<Engine::Button>& button, bool shown) {
    if (Engine::Button* target = button.Get()) {
        target->GetGameObject()->SetActive(shown);
    }
}

// A team without an entry counts as 0 points.
int PointsOf(const BattleEventInfo::TeamPointMap& points, int teamId) {
    const int* value = points.Get(teamId);
    return value != nullptr ? *value : 0;
}

}  // namespace

// Refused because there is no result to show; the window is not opened.
void BattleEventFinishWindow::Show(bool /*animation*/) {
    Base::Log::Warning("BattleEventFinishWindow", "Use another Show");
}

void BattleEventFinishWindow::Show(const BattleEventFinish& finish, bool animation) {
    BaseWindow::Show(animation);
    const int player = PointsOf(finish.TeamPoints, finish.PlayerTeamId);
    // The opponent is the first team in the map that is not the player's, and further teams are
    // ignored. With 120 points for the player and 90 for the other team this is a win. With no
    // other team the opponent stays at 0, so a player with 0 points gets a draw.
    int opponent = 0;
    for (const auto& [teamId, points] : finish.TeamPoints) {
        if (teamId != finish.PlayerTeamId) {
            opponent = points;
            break;
        }
    }
    if (Engine::Image* banner = bannerImage_.Get()) {
        banner->SetSprite(BattleEventResources::GetBannerFinishSprite(finish.TypeId));
    }
    if (Engine::RectTransform* container = teamIconContainer_.Get()) {
        BattleEventResources::GetTeamIconView<Engine::Transform>(finish.TypeId, finish.PlayerTeamId,
                                                                 container->GetGameObject()->GetTransform());
    }
    if (Menu::BattleEvents::TeamProgressView* bar = teamProgressView_.Get()) {
        bar->Init(finish.TypeId, finish.PlayerTeamId, finish.TeamPoints);
    }
    if (Engine::Text* text = pointText_.Get()) {
        text->SetText(std::to_string(finish.Points));
    }
    const bool win = player > opponent;
    const bool draw = player == opponent;
    SetShown(glowGO_, win);
    if (Engine::Image* image = panelImage_.Get()) {
        // A draw shares the winner's panel and title sprites, but not the glow above or the team
        // background below, which need a real win.
        image->SetSprite(win || draw ? winPanelSprite : lossPanelSprite);
    }
    if (Engine::Image* image = titleImage_.Get()) {
        image->SetSprite(win || draw ? winTitleImage : lossTitleImage);
        // Follows `SetSprite`, since the native size is taken from the sprite just set.
        image->SetNativeSize();
    }
    if (Engine::Text* text = titleText_.Get()) {
        text->SetText(Core::Localization::Instance()->Get(win    ? "game_win"
                                                          : draw ? "game_draw"
                                                                 : "game_loss"));
    }
    if (Engine::Image* image = teamBgImage_.Get()) {
        image->SetSprite(win ? winTeamBgSprite : lossTeamBgSprite);
        image->SetNativeSize();
    }
    // Stored for `OnEndShowAnimation`, which has no access to `finish`.
    neadShowParticle_ = win || draw;
    // Just the first reward is looked at: an empty list or a null first entry counts as no reward,
    // and later entries are not shown.
    const bool rewarded = !finish.TeamWinRewards.empty() && finish.TeamWinRewards.front() != nullptr;
    SetShown(extraRewardPanelGO_, rewarded);
    if (rewarded) {
        if (Engine::RectTransform* container = rewardContainer_.Get()) {
            BattleEventResources::LoadReceivedItemView(*finish.TeamWinRewards.front(),
                                                       container->GetGameObject()->GetTransform());
        }
        // A reward takes precedence over the outcome, hiding both message panels even after a
        // loss. Without one, a win or draw shows the no-extra-reward panel and a loss shows the
        // loss panel, so exactly one of the three is visible.
        SetShown(lossPanelGO_, false);
        SetShown(noExtraRewardPanelGO_, false);
    } else {
        SetShown(noExtraRewardPanelGO_, win || draw);
        SetShown(lossPanelGO_, !(win || draw));
    }
    // Exactly one of the two buttons is shown, as they occupy the same place.
    SetShown(getButton_, rewarded);
    SetShown(okButton_, !rewarded);
    // A show without animation has already ended before the outcome was known.
    if (IsStopped() && neadShowParticle_) {
        SetShown(particleGO_, true);
    }
}

void BattleEventFinishWindow::OnEndShowAnimation() {
    DefaultAnimationWindow::OnEndShowAnimation();
    // Serves the animated show, where `Show` has set the flag before the animation ends.
    if (neadShowParticle_) {
        SetShown(particleGO_, true);
    }
}

Engine::GameObject* BattleEventFinishWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("BattleEventFinishWindow");
    auto* window = root->AddComponent<BattleEventFinishWindow>();
    Engine::GameObject* panel = WindowTemplate::DressDialog(window, {1000.0f, 1300.0f});
    // The name serves as both sprite name and last path part: "WinPanel" gives
    // "Windows/BattleEventFinish/WinPanel".
    const auto sprite = [](const char* name) {
        return std::make_shared<const Engine::Sprite>(name, std::string("Windows/BattleEventFinish/") + name,
                                                      64, 64);
    };
    window->winPanelSprite = sprite("WinPanel");
    window->lossPanelSprite = sprite("LossPanel");
    window->winTitleImage = sprite("WinTitle");
    window->lossTitleImage = sprite("LossTitle");
    window->winTeamBgSprite = sprite("WinTeamBg");
    window->lossTeamBgSprite = sprite("LossTeamBg");
    const auto image = [panel](const char* name, Engine::Vector2 size, Engine::Vector2 position) {
        Engine::Image* created =
            Engine::UiBuilder::CreatePanel(panel, name, size, Engine::Color::White(), position);
        // The pictures are decoration and must not catch taps meant for the buttons.
        created->SetRaycastTarget(false);
        return created;
    };
    // Created before the other parts, so that this full-size background lies behind them.
    window->panelImage_ = image("PanelImage", {1000.0f, 1300.0f}, {0.0f, 0.0f});
    window->glowGO_ = image("GlowGO", {600.0f, 300.0f}, {0.0f, 520.0f})->GetGameObject();
    window->titleImage_ = image("TitleImage", {600.0f, 160.0f}, {0.0f, 560.0f});
    window->titleText_ = WindowTemplate::CreateLabel(panel, "TitleText", {560.0f, 80.0f}, {0.0f, 560.0f}, 48);
    window->bannerImage_ = image("BannerImage", {900.0f, 300.0f}, {0.0f, 320.0f});
    window->teamBgImage_ = image("TeamBgImage", {240.0f, 240.0f}, {0.0f, 90.0f});
    window->teamIconContainer_ =
        Engine::UiBuilder::CreateRect(panel, "TeamIconContainer", {200.0f, 200.0f}, {0.0f, 90.0f});
    Menu::BattleEvents::TeamProgressView* bar = Menu::BattleEvents::TeamProgressView::Create(panel, 700.0f);
    bar->GetGameObject()->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0.0f, -80.0f});
    window->teamProgressView_ = bar;
    window->pointText_ =
        WindowTemplate::CreateLabel(panel, "PointText", {400.0f, 60.0f}, {0.0f, -180.0f}, 40);
    Engine::RectTransform* extra =
        Engine::UiBuilder::CreateRect(panel, "ExtraRewardPanelGO", {600.0f, 260.0f}, {0.0f, -360.0f});
    window->extraRewardPanelGO_ = extra->GetGameObject();
    window->rewardContainer_ =
        Engine::UiBuilder::CreateRect(extra->GetGameObject(), "RewardContainer", {220.0f, 220.0f});
    // This label, the one below and the reward panel share the position -360, so showing two at
    // once would draw them over each other.
    window->lossPanelGO_ =
        WindowTemplate::CreateLabel(panel, "LossPanelGO", {700.0f, 120.0f}, {0.0f, -360.0f}, 32)
            ->GetGameObject();
    window->noExtraRewardPanelGO_ =
        WindowTemplate::CreateLabel(panel, "NoExtraRewardPanelGO", {700.0f, 120.0f}, {0.0f, -360.0f}, 32)
            ->GetGameObject();
    window->okButton_ =
        WindowTemplate::CreateButton(panel, "OkButton", "button_ok", {360.0f, 120.0f}, {0.0f, -560.0f});
    window->getButton_ =
        WindowTemplate::CreateButton(panel, "GetButton", "button_get", {360.0f, 120.0f}, {0.0f, -560.0f});
    // Both buttons close the window, so whichever one `Show` leaves visible gives the player a way
    // out.
    window->AddCloseButton(window->okButton_.Get());
    window->AddCloseButton(window->getButton_.Get());
    // Made last and as large as the dialog, so it lies over the buttons; they still get their taps
    // because `image` turns off its raycast target.
    Engine::GameObject* particle = image("ParticleGO", {1000.0f, 1300.0f}, {0.0f, 0.0f})->GetGameObject();
    // Starts hidden, so a loss shows no particles and a win or draw shows them only once the show
    // has ended.
    particle->SetActive(false);
    window->particleGO_ = particle;
    return root;
}

}  // namespace Ornavel::UI::Window
