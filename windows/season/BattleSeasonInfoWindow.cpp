/*
 * Presents a running season and passes the wish to buy its pass on to whoever opened the window.
 * Show fills the widgets that CreateTemplate stored and starts a countdown tied to the season's
 * end date. A click goes from the button through BuyButton_OnClick to the opener's listeners.
 * Those listeners and the countdown belong to one showing: Hide drops both, so the opener has to
 * subscribe again for the next one.
 */
#include "windows/season/BattleSeasonInfoWindow.h"

#include <string>

#include "base/Log.h"
#include "core/AudioManager.h"
#include "data/seasons/BattleSeason.h"
#include "data/seasons/BattleSeasonResources.h"
#include "data/store/Product.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/windowing/WindowTemplate.h"
#include "windows/offers/OfferCountdown.h"

namespace Ornavel::UI::Window {

void BattleSeasonInfoWindow::Start() {
    DefaultAnimationWindow::Start();
    // Subscribed here and not in Show, so showing the window again does not add a second handler
    // to the button.
    if (Engine::Button* button = buyButton_.Get()) {
        button->onClick.Subscribe(this, &BattleSeasonInfoWindow::BuyButton_OnClick);
    }
}

void BattleSeasonInfoWindow::Show(bool /*animation*/) {
    Base::Log::Warning("BattleSeasonInfoWindow", "Use another Show");
}

void BattleSeasonInfoWindow::Show(const BattleSeasonInfo& battleSeasonInfo,
                                  const std::shared_ptr<Product>& battleSeasonPassProduct, bool animation) {
    // The qualified call goes past this class's own Show(bool), which would only log.
    BaseWindow::Show(animation);
    const int id = battleSeasonInfo.Id;
    if (Engine::Image* image = bannerImage_.Get()) {
        image->SetSprite(BattleSeasonResources::GetBannerWindowSprite(id));
    }
    if (Engine::Text* text = numberText_.Get()) {
        text->SetText(BattleSeasonResources::GetNumber(id));
    }
    if (Engine::Text* text = nameText_.Get()) {
        text->SetText(BattleSeasonResources::GetName(id));
    }
    // The window owns the returned timer; assigning it also releases one left from an earlier
    // Show.
    timer_ = OfferCountdown::StartClosing(this, battleSeasonInfo.EndDate, dateEndText_.Get(),
                                          "battle_season_date_end");
    // The position in rewardIcons_ picks the picture, so the order in which the template adds the
    // icons matters.
    for (std::size_t i = 0; i < rewardIcons_.size(); ++i) {
        if (Engine::Image* icon = rewardIcons_[i].Get()) {
            icon->SetSprite(BattleSeasonResources::GetInfoRewardIconSprite(id, static_cast<int>(i)));
            // Has to follow SetSprite, because the native size is that of the sprite just set.
            icon->SetNativeSize();
        }
    }
    // Without a product the button keeps the text it already has.
    if (Engine::Text* text = buyButtonText_.Get(); text != nullptr && battleSeasonPassProduct != nullptr) {
        text->SetText(battleSeasonPassProduct->DisplayPrice());
    }
}

void BattleSeasonInfoWindow::Hide(bool animation) {
    onBuyButtonClicked.Clear();
    timer_.reset();
    DefaultAnimationWindow::Hide(animation);
}

// Covers a window destroyed without a Hide: the countdown was started with this window and its
// text, so it is released before the base cleanup.
void BattleSeasonInfoWindow::OnDestroy() {
    timer_.reset();
    DefaultAnimationWindow::OnDestroy();
}

void BattleSeasonInfoWindow::BuyButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    if (onBuyButtonClicked.HasListeners()) {
        onBuyButtonClicked.Raise();
    }
}

Engine::GameObject* BattleSeasonInfoWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("BattleSeasonInfoWindow");
    auto* window = root->AddComponent<BattleSeasonInfoWindow>();
    Engine::GameObject* panel = WindowTemplate::DressDialog(window, {900.0f, 1300.0f});
    window->bannerImage_ = Engine::UiBuilder::CreatePanel(panel, "BannerImage", {860.0f, 360.0f},
                                                          Engine::Color::White(), {0.0f, 420.0f});
    window->numberText_ =
        WindowTemplate::CreateLabel(panel, "NumberText", {820.0f, 60.0f}, {0.0f, 200.0f}, 34);
    window->nameText_ = WindowTemplate::CreateLabel(panel, "NameText", {820.0f, 80.0f}, {0.0f, 130.0f}, 48);
    window->dateEndText_ =
        WindowTemplate::CreateLabel(panel, "DateEndText", {820.0f, 60.0f}, {0.0f, 60.0f}, 32);
    // Centres fall at x -300, -100, 100 and 300; at 180 wide the icons stand 20 apart and the row
    // is symmetric around the middle.
    for (int i = 0; i < kRewardIconCount; ++i) {
        window->rewardIcons_.emplace_back(Engine::UiBuilder::CreatePanel(
            panel, "RewardIcon_" + std::to_string(i), {180.0f, 180.0f}, Engine::Color::White(),
            {-300.0f + 200.0f * static_cast<float>(i), -200.0f}));
    }
    window->buyButton_ =
        WindowTemplate::CreateButton(panel, "BuyButton", "", {420.0f, 130.0f}, {0.0f, -540.0f});
    window->buyButtonText_ = WindowTemplate::LabelOf(window->buyButton_.Get());
    window->AddCloseButton(
        WindowTemplate::CreateButton(panel, "CloseButton", "", {100.0f, 100.0f}, {390.0f, 590.0f}));
    return root;
}

}  // namespace Ornavel::UI::Window
