/*
 * Shows a season's background, number, name and time left, and passes clicks on its info button on
 * as its own event. Init takes the season's data and starts the countdown. UpdateContent touches
 * only the button's premium and sale state, so it can be called again without disturbing the
 * countdown.
 */
#include "menu/battleseason/BattleSeasonBanner.h"

#include "core/SystemExtensions.h"
#include "core/time/TimeManager.h"
#include "core/time/Timer.h"
#include "data/seasons/BattleSeason.h"
#include "data/seasons/BattleSeasonResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "menu/battleseason/InfoButton.h"

namespace Ornavel::Menu::BattleSeason {

// Both are defined here, where Core::Timer is a complete type, because a unique_ptr needs that to
// destroy the timer it owns.
BattleSeasonBanner::BattleSeasonBanner() = default;
BattleSeasonBanner::~BattleSeasonBanner() = default;

void BattleSeasonBanner::Awake() {
    if (InfoButton* button = infoButton_.Get()) {
        button->onClicked.Subscribe(this, &BattleSeasonBanner::InfoButton_OnClicked);
    }
}

// Cancelling comes before the release, so the timer is stopped before it is freed. There is
// nothing to do if Init never ran.
void BattleSeasonBanner::OnDestroy() {
    if (timer_) {
        timer_->Cancel();
        timer_.reset();
    }
}

// The three looks are all found by the season's id, and each widget that is missing is skipped.
void BattleSeasonBanner::Init(const BattleSeasonInfo& battleSeasonInfo) {
    if (Engine::Image* image = bgImage_.Get()) {
        image->SetSprite(BattleSeasonResources::GetBgSprite(battleSeasonInfo.Id));
    }
    if (Engine::Text* text = numberText_.Get()) {
        text->SetText(BattleSeasonResources::GetNumber(battleSeasonInfo.Id));
    }
    if (Engine::Text* text = nameText_.Get()) {
        text->SetText(BattleSeasonResources::GetName(battleSeasonInfo.Id));
    }
    const float total = static_cast<float>(
        (battleSeasonInfo.EndDate - Core::TimeManager::Instance()->NetworkDateTime()).TotalSeconds());
    // The callbacks reach the label through a handle, so a tick after the banner is gone writes
    // nothing.
    const Engine::Ref<Engine::Text> label = dateEndText_;
    // The first callback clears the label when the time is up. The other formats the total minus
    // the passed time, so 40 of 100 seconds passed shows 60 seconds.
    timer_ = std::make_unique<Core::Timer>(
        total,
        [label] {
            if (Engine::Text* text = label.Get()) {
                text->SetText("");
            }
        },
        nullptr,
        [label](float passedTime, float totalTime) {
            if (Engine::Text* text = label.Get()) {
                text->SetText(Core::SystemExtensions::ToLeftDateTimeFormat(totalTime - passedTime));
            }
        },
        false, true);
    timer_->Start();
}

void BattleSeasonBanner::UpdateContent(bool premiumAvailable, bool isSaleAvailable) {
    if (InfoButton* button = infoButton_.Get()) {
        button->ApplyPremiumAvailable(premiumAvailable);
        button->SetSaleStatus(isSaleAvailable);
    }
}

// Listeners subscribe to the banner alone and need not know its button.
void BattleSeasonBanner::InfoButton_OnClicked() {
    onInfoButtonClicked.Raise();
}

BattleSeasonBanner* BattleSeasonBanner::Create(Engine::GameObject* parent) {
    Engine::GameObject* root =
        Engine::UiBuilder::CreateRect(parent, "BattleSeasonBanner", {1080.0f, 380.0f}, {0.0f, 0.0f})
            ->GetGameObject();
    auto* banner = root->AddComponent<BattleSeasonBanner>();
    // The background is made first, so the labels and the button created after it lie over it.
    Engine::Image* bg = Engine::UiBuilder::CreatePanel(root, "Bg", {1080.0f, 380.0f});
    bg->SetRaycastTarget(false);
    banner->bgImage_ = bg;
    // Every label starts empty at 600 by 70 and takes no raycasts, so its wide box does not catch
    // clicks; Init supplies the text.
    const auto label = [root](const char* name, Engine::Vector2 position, int size) {
        Engine::Text* text = Engine::UiBuilder::CreateText(root, name, "", {600.0f, 70.0f}, size);
        text->GetRectTransform()->SetAnchoredPosition(position);
        text->SetRaycastTarget(false);
        return text;
    };
    banner->numberText_ = label("Number", {-200.0f, 120.0f}, 36);
    banner->nameText_ = label("Name", {-200.0f, 40.0f}, 52);
    // The time left sits in the dark slot of the banner's art, under the name.
    banner->dateEndText_ = label("DateEnd", {-200.0f, -86.0f}, 32);
    // Replaces the shared label size of 600 by 70 with a smaller one that fits the slot.
    banner->dateEndText_->GetRectTransform()->SetSizeDelta({520.0f, 56.0f});
    banner->infoButton_ = InfoButton::Create(root);
    return banner;
}

}  // namespace Ornavel::Menu::BattleSeason
