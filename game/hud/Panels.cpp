/*
 * Runs the show and hide cycles of the HUD's panels and banners, fills in their texts and icons,
 * and steps the waiting dots. Showing activates the object and starts a clip; the clip's end event
 * then calls back to switch the animator off and, after a hide, to deactivate the object. Waiting
 * code reads the animator's enabled state, so each end handler has to clear it. Banners add a
 * routine that waits for the fly-in to finish, pauses, then hides. Some derived classes turn the
 * inherited Show into a logged warning, and their own overloads call the base version by its
 * qualified name.
 */
#include "game/hud/Panels.h"

#include <string>

#include "base/Format.h"
#include "base/Log.h"
#include "game/rules/GameResources.h"
#include "core/localization/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/scene/Transform.h"
#include "engine/loop/Waits.h"
#include "engine/animation/Animator.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/match/GameController.h"
#include "game/hud/Clips.h"
#include "game/hud/HudWidgets.h"
#include "ui/dialogs/PreloaderView.h"

namespace Ornavel::Game::UI {

namespace {

constexpr const char* kLogTag = "GameUI";

// These helpers skip null, so a panel can run with some of its parts unassigned.
void Disable(Engine::Animator* animator) {
    if (animator != nullptr) {
        animator->SetEnabled(false);
    }
}

void SetText(Engine::Text* text, const std::string& value) {
    if (text != nullptr) {
        text->SetText(value);
    }
}

void SetActive(Engine::GameObject* object, bool value) {
    if (object != nullptr) {
        object->SetActive(value);
    }
}

void SetActive(Engine::Transform* transform, bool value) {
    if (transform != nullptr) {
        transform->GetGameObject()->SetActive(value);
    }
}

}  // namespace

// The lambdas call virtual methods, so a clip's end event reaches an override such as PlayPanel's
// OnEndHideAnimation.
BasePanel::BasePanel() {
    RegisterAnimationEvent("OnEndShowAnimation", [this] { OnEndShowAnimation(); });
    RegisterAnimationEvent("OnEndHideAnimation", [this] { OnEndHideAnimation(); });
}

void BasePanel::SetAnimator(Engine::Animator* animator) {
    animator_ = animator;
}

// A panel without an animator counts as not animating, so code polling this does not wait on it.
bool BasePanel::IsAnimated() const {
    const Engine::Animator* animator = animator_.Get();
    return animator != nullptr && animator->IsEnabled();
}

// The object is activated first because the animator does not run on an inactive one.
void BasePanel::Show() {
    GetGameObject()->SetActive(true);
    PlayFromStart(animator_.Get(), kShowAnimation);
}

void BasePanel::Hide() {
    // A hidden panel's animator never runs, so its flag would stay up and hold the HUD for ever.
    if (!GetGameObject()->IsActiveSelf()) {
        return;
    }
    PlayFromStart(animator_.Get(), kHideAnimation);
}

// The animator goes off before the event is raised, so a listener that checks IsAnimated already
// gets false.
void BasePanel::OnEndShowAnimation() {
    Disable(animator_.Get());
    onShowed.Raise();
}

// Listeners of onHided run with the animator off and the object inactive; PlayPanel turns its
// object back on only after they return.
void BasePanel::OnEndHideAnimation() {
    Disable(animator_.Get());
    GetGameObject()->SetActive(false);
    onHided.Raise();
}

void PlayPanel::SetParts(Engine::Transform* background, Engine::Transform* chips,
                         Engine::Transform* bottomPanel, Engine::Transform* bottomBackground) {
    background_ = background;
    chips_ = chips;
    bottomPanel_ = bottomPanel;
    bottomBackground_ = bottomBackground;
}

void PlayPanel::SetPartsActive(bool background, bool chips, bool bottomPanel, bool bottomBackground) {
    SetActive(background_.Get(), background);
    SetActive(chips_.Get(), chips);
    SetActive(bottomPanel_.Get(), bottomPanel);
    SetActive(bottomBackground_.Get(), bottomBackground);
}

void PlayPanel::Awake() {
    Disable(GetAnimator());
    SetPartsActive(true, true, true, true);
}

void PlayPanel::Show() {
    BasePanel::Show();
    SetPartsActive(true, true, true, true);
}

// The bottom background disappears as soon as hiding starts. The other three parts stay on for the
// clip and are switched off in OnEndHideAnimation.
void PlayPanel::Hide() {
    BasePanel::Hide();
    SetPartsActive(true, true, true, false);
}

// Copies only x and keeps each part's own y and z. Once the animator is off the parts are left
// where they last were.
void PlayPanel::LateUpdate() {
    if (!IsAnimated() || !background_) {
        return;
    }
    const float x = background_->LocalPosition().x;
    for (Engine::Transform* part : {chips_.Get(), bottomPanel_.Get()}) {
        if (part != nullptr) {
            workPosition_ = part->LocalPosition();
            workPosition_.x = x;
            part->SetLocalPosition(workPosition_);
        }
    }
}

// The base handler deactivates the whole object and raises onHided, so the reactivation has to
// come after it.
void PlayPanel::OnEndHideAnimation() {
    SetActive(background_.Get(), false);
    SetActive(chips_.Get(), false);
    SetActive(bottomPanel_.Get(), false);
    BasePanel::OnEndHideAnimation();
    // The board stays in the scene with its parts hidden: the board's own objects live under it.
    GetGameObject()->SetActive(true);
}

void BattlePanel::SetParts(const Parts& parts) {
    attackText_ = parts.attackText;
    defenseText_ = parts.defenseText;
    attackRecord_ = parts.attackRecord;
    defenseRecord_ = parts.defenseRecord;
    attackShipBonusText_ = parts.attackShipBonusText;
    attackShipBonusPercentText_ = parts.attackShipBonusPercentText;
    defenseShipBonusText_ = parts.defenseShipBonusText;
    defenseShipBonusPercentText_ = parts.defenseShipBonusPercentText;
    attackStatIcon_ = parts.attackStatIcon;
    defenseStatIcon_ = parts.defenseStatIcon;
    preloader_ = parts.preloader;
}

BattlePanel::Parts BattlePanel::GetParts() const {
    return Parts{attackText_.Get(),
                 defenseText_.Get(),
                 attackRecord_.Get(),
                 defenseRecord_.Get(),
                 attackShipBonusText_.Get(),
                 attackShipBonusPercentText_.Get(),
                 defenseShipBonusText_.Get(),
                 defenseShipBonusPercentText_.Get(),
                 attackStatIcon_.Get(),
                 defenseStatIcon_.Get(),
                 preloader_.Get()};
}

// The event is static and outlives the panel, so each subscription is paired with the removal in
// OnDisable. A hidden panel therefore does not react to round results.
void BattlePanel::OnEnable() {
    GameController::onResultRoundReceived.Subscribe(this, &BattlePanel::OnResultRoundReceived);
}

void BattlePanel::OnDisable() {
    GameController::onResultRoundReceived.Unsubscribe(this, &BattlePanel::OnResultRoundReceived);
}

// The preloader started by Show stands for the wait on the server, so the arrival of a result ends
// it.
void BattlePanel::OnResultRoundReceived(std::shared_ptr<Match>) {
    HidePreloader();
}

void BattlePanel::HidePreloader() {
    if (Ornavel::UI::PreloaderView* preloader = preloader_.Get()) {
        preloader->Hide();
    }
}

void BattlePanel::Show() {
    Base::Log::Warning(kLogTag, "Use another Show");
}

// Begins a new round's display. The bases are stored before SetAttack and SetDefense, which
// measure the bonus against them. The preloader then stays up until a round result arrives or
// HidePreloader is called.
void BattlePanel::Show(int attack, bool isAttackRecord, int defense, bool isDefenseRecord,
                       float attackShipBonusPercent, float defenseShipBonusPercent) {
    BasePanel::Show();
    baseAttack_ = attack;
    baseDefense_ = defense;
    SetActive(attackRecord_.Get(), isAttackRecord);
    SetActive(defenseRecord_.Get(), isDefenseRecord);
    SetAttack(baseAttack_);
    SetDefense(baseDefense_);
    // The explicit reset is needed because SetAttack and SetDefense only ever raise the bonus, so
    // last round's figure would otherwise remain.
    SetAttackShipBonus(0);
    SetDefenseShipBonus(0);
    // The argument is a multiplier, not a percentage: 1.25 becomes (1.25 - 1) * 100 and is shown
    // as +25.0%.
    SetText(attackShipBonusPercentText_.Get(),
            Base::Format("+{0:F1}%", (attackShipBonusPercent - 1.0f) * 100.0f));
    SetText(defenseShipBonusPercentText_.Get(),
            Base::Format("+{0:F1}%", (defenseShipBonusPercent - 1.0f) * 100.0f));
    if (Ornavel::UI::PreloaderView* preloader = preloader_.Get()) {
        preloader->Show();
    }
}

// The bonus is the largest rise above the base seen so far. With a base of 100, a value of 112
// sets it to 12; a later 110 changes the total's text but leaves the bonus at 12.
void BattlePanel::SetAttack(int value) {
    SetText(attackText_.Get(), std::to_string(value));
    if (value - baseAttack_ > shipBonusAttack_) {
        SetAttackShipBonus(value - baseAttack_);
    }
}

void BattlePanel::SetDefense(int value) {
    SetText(defenseText_.Get(), std::to_string(value));
    if (value - baseDefense_ > shipBonusDefense_) {
        SetDefenseShipBonus(value - baseDefense_);
    }
}

void BattlePanel::SetAttackShipBonus(int value) {
    shipBonusAttack_ = value;
    SetText(attackShipBonusText_.Get(), std::to_string(value));
}

void BattlePanel::SetDefenseShipBonus(int value) {
    shipBonusDefense_ = value;
    SetText(defenseShipBonusText_.Get(), std::to_string(value));
}

// Removes the record badges, which described the totals before the bonus, and pulses both stat
// icons. The figures themselves change through SetAttack and SetDefense.
void BattlePanel::ShipBonus(int, int) {
    SetActive(attackRecord_.Get(), false);
    SetActive(defenseRecord_.Get(), false);
    if (StatIcon* icon = attackStatIcon_.Get()) {
        icon->Play();
    }
    if (StatIcon* icon = defenseStatIcon_.Get()) {
        icon->Play();
    }
}

FlyPanel::FlyPanel() {
    RegisterAnimationEvent("OnEndShowAnimation", [this] { OnEndShowAnimation(); });
    RegisterAnimationEvent("OnEndHideAnimation", [this] { OnEndHideAnimation(); });
}

void FlyPanel::SetAnimator(Engine::Animator* animator) {
    animator_ = animator;
}

void FlyPanel::SetRect(Engine::RectTransform* rect) {
    rect_ = rect;
}

bool FlyPanel::IsShow() const {
    return GetGameObject()->IsActiveSelf();
}

bool FlyPanel::IsAnimation() const {
    const Engine::Animator* animator = animator_.Get();
    return animator != nullptr && animator->IsEnabled();
}

void FlyPanel::Show() {
    GetGameObject()->SetActive(true);
    PlayFromStart(animator_.Get(), BasePanel::kShowAnimation);
}

// Show is called by its qualified name because derived banners override it with a warning. The
// earlier routine is stopped so that its timer cannot hide a banner that has just been shown
// again.
void FlyPanel::ShowAndHide(float wait) {
    FlyPanel::Show();
    StopRoutine(hideRoutine_);
    hideRoutine_ = StartRoutine(WaitAndHide(wait));
}

// The wait is counted from the end of the fly-in, since the loop holds until OnEndShowAnimation
// switches the animator off. Without an animator the loop is skipped and the wait starts at once.
Engine::Routine FlyPanel::WaitAndHide(float wait) {
    while (IsAnimation()) {
        co_await Engine::NextFrame();
    }
    co_await Engine::WaitSeconds(wait);
    Hide();
}

// Starting the clip on an inactive banner would leave its animator enabled with no end event to
// clear it, and IsAnimation would stay true.
void FlyPanel::Hide() {
    if (!IsShow()) {
        return;
    }
    PlayFromStart(animator_.Get(), BasePanel::kHideAnimation);
}

// Sets the resting place from `position`, so it can be chosen per banner without editing the clip.
void FlyPanel::OnEndShowAnimation() {
    if (Engine::RectTransform* rect = rect_.Get()) {
        rect->SetAnchoredPosition(position);
    }
    Disable(animator_.Get());
}

void FlyPanel::OnEndHideAnimation() {
    Disable(animator_.Get());
    GetGameObject()->SetActive(false);
}

void RoundNumberFlyPanel::SetParts(Engine::Text* numberText, Engine::Image* iconImage,
                                   Engine::GameObject* luckyChipPanel, Engine::GameObject* noChipPanel) {
    numberText_ = numberText;
    iconImage_ = iconImage;
    luckyChipPanel_ = luckyChipPanel;
    noChipPanel_ = noChipPanel;
}

void RoundNumberFlyPanel::Show() {
    Base::Log::Warning(kLogTag, "Use another Show");
}

void RoundNumberFlyPanel::ShowAndHide(float) {
    Base::Log::Warning(kLogTag, "Use another ShowAndHide");
}

// The final round's text leaves the number out. Localization must already exist, because its
// instance is dereferenced directly.
void RoundNumberFlyPanel::SetNumber(int roundNumber, bool isFinal) {
    const Core::Localization& texts = *Core::Localization::Instance();
    SetText(numberText_.Get(),
            isFinal ? texts.Get("game_round_final") : texts.Get("game_round_number", roundNumber));
}

// Exactly one of the two chip panels is on. For None the icon keeps its previous sprite, so no
// sprite is looked up for a chip that does not exist.
void RoundNumberFlyPanel::Show(int roundNumber, bool isFinal, E_ChipType luckyChipType) {
    FlyPanel::Show();
    SetNumber(roundNumber, isFinal);
    const bool none = luckyChipType == E_ChipType::None;
    SetActive(luckyChipPanel_.Get(), !none);
    SetActive(noChipPanel_.Get(), none);
    if (Engine::Image* icon = iconImage_.Get(); icon && !none) {
        icon->SetSprite(Core::GameResources::GetChipIconSprite(luckyChipType));
        // Must follow SetSprite, as the native size is taken from the current sprite.
        icon->SetNativeSize();
    }
}

// Takes a ready sprite in place of a chip type and leaves both chip panels as they were.
void RoundNumberFlyPanel::ShowAndHide(int roundNumber, bool isFinal,
                                      std::shared_ptr<const Engine::Sprite> sprite, float wait) {
    FlyPanel::ShowAndHide(wait);
    SetNumber(roundNumber, isFinal);
    if (Engine::Image* icon = iconImage_.Get()) {
        icon->SetSprite(std::move(sprite));
        icon->SetNativeSize();
    }
}

void NoMoreStepsFlyPanel::SetParts(Engine::Text* attackText, Engine::Text* defenseText) {
    attackText_ = attackText;
    defenseText_ = defenseText;
}

void NoMoreStepsFlyPanel::Show() {
    Base::Log::Warning(kLogTag, "Use another ShowAndHide");
}

void NoMoreStepsFlyPanel::ShowAndHide(float) {
    Base::Log::Warning(kLogTag, "Use another ShowAndHide");
}

// Both figures are written as gains, so 12 reads "+12", and they are in place before the banner
// starts to fly in.
void NoMoreStepsFlyPanel::ShowAndHide(int attack, int defense, float wait) {
    const auto plus = [](int value) {
        std::string text = "+";
        text += std::to_string(value);
        return text;
    };
    SetText(attackText_.Get(), plus(attack));
    SetText(defenseText_.Get(), plus(defense));
    FlyPanel::ShowAndHide(wait);
}

void DotPreloader::SetDots(std::vector<Engine::GameObject*> dots) {
    dots_.clear();
    for (Engine::GameObject* dot : dots) {
        dots_.emplace_back(dot);
    }
}

void DotPreloader::SetDotsActive(bool active) {
    for (const Engine::Ref<Engine::GameObject>& dot : dots_) {
        SetActive(dot.Get(), active);
    }
}

// Each enabling starts a new cycle from no dots; OnDisable stops it, so two cycles never drive the
// same dots.
void DotPreloader::OnEnable() {
    animation_ = StartRoutine(Animation());
}

void DotPreloader::OnDisable() {
    StopRoutine(animation_);
}

// With 3 dots and speed 2, each step takes about 0.5 seconds and a full cycle of four steps about
// 2. Speed must be above zero for the dots to advance. The dot count is read again at each step,
// so a list replaced by SetDots midway is not indexed past its end.
Engine::Routine DotPreloader::Animation() {
    while (true) {
        SetDotsActive(false);
        // The dots one after another, then one period with none.
        for (std::size_t dot = 0; dot <= dots_.size(); ++dot) {
            if (dot < dots_.size()) {
                SetActive(dots_[dot].Get(), true);
            } else {
                SetDotsActive(false);
            }
            float progress = 0.0f;
            // Progress starts below 1, so each step waits at least one frame; this keeps the
            // endless loop yielding even with no dots.
            while (progress < 1.0f) {
                co_await Engine::NextFrame();
                progress += Engine::Time::DeltaTime() * speed;
            }
        }
    }
}

}  // namespace Ornavel::Game::UI
