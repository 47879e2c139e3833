/*
 * Shows the rewards of an ended season as a scrollable list and offers them for purchase until a
 * deadline. Show fills the texts, starts the countdown and builds one view per usable reward
 * inside the scroll content. The close buttons follow their own path: Start hides them, and
 * OnEndShowAnimation starts the routine that brings them back. A buy click is forwarded to the
 * opener's listeners, which Hide clears together with the countdown.
 */
#include "windows/season/BattleSeasonLastChanceWindow.h"

#include "base/Log.h"
#include "core/AudioManager.h"
#include "core/localization/Localization.h"
#include "data/seasons/BattleSeason.h"
#include "data/seasons/BattleSeasonResources.h"
#include "data/store/Product.h"
#include "data/stuff/ReceivedItemResources.h"
#include "engine/assets/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "ui/views/ReceivedItemView.h"
#include "ui/windowing/WindowTemplate.h"
#include "windows/offers/OfferCountdown.h"

namespace Ornavel::UI::Window {

void BattleSeasonLastChanceWindow::Start() {
    DefaultAnimationWindow::Start();
    if (Engine::Button* button = buyButton_.Get()) {
        button->onClick.Subscribe(this, &BattleSeasonLastChanceWindow::BuyButton_OnClick);
    }
    // Close buttons are hidden until the delayed routine started in OnEndShowAnimation shows them,
    // so the offer cannot be dismissed with them at once.
    OfferCountdown::SetCloseButtonsShown(*this, false);
}

void BattleSeasonLastChanceWindow::Show(bool /*animation*/) {
    Base::Log::Warning("BattleSeasonLastChanceWindow", "Use another Show");
}

// Fills the window for one offer. The product supplies only the price text and may be null; the
// season id, end date and rewards come from battleSeasonLastChance.
void BattleSeasonLastChanceWindow::Show(const BattleSeasonLastChance& battleSeasonLastChance,
                                        const std::shared_ptr<Product>& product, bool animation) {
    BaseWindow::Show(animation);
    const int id = battleSeasonLastChance.BattleSeasonId;
    if (Engine::Text* text = numberText_.Get()) {
        text->SetText(BattleSeasonResources::GetNumber(id));
    }
    if (Engine::Text* text = nameText_.Get()) {
        text->SetText(BattleSeasonResources::GetName(id));
    }
    // Kept in timer_ so that Hide and OnDestroy can end the countdown together with the window.
    timer_ =
        OfferCountdown::StartClosing(this, battleSeasonLastChance.EndDate, dateEndText_.Get(), "time_left");
    Engine::ScrollRect* scroll = scrollRect_.Get();
    // Without a scroll view, content is null and the loop skips each reward, while the remaining
    // texts are still filled.
    Engine::RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr;
    for (const std::shared_ptr<BattleSeasonReward>& reward : battleSeasonLastChance.BattleSeasonRewards) {
        // Only the first received item stands for a reward, so a reward with three items still
        // gets one view. The tests run left to right: the list must be known to be non-empty
        // before front() is read.
        if (reward == nullptr || reward->ReceivedItems.empty() || reward->ReceivedItems.front() == nullptr ||
            content == nullptr) {
            continue;
        }
        // The view is created under the scroll content at battleSeasonRewardScale_, 0.85 in x and
        // y, which makes a 200 wide view appear 170 wide.
        ReceivedItemView* view = ReceivedItemResources::LoadReceivedItemView(
            *reward->ReceivedItems.front(), content, Engine::Vector3(), battleSeasonRewardScale_);
        // Loading may give no view, so this is checked before the background is touched; rewards
        // that are not premium keep the background they were loaded with.
        if (view != nullptr && reward->IsPremium) {
            // Without the premium backing the item keeps its own.
            if (Engine::Image* bg = view->BgImage(); bg != nullptr && premiumBgSprite_ != nullptr) {
                bg->SetSprite(premiumBgSprite_);
            }
        }
    }
    // The number is the length of the offer's reward list, not a count of the views built above.
    if (Engine::Text* text = rewardsCountText_.Get()) {
        text->SetText(Core::Localization::Instance()->Get(
            "window_last_chance_battle_season_rewards_count",
            static_cast<int>(battleSeasonLastChance.BattleSeasonRewards.size())));
    }
    if (Engine::Text* text = buyButtonText_.Get(); text != nullptr && product != nullptr) {
        text->SetText(product->DisplayPrice());
    }
}

void BattleSeasonLastChanceWindow::OnEndShowAnimation() {
    DefaultAnimationWindow::OnEndShowAnimation();
    // The wait starts when the animation ends, so a longer animation does not shorten the time the
    // buttons stay hidden.
    StartRoutine(OfferCountdown::ShowLater(CloseButtons(), OfferCountdown::kLateCloseButtonsDelay));
}

void BattleSeasonLastChanceWindow::Hide(bool animation) {
    // Listeners last for one showing; without this, an opener that subscribes before each Show
    // would be called twice after the second.
    onBuyButtonClicked.Clear();
    timer_.reset();
    DefaultAnimationWindow::Hide(animation);
}

// Releases the countdown even if the window is destroyed without being hidden first.
void BattleSeasonLastChanceWindow::OnDestroy() {
    timer_.reset();
    DefaultAnimationWindow::OnDestroy();
}

void BattleSeasonLastChanceWindow::BuyButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    // The click sound plays with or without a listener; only the event depends on one.
    if (onBuyButtonClicked.HasListeners()) {
        onBuyButtonClicked.Raise();
    }
}

Engine::GameObject* BattleSeasonLastChanceWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("BattleSeasonLastChanceWindow");
    auto* window = root->AddComponent<BattleSeasonLastChanceWindow>();
    Engine::GameObject* panel = WindowTemplate::DressDialog(window, {900.0f, 1300.0f});
    // Loaded once while the template is built and held by the window, so Show needs no load of its
    // own for premium rewards.
    window->SetPremiumBgSprite(Engine::Resources::Load<Engine::Sprite>("ReceivedItemViews/BgPremium"));
    window->numberText_ =
        WindowTemplate::CreateLabel(panel, "NumberText", {820.0f, 60.0f}, {0.0f, 560.0f}, 34);
    window->nameText_ = WindowTemplate::CreateLabel(panel, "NameText", {820.0f, 80.0f}, {0.0f, 490.0f}, 48);
    window->dateEndText_ =
        WindowTemplate::CreateLabel(panel, "DateEndText", {820.0f, 60.0f}, {0.0f, 420.0f}, 32);
    Engine::ScrollRect* scroll =
        Engine::UiBuilder::CreateScrollView(panel, "RewardList", {860.0f, 600.0f}, false);
    // The scroll view is created without a position, so it is moved up by 60 here to sit between
    // the date and the count.
    scroll->GetGameObject()->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0.0f, 60.0f});
    window->scrollRect_ = scroll;
    window->rewardsCountText_ =
        WindowTemplate::CreateLabel(panel, "RewardsCountText", {820.0f, 60.0f}, {0.0f, -320.0f}, 34);
    window->buyButton_ =
        WindowTemplate::CreateButton(panel, "BuyButton", "", {420.0f, 130.0f}, {0.0f, -540.0f});
    // The label belongs to the button, so the button has to be created first; Show writes the
    // price into it.
    window->buyButtonText_ = WindowTemplate::LabelOf(window->buyButton_.Get());
    window->AddCloseButton(
        WindowTemplate::CreateButton(panel, "CloseButton", "", {100.0f, 100.0f}, {390.0f, 590.0f}));
    return root;
}

}  // namespace Ornavel::UI::Window
