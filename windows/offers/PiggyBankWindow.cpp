/*
 * Shows a piggy bank, sells it, and plays its breaking before the next bank takes its place in the
 * same window. The opener calls the four-argument `Show`, which fills the views from the bank, and
 * listens to `onBuyButtonClicked`. After a purchase `AwaitNextBank` blocks further buying until
 * `BreakAndUpgrade` starts a routine that waits for the break clip and then calls `Show` again, or
 * `Hide` when there is no next bank. The icon's callbacks drive that routine through
 * `isBreakAnimationEnded_`. The countdown and the late close button belong to the bank on show, so
 * both are stopped or replaced whenever the state changes.
 */
#include "windows/offers/PiggyBankWindow.h"

#include <algorithm>
#include <utility>

#include "base/Format.h"
#include "base/Log.h"
#include "core/AudioManager.h"
#include "core/SystemExtensions.h"
#include "core/localization/Localization.h"
#include "data/store/PiggyBank.h"
#include "data/store/Product.h"
#include "data/stuff/E_StuffTypeId.h"
#include "data/stuff/StuffTypeResources.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "ui/look/Look.h"
#include "ui/views/ShipStatView.h"
#include "ui/views/TimeView.h"
#include "ui/widgets/Shine.h"
#include "ui/widgets/ShowAndHideTransiter.h"
#include "ui/windowing/WindowTemplate.h"
#include "windows/offers/OfferCountdown.h"

namespace Ornavel::UI::Window {

PiggyBankWindow::PiggyBankWindow() : emptySkinName_("without_ruby"), fullSkinName_("with_ruby") {}

// Divides as floats, since an integer division would give 0 for every unfinished bank: 30 of 120
// gives 0.25. The clamp keeps 150 of 120 at 1 and a negative value at 0.
float PiggyBankWindow::Progress(int currentValue, int maxTaskValue) {
    if (maxTaskValue <= 0) {
        return 0.0f;
    }
    return std::clamp(static_cast<float>(currentValue) / static_cast<float>(maxTaskValue), 0.0f, 1.0f);
}

void PiggyBankWindow::Start() {
    DefaultAnimationWindow::Start();
    // Both buttons run the base window's close handler, hence the cast to the class that declares
    // it.
    for (const Engine::Ref<Engine::Button>& button : {backCloseButton_, closeButton_}) {
        if (button) {
            button->onClick.Subscribe(static_cast<BaseWindow*>(this), &BaseWindow::CloseButton_OnClick);
        }
    }
    // Stays off until `ShowCloseButton` has waited out its delay.
    SetShown(closeButton_.Get(), false);
    if (Engine::Button* button = buyButton_.Get()) {
        button->onClick.Subscribe(this, &PiggyBankWindow::BuyButton_OnClick);
    }
    if (Engine::SkeletonAnimation* icon = iconSkeletonGraphic_.Get()) {
        // The break brings the icon in front of the panel's other parts, so it must not catch the
        // clicks meant for them.
        icon->SetRaycastTarget(false);
        icon->onEvent.Subscribe(this, &PiggyBankWindow::Icon_OnEvent);
        icon->onComplete.Subscribe(this, &PiggyBankWindow::Icon_OnComplete);
    }
}

void PiggyBankWindow::Show(bool /*animation*/) {
    Base::Log::Warning("PiggyBankWindow", "Use another Show");
}

void PiggyBankWindow::Show(const std::shared_ptr<PiggyBank>& piggyBank,
                           const std::shared_ptr<Product>& product, bool withCloseButtonDelay,
                           bool animation) {
    // Named with its class because the one-argument `Show` of this class only logs a warning. It
    // runs before the check below, so a call without a bank still opens the window but changes
    // none of its contents.
    BaseWindow::Show(animation);
    if (piggyBank == nullptr || piggyBank->Type == nullptr) {
        Base::Log::Warning("PiggyBankWindow", "No piggy bank to show");
        return;
    }
    const PiggyBank& bank = *piggyBank;
    const PiggyBankType& type = *bank.Type;
    product_ = product;
    // The only place that lifts the block set by `AwaitNextBank`: from here on, a buy click
    // concerns the product stored above.
    isAwaitingNextBank_ = false;
    Core::Localization& texts = *Core::Localization::Instance();
    if (bank.IsLastChance()) {
        // A countdown left from an earlier bank would otherwise close the window during the last
        // chance.
        CancelCountdown();
        SetShown(timeView_.Get(), false);
        if (Engine::Button* button = backCloseButton_.Get()) {
            button->SetInteractable(false);
        }
        SetText(titleText_, texts.Get("piggy_bank_title_last_chance"));
        SetText(extraTitleText_, texts.Get("piggy_bank_title_last_chance"));
        SetText(descriptionText_, texts.Get("piggy_bank_description_last_chance"));
    } else {
        StartCountdown(bank);
        if (Engine::Button* button = backCloseButton_.Get()) {
            // The same window can show one bank after another, so this undoes what an earlier
            // last-chance bank switched off.
            button->SetInteractable(true);
        }
        SetText(titleText_, texts.Get("piggy_bank_main_title"));
        SetText(extraTitleText_, texts.Get("piggy_bank_extra_title"));
        SetText(descriptionText_, texts.Get("piggy_bank_description"));
    }
    // A wait begun by an earlier call would bring the close button in on its own schedule, ahead
    // of the delay asked for now.
    if (!closeButtonRoutine_.IsDone()) {
        StopRoutine(closeButtonRoutine_);
    }
    closeButtonRoutine_ = StartRoutine(ShowCloseButton(withCloseButtonDelay ? kCloseButtonDelay : 0.0f));

    SetText(levelText_, std::to_string(type.Id));
    // Without a product the price is left empty, which also wipes the price of the bank shown
    // before.
    SetText(priceText_, product != nullptr ? product->DisplayPrice() : std::string());
    // Also brings back the button hidden by `AwaitNextBank` or by the break, provided the new bank
    // can be bought.
    SetShown(buyButton_.Get(), bank.CanBuy());
    SetText(progressText_, Base::Format("{0}/{1}", bank.CurrentValue, type.MaxTaskValue));
    if (ProgressFillView* fill = progressFillView_.Get()) {
        fill->Set(Progress(bank.CurrentValue, type.MaxTaskValue));
    }
    if (Shine* shine = shine_.Get()) {
        if (bank.IsFull()) {
            shine->Show();
        } else {
            shine->Hide();
        }
    }

    if (Engine::SkeletonAnimation* icon = iconSkeletonGraphic_.Get()) {
        // Sends the icon behind its siblings again, after the break routine has put it in front.
        icon->GetGameObject()->GetTransform()->SetAsFirstSibling();
        // Follows the same condition as the buy button, so the filled look appears as soon as the
        // bank can be bought, even if it is not full yet.
        icon->SetSkin(bank.CanBuy() ? fullSkinName_ : emptySkinName_);
        // Queued rather than set: after an upgrade the show clip is already on track 0 and plays
        // to its end before the idle loop begins. On an empty track the idle starts directly.
        icon->AddAnimation(0, iconIdleAnimation_, true, 0.0f);
    }
    if (Engine::SkeletonAnimation* level = lvlSkeletonGraphic_.Get()) {
        // The break's hide event switches the badge off, so it is switched on again here.
        level->GetGameObject()->SetActive(true);
        level->AddAnimation(0, lvlIdleAnimation_, true, 0.0f);
    }
}

void PiggyBankWindow::StartCountdown(const PiggyBank& piggyBank) {
    // Leaves one countdown at a time, the one of the bank being shown.
    CancelCountdown();
    SetShown(timeView_.Get(), true);
    // The callbacks hold references that can be tested instead of raw pointers, as the label or
    // the window may be gone by the time a tick arrives.
    const Engine::Ref<TimeView> view = timeView_;
    const Engine::Ref<PiggyBankWindow> self(this);
    timer_ = OfferCountdown::Start(
        piggyBank.DateEnd,
        [view](float secondsLeft) {
            if (view) {
                view->SetTime(Core::Localization::Instance()->Get(
                    "store_time_left", Core::SystemExtensions::ToTimeFormat(secondsLeft)));
            }
        },
        [self] {
            if (self) {
                self->Close();
            }
        });
}

void PiggyBankWindow::CancelCountdown() {
    timer_.reset();
}

// Even without a delay the button waits for the next frame, so it never appears within the `Show`
// call itself. With the delay asked for, it comes after 2 seconds.
Engine::Routine PiggyBankWindow::ShowCloseButton(float delay) {
    if (delay > 0.0f) {
        co_await Engine::WaitSeconds(delay);
    } else {
        co_await Engine::NextFrame();
    }
    SetShown(closeButton_.Get(), true);
}

// Meant for the time between a purchase and `BreakAndUpgrade`. The flag backs up the hidden
// button: `BuyButton_OnClick` tests it before raising the event.
void PiggyBankWindow::AwaitNextBank() {
    isAwaitingNextBank_ = true;
    SetShown(buyButton_.Get(), false);
    SetShown(closeButton_.Get(), false);
    // A wait still running would show the close button again after it was hidden above.
    if (!closeButtonRoutine_.IsDone()) {
        StopRoutine(closeButtonRoutine_);
    }
}

// Returns at once; the break, the wait and the next `Show` all happen in the routine over the
// following frames.
void PiggyBankWindow::BreakAndUpgrade(const std::shared_ptr<PiggyBank>& newPiggyBank,
                                      const std::shared_ptr<Product>& product) {
    StartRoutine(BreakAndUpgradeRoutine(newPiggyBank, product));
}

// Takes the pointers by value because the routine outlives the call that started it, and
// references to the caller's pointers could dangle after the first wait.
Engine::Routine PiggyBankWindow::BreakAndUpgradeRoutine(std::shared_ptr<PiggyBank> newPiggyBank,
                                                        std::shared_ptr<Product> product) {
    // Cleared before the clip starts, so that a value left by an earlier break cannot end the wait
    // below at once.
    isBreakAnimationEnded_ = false;
    Engine::SkeletonAnimation* icon = iconSkeletonGraphic_.Get();
    std::shared_ptr<Engine::TrackEntry> entry;
    if (icon != nullptr) {
        icon->GetGameObject()->GetTransform()->SetAsLastSibling();
        entry = icon->SetAnimation(0, iconBreakAnimation_, false);
    }
    // A bank without its break clip would never report the break's end.
    if (entry == nullptr) {
        Base::Log::Warning("PiggyBankWindow", "No break animation: " + iconBreakAnimation_);
        isBreakAnimationEnded_ = true;
    }
    SetShown(timeView_.Get(), false);
    SetShown(buyButton_.Get(), false);
    SetShown(closeButton_.Get(), false);
    if (!closeButtonRoutine_.IsDone()) {
        StopRoutine(closeButtonRoutine_);
    }
    // Checked once a frame; `Icon_OnComplete` sets the flag when the break clip finishes.
    while (!isBreakAnimationEnded_) {
        co_await Engine::NextFrame();
    }
    if (newPiggyBank == nullptr) {
        Hide(true);
        co_return;
    }
    // Looked up again rather than reusing `icon`, since the object may have been destroyed during
    // the wait. The show clip plays once, and `Show` queues the idle behind it.
    if (Engine::SkeletonAnimation* bank = iconSkeletonGraphic_.Get()) {
        bank->SetAnimation(0, iconShowAnimation_, false);
    }
    if (Engine::SkeletonAnimation* level = lvlSkeletonGraphic_.Get()) {
        level->GetGameObject()->SetActive(true);
        level->SetAnimation(0, lvlShowAnimation_, false);
        Engine::Transform* transform = level->GetGameObject()->GetTransform();
        // The badge is scaled to nothing for one frame while its show clip starts, so its old pose
        // does not flash up. It is then looked up anew, as it may be gone after the wait.
        transform->SetLocalScale(Engine::Vector3(0.0f, 0.0f, 0.0f));
        co_await Engine::NextFrame();
        if (Engine::SkeletonAnimation* still = lvlSkeletonGraphic_.Get()) {
            still->GetGameObject()->GetTransform()->SetLocalScale(Engine::Vector3::One());
        }
    }
    // `Show` replaces the timer only after its own check of the bank. If it returned early for a
    // bank without a type, the broken bank's countdown would keep running.
    CancelCountdown();
    Show(newPiggyBank, product, false, false);
}

// The bar goes and comes through its transiter, while the rubies are switched directly. The badge
// is only hidden here; the upgrade routine and `Show` bring it back. Events with other names are
// ignored.
void PiggyBankWindow::Icon_OnEvent(const Engine::TrackEntry& /*entry*/,
                                   const Engine::SkeletonEventData& event) {
    if (event.name == hideAllEventName_) {
        if (Engine::SkeletonAnimation* level = lvlSkeletonGraphic_.Get()) {
            level->GetGameObject()->SetActive(false);
        }
        if (ShowAndHideTransiter* fade = progressFade_.Get()) {
            fade->Hide(true);
        }
        SetShown(rubiesImage_.Get(), false);
    } else if (event.name == showProgressEventName_) {
        if (ShowAndHideTransiter* fade = progressFade_.Get()) {
            fade->Show(true);
        }
        SetShown(rubiesImage_.Get(), true);
    }
}

// The show and idle clips report their ends here too, so the name decides whether the waiting
// routine may go on.
void PiggyBankWindow::Icon_OnComplete(const Engine::TrackEntry& entry) {
    if (entry.AnimationName() == iconBreakAnimation_) {
        isBreakAnimationEnded_ = true;
    }
}

// The click sound plays even when the click is then ignored because the next bank is awaited.
void PiggyBankWindow::BuyButton_OnClick() {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    if (isAwaitingNextBank_) {
        return;
    }
    if (onBuyButtonClicked.HasListeners()) {
        onBuyButtonClicked.Raise();
    }
}

void PiggyBankWindow::Hide(bool animation) {
    CancelCountdown();
    // Emptied tracks let the next `Show` start its idle at once instead of queuing it behind a
    // leftover clip.
    for (const Engine::Ref<Engine::SkeletonAnimation>& skeleton :
         {iconSkeletonGraphic_, lvlSkeletonGraphic_}) {
        if (skeleton) {
            skeleton->ClearTracks();
        }
    }
    // Listeners last for one showing: the opener has to subscribe again before the window is
    // reused.
    onBuyButtonClicked.Clear();
    DefaultAnimationWindow::Hide(animation);
}

// Covers a window destroyed without having been hidden.
void PiggyBankWindow::OnDestroy() {
    CancelCountdown();
    DefaultAnimationWindow::OnDestroy();
}

void PiggyBankWindow::SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

// Switches the whole object, so everything below it goes or comes too, such as a button's label.
void PiggyBankWindow::SetShown(const Engine::Component* component, bool shown) {
    if (component != nullptr) {
        component->GetGameObject()->SetActive(shown);
    }
}

namespace {

Engine::SkeletonAnimation* CreateSkeleton(Engine::GameObject* parent, std::string name, Engine::Vector2 size,
                                          Engine::Vector2 position, const char* dataPath) {
    Engine::RectTransform* rect = Engine::UiBuilder::CreateRect(parent, std::move(name), size, position);
    auto* skeleton = rect->GetGameObject()->AddComponent<Engine::SkeletonAnimation>();
    skeleton->SetSkeletonData(Engine::SkeletonData::Load(dataPath));
    // The clips keep running while game time is stopped, so the break can still reach its end and
    // release the routine waiting for it.
    skeleton->SetUseUnscaledTime(true);
    skeleton->SetRaycastTarget(false);
    return skeleton;
}

}  // namespace

// Builds the window's objects and stores references to the parts that `Show` and the callbacks
// use. Positions are offsets from the middle of the parent.
Engine::GameObject* PiggyBankWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("PiggyBankWindow");
    auto* window = root->AddComponent<PiggyBankWindow>();
    Engine::GameObject* panel = WindowTemplate::DressDialog(window, {900.0f, 1300.0f});
    // The dimmed background closes the window too (while usable).
    Engine::Image* bg = window->Look().bgImage.Get();
    window->backCloseButton_ = bg->GetGameObject()->AddComponent<Engine::Button>();
    window->iconSkeletonGraphic_ =
        CreateSkeleton(panel, "Icon", {600.0f, 600.0f}, {0.0f, 200.0f}, kSkeletonPath);
    window->lvlSkeletonGraphic_ =
        CreateSkeleton(panel, "Level", {160.0f, 160.0f}, {-300.0f, 400.0f}, kLevelSkeletonPath);
    // A child of the badge, so the level number is hidden and scaled together with it.
    window->levelText_ = WindowTemplate::CreateLabel(window->lvlSkeletonGraphic_->GetGameObject(),
                                                     "LevelText", {140.0f, 80.0f}, {}, 48);
    window->titleText_ = WindowTemplate::CreateLabel(panel, "TitleText", {820.0f, 90.0f}, {0.0f, 580.0f}, 52);
    window->extraTitleText_ =
        WindowTemplate::CreateLabel(panel, "ExtraTitleText", {820.0f, 60.0f}, {0.0f, 500.0f}, 36);
    window->descriptionText_ =
        WindowTemplate::CreateLabel(panel, "DescriptionText", {820.0f, 140.0f}, {0.0f, -170.0f}, 32);

    Engine::RectTransform* bar =
        Engine::UiBuilder::CreateRect(panel, "ProgressBar", {700.0f, 60.0f}, {0.0f, -300.0f});
    // The bar's fill in the button green, the number white on it.
    Engine::RectTransform* fillRect =
        Engine::UiBuilder::CreatePanel(bar->GetGameObject(), "Fill", {700.0f, 60.0f},
                                       Ornavel::UI::Look::kButtonGreen)
            ->GetRectTransform();
    auto* fill = bar->GetGameObject()->AddComponent<ProgressFillView>();
    fill->SetParts(bar, fillRect, false);
    window->progressFillView_ = fill;
    // The fill, the number and the shine are children of the bar, so its canvas group fades them
    // as one. The rubies hang on the panel instead, which is why the event handler switches them
    // separately.
    auto* fade = bar->GetGameObject()->AddComponent<ShowAndHideTransiter>();
    fade->SetCanvasGroup(bar->GetGameObject()->AddComponent<Engine::CanvasGroup>());
    window->progressFade_ = fade;
    window->progressText_ =
        WindowTemplate::CreateLabel(bar->GetGameObject(), "ProgressText", {680.0f, 56.0f}, {}, 34);
    Engine::RectTransform* shineRect =
        Engine::UiBuilder::CreateRect(bar->GetGameObject(), "Shine", {80.0f, 60.0f});
    window->shine_ = shineRect->GetGameObject()->AddComponent<Shine>();
    shineRect->GetGameObject()->SetActive(false);
    Engine::Image* rubies = Engine::UiBuilder::CreatePanel(panel, "RubiesImage", {200.0f, 120.0f},
                                                           Engine::Color::White(), {300.0f, -300.0f});
    rubies->SetSprite(StuffTypeResources::GetIconSprite(E_StuffTypeId::HardCurrency));
    // Fits the picture inside the 200 by 120 box without stretching: a square one is drawn 120 by
    // 120.
    rubies->SetPreserveAspect(true);
    window->rubiesImage_ = rubies;

    Engine::Text* time = WindowTemplate::CreateLabel(panel, "TimeText", {600.0f, 60.0f}, {0.0f, -390.0f}, 34);
    // Sits on the label's own object, so hiding the view hides the text as well.
    auto* timeView = time->GetGameObject()->AddComponent<TimeView>();
    timeView->SetText(time);
    window->timeView_ = timeView;

    window->buyButton_ =
        WindowTemplate::CreateButton(panel, "BuyButton", "", {420.0f, 130.0f}, {0.0f, -520.0f});
    // The price is the button's own caption, created empty and filled in by `Show`.
    window->priceText_ = WindowTemplate::LabelOf(window->buyButton_.Get());
    Engine::Button* close =
        WindowTemplate::CreateButton(panel, "CloseButton", "", {100.0f, 100.0f}, {390.0f, 590.0f});
    window->closeButton_ = close;
    return root;
}

}  // namespace Ornavel::UI::Window
