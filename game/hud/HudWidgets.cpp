/*
 * Small animated pieces of the match HUD: stat icons, buffs, the hit point bar, floating battle
 * text, the lucky chip and the boost buttons. Static Create functions build an object with its
 * children, hand the pieces to the component and return it. Clips report back by event name: the
 * constructor registers a handler, Create gives the clip the same name, and the handler switches
 * the animator off, hides the object or recycles it. Stored parts may be missing, so they are
 * tested for null before a method is called on them.
 */
#include "game/hud/HudWidgets.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "data/stuff/E_StuffTypeId.h"
#include "data/stuff/StuffTypeResources.h"
#include "game/rules/GameResources.h"
#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/animation/Animator.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "game/hud/Clips.h"
#include "ui/widgets/ShowAndHideTransiter.h"
#include "engine/assets/Resources.h"
#include "ui/look/Look.h"

namespace Ornavel::Game::UI {

namespace {

// Does nothing when there is no audio manager, so a HUD running without sound still handles its
// taps.
void PlaySound(const char* path) {
    if (Core::AudioManager* audio = Core::AudioManager::Instance()) {
        audio->PlaySound(path);
    }
}

// The stuff kind a boost is kept as in the inventory.
E_StuffTypeId BoostStuff(E_BoostType boostType) {
    switch (boostType) {
        case E_BoostType::Catch:
            return E_StuffTypeId::BoostCatch;
        case E_BoostType::Clean:
            return E_StuffTypeId::BoostClean;
        case E_BoostType::Shuffle:
            return E_StuffTypeId::BoostShuffle;
        case E_BoostType::Hint:
            return E_StuffTypeId::BoostHint;
    }
    // Reached only for a value outside the four cases, which then counts as the catch boost.
    return E_StuffTypeId::BoostCatch;
}

}  // namespace

// Both of the icon's clips end in this one event, so a single handler serves Play and PlaySingle.
// The handler is bound to this instance, so each icon stops its own animator.
StatIcon::StatIcon() {
    RegisterAnimationEvent("OnEndAnimation", [this] { OnEndAnimation(); });
}

// The animator is kept disabled between plays, so the icon rests until Play or PlaySingle. Awake
// does the same for an animator that was already set by then.
void StatIcon::SetAnimator(Engine::Animator* animator) {
    animator_ = animator;
    if (animator != nullptr) {
        animator->SetEnabled(false);
    }
}

void StatIcon::Awake() {
    if (Engine::Animator* animator = animator_.Get()) {
        animator->SetEnabled(false);
    }
}

void StatIcon::Play() {
    PlayFromStart(animator_.Get(), kPlayAnimation);
}

void StatIcon::PlaySingle() {
    PlayFromStart(animator_.Get(), kPlaySingleAnimation);
}

void StatIcon::OnEndAnimation() {
    if (Engine::Animator* animator = animator_.Get()) {
        animator->SetEnabled(false);
    }
}

StatIcon* StatIcon::Create(Engine::GameObject* parent, std::string name, Engine::Vector2 position) {
    Engine::RectTransform* rect =
        Engine::UiBuilder::CreateRect(parent, std::move(name), {64.0f, 64.0f}, position);
    Engine::GameObject* object = rect->GetGameObject();
    auto* image = object->AddComponent<Engine::Image>();
    image->SetRaycastTarget(false);
    // "AttackStatIcon" shows "GameHud/Stat_Attack", "DefenseStatIcon" "GameHud/Stat_Defense".
    const std::string& objectName = object->Name();
    // Anything that doesn't start with "Attack" gets the defence picture, so a new kind of icon
    // needs its own case here.
    const std::string kind = objectName.starts_with("Attack") ? "Attack" : "Defense";
    image->SetSprite(Engine::Resources::Load<Engine::Sprite>("GameHud/Stat_" + kind));
    auto* icon = object->AddComponent<StatIcon>();
    // The full clip takes 0.6 and the single one 0.2. Both must name "OnEndAnimation", or the
    // animator would stay enabled after the clip.
    icon->SetAnimator(AddClips(
        object, {{kPlayAnimation, 0.6f, "OnEndAnimation"}, {kPlaySingleAnimation, 0.2f, "OnEndAnimation"}}));
    return icon;
}

Buff::Buff() {
    RegisterAnimationEvent("OnEndShowAnimation", [this] { OnEndShowAnimation(); });
    RegisterAnimationEvent("OnEndHideAnimation", [this] { OnEndHideAnimation(); });
}

void Buff::SetAnimator(Engine::Animator* animator) {
    animator_ = animator;
}

// A buff starts hidden; from then on its visibility is the object's own active flag, which Show
// sets and the end of the hide clip clears.
void Buff::Awake() {
    GetGameObject()->SetActive(false);
}

// Tells whether the buff's own flag is on, regardless of its parents. It is still true while the
// hide clip runs, because the object is switched off only when that clip ends.
bool Buff::IsShowed() const {
    return GetGameObject()->IsActiveSelf();
}

// The object is activated before the clip starts, since a hidden buff is an inactive object and
// its animation could not be seen.
void Buff::Show() {
    GetGameObject()->SetActive(true);
    PlayFromStart(animator_.Get(), "ShowAnimation");
}

// Only starts the clip. Switching the object off at once would cut the animation short, so
// OnEndHideAnimation does that.
void Buff::Hide() {
    PlayFromStart(animator_.Get(), "HideAnimation");
}

void Buff::OnEndShowAnimation() {
    if (Engine::Animator* animator = animator_.Get()) {
        animator->SetEnabled(false);
    }
}

void Buff::OnEndHideAnimation() {
    if (Engine::Animator* animator = animator_.Get()) {
        animator->SetEnabled(false);
    }
    GetGameObject()->SetActive(false);
}

// T is the component to add, Buff itself or a class derived from it; the picture, size and clips
// are the same for both. The image is created without a sprite.
template <class T>
T* Buff::Create(Engine::GameObject* parent, std::string name) {
    Engine::RectTransform* rect = Engine::UiBuilder::CreateRect(parent, std::move(name), {56.0f, 56.0f});
    Engine::GameObject* object = rect->GetGameObject();
    object->AddComponent<Engine::Image>()->SetRaycastTarget(false);
    auto* buff = object->AddComponent<T>();
    buff->SetAnimator(AddClips(object, {{"ShowAnimation", 0.3f, "OnEndShowAnimation"},
                                        {"HideAnimation", 0.3f, "OnEndHideAnimation"}}));
    return buff;
}

// The template's body is in this file, so these lines generate the versions that other files can
// link to. A further buff type needs a line of its own.
template Buff* Buff::Create<Buff>(Engine::GameObject*, std::string);
template HeartBuff* Buff::Create<HeartBuff>(Engine::GameObject*, std::string);

// Remembers the fill's present colour as the one StopBlink returns to, so the fill must have its
// final colour before this call.
void HpBar::SetParts(Engine::Animator* animator, Engine::Image* fillImage, Engine::Text* text,
                     Engine::RectTransform* active, Ornavel::UI::ShowAndHideTransiter* activeTransiter) {
    animator_ = animator;
    fillImage_ = fillImage;
    if (fillImage != nullptr) {
        fillRestColour_ = fillImage->GetColor();
    }
    text_ = text;
    active_ = active;
    activeTransiter_ = activeTransiter;
}

// Measures the highlight's full width once. The guard matters because Init calls this itself and
// the engine may call it again later: by then Update may have narrowed the highlight, and 150 of
// 300 would be taken for the full width.
void HpBar::Start() {
    if (started_) {
        return;
    }
    started_ = true;
    if (Engine::RectTransform* active = active_.Get()) {
        fullActiveSize_ = active->SizeDelta();
        currActiveSize_ = fullActiveSize_;
    }
    if (Ornavel::UI::ShowAndHideTransiter* transiter = activeTransiter_.Get()) {
        transiter->Hide(false);
    }
}

// Resets the bar to full health for a new maximum. The shown share and the target share are both
// set to 1, so Update sees no difference and nothing slides. Start is called first in case the
// engine hasn't done so yet.
void HpBar::Init(int maxHp) {
    Start();
    maxHp_ = maxHp;
    hp_ = maxHp;
    percentHp_ = 1.0f;
    factorPercentHp_ = 1.0f;
    if (Engine::Text* text = text_.Get()) {
        text->SetText(std::to_string(maxHp));
    }
    if (Engine::Image* fill = fillImage_.Get()) {
        fill->SetFillAmount(1.0f);
    }
    if (Engine::RectTransform* active = active_.Get()) {
        active->GetGameObject()->SetActive(false);
    }
    StopBlink();
}

// Changes the number at once but only sets the target for the fill; Update slides the fill there.
// With 30 of 120 the target becomes 0.25.
void HpBar::SetHp(int value) {
    hp_ = value;
    // A bar without hit points stays full rather than dividing by zero.
    percentHp_ = maxHp_ > 0 ? static_cast<float>(value) / static_cast<float>(maxHp_) : 1.0f;
    if (Engine::Text* text = text_.Get()) {
        text->SetText(std::to_string(value));
    }
}

void HpBar::Update() {
    // Unscaled time keeps the bar moving when the game's time is slowed or stopped. The share
    // changes by 1.0 per second, so a drop from 1.0 to 0.25 takes 0.75 seconds.
    const float step = Engine::Time::UnscaledDeltaTime();
    if (factorPercentHp_ != percentHp_) {
        if (factorPercentHp_ > percentHp_) {
            // The limit makes the last step land exactly on the target. Without it the value would
            // overshoot and swing around it, and the exact comparison above might never find the
            // two equal.
            factorPercentHp_ = std::max(factorPercentHp_ - step, percentHp_);
        } else {
            factorPercentHp_ = std::min(factorPercentHp_ + step, percentHp_);
        }
        if (Engine::Image* fill = fillImage_.Get()) {
            fill->SetFillAmount(factorPercentHp_);
        }
        if (Engine::RectTransform* active = active_.Get()) {
            // The highlight shrinks with the fill: at 0.25 a full width of 300 becomes 75, while
            // the height stays the same.
            currActiveSize_ = {factorPercentHp_ * fullActiveSize_.x, fullActiveSize_.y};
            active->SetSizeDelta(currActiveSize_);
        }
        // Renewed on every frame the bar moves, so the countdown to hiding the highlight starts
        // only after the fill has arrived. A new hit in the meantime starts it over.
        activeHideDelay_ = kActiveHideDelay;
        if (Ornavel::UI::ShowAndHideTransiter* transiter = activeTransiter_.Get()) {
            transiter->Show(true);
        }
        return;
    }
    activeHideDelay_ -= step;
    if (activeHideDelay_ <= 0.0f) {
        // The delay goes on falling below zero while the bar rests, so IsShow is what keeps Hide
        // from being called again on later frames.
        if (Ornavel::UI::ShowAndHideTransiter* transiter = activeTransiter_.Get();
            transiter && transiter->IsShow()) {
            transiter->Hide(true);
        }
    }
}

void HpBar::PlayBlink() {
    PlayFromStart(animator_.Get(), "BlinkAnimation");
}

// Disabling the animator can leave the fill partway through a blink, so its resting colour is put
// back by hand.
void HpBar::StopBlink() {
    if (Engine::Animator* animator = animator_.Get()) {
        animator->SetEnabled(false);
    }
    if (Engine::Image* fill = fillImage_.Get()) {
        fill->SetColor(fillRestColour_);
    }
}

HpBar* HpBar::Create(Engine::GameObject* parent) {
    Engine::RectTransform* rect = Engine::UiBuilder::CreateRect(parent, "HpBar", {300.0f, 40.0f});
    Engine::GameObject* object = rect->GetGameObject();
    auto* bar = object->AddComponent<HpBar>();
    // The bar's dark trough, then the fill drawn from the left as far as the health goes; the
    // number reads in white on both.
    Engine::Image* trough = Engine::UiBuilder::CreatePanel(object, "Back", {300.0f, 40.0f});
    trough->SetRaycastTarget(false);
    Ornavel::UI::Look::SetSliced(trough, "UI/ProgressBg");
    Engine::Image* fill =
        Engine::UiBuilder::CreatePanel(object, "Fill", {300.0f, 40.0f}, Engine::Color::White());
    fill->SetRaycastTarget(false);
    // A plain fill in the button green: the fill picture's rim, stretched over the bar's length,
    // would lighten it under the number.
    fill->SetType(Engine::Image::Type::Filled);
    fill->SetFillMethod(Engine::Image::FillMethod::Horizontal);
    fill->SetColor(Ornavel::UI::Look::kButtonGreen);
    Engine::RectTransform* active = Engine::UiBuilder::CreateRect(object, "Active", {300.0f, 40.0f});
    // The group is added before the transiter, which is given it on the lines below.
    active->GetGameObject()->AddComponent<Engine::CanvasGroup>();
    auto* transiter = active->GetGameObject()->AddComponent<Ornavel::UI::ShowAndHideTransiter>();
    transiter->SetCanvasGroup(active->GetGameObject()->GetComponent<Engine::CanvasGroup>());
    Engine::Text* text = Engine::UiBuilder::CreateText(object, "Text", "", {300.0f, 40.0f}, 28);
    text->SetRaycastTarget(false);
    // Unlike the other clips here, the blink names no end event, so no handler stops it; it is up
    // to StopBlink.
    Engine::Animator* animator = AddClips(object, {{"BlinkAnimation", 0.5f, "", true}});
    bar->SetParts(animator, fill, text, active, transiter);
    return bar;
}

BattleTextFly::BattleTextFly() {
    RegisterAnimationEvent("OnEndAnimation", [this] { OnEndAnimation(); });
}

void BattleTextFly::SetParts(Engine::Animator* animator, Engine::Text* text) {
    animator_ = animator;
    text_ = text;
}

// Text and colour are both set on every call, because a recycled object still carries those of its
// last use.
void BattleTextFly::Show(const std::string& value, Engine::Color color) {
    if (Engine::Text* text = text_.Get()) {
        text->SetText(value);
        text->SetColor(color);
    }
    PlayFromStart(animator_.Get(), "ShowAnimation");
}

// Gives the object back to the pool when the clip ends, 1.0 after Show with the clip from Create.
// Callers shouldn't keep the pointer beyond that, as the object may be serving another text by
// then.
void BattleTextFly::OnEndAnimation() {
    if (Engine::Animator* animator = animator_.Get()) {
        animator->SetEnabled(false);
    }
    Core::ObjectPool::Recycle(GetGameObject());
}

BattleTextFly* BattleTextFly::Create(Engine::GameObject* parent) {
    Engine::RectTransform* rect = Engine::UiBuilder::CreateRect(parent, "BattleTextFly", {300.0f, 60.0f});
    Engine::GameObject* object = rect->GetGameObject();
    auto* fly = object->AddComponent<BattleTextFly>();
    Engine::Text* text = Engine::UiBuilder::CreateText(object, "Text", "", {300.0f, 60.0f}, 36);
    text->SetRaycastTarget(false);
    fly->SetParts(AddClips(object, {{"ShowAnimation", 1.0f, "OnEndAnimation"}}), text);
    return fly;
}

void LuckyChipView::SetParts(Engine::Image* iconImage, Engine::GameObject* iconPanel,
                             Engine::GameObject* noChipPanel) {
    iconImage_ = iconImage;
    iconPanel_ = iconPanel;
    noChipPanel_ = noChipPanel;
}

// Shows exactly one of the two panels. For None the icon keeps its old sprite, which doesn't
// matter as its panel is hidden; the next real chip replaces it.
void LuckyChipView::Set(E_ChipType chipType) {
    const bool none = chipType == E_ChipType::None;
    if (Engine::GameObject* panel = iconPanel_.Get()) {
        panel->SetActive(!none);
    }
    if (Engine::GameObject* panel = noChipPanel_.Get()) {
        panel->SetActive(none);
    }
    if (Engine::Image* icon = iconImage_.Get(); icon && !none) {
        icon->SetSprite(Core::GameResources::GetChipIconSprite(chipType));
        // Follows SetSprite because the size comes from the new picture; it replaces the 100 by
        // 100 given in Create.
        icon->SetNativeSize();
    }
}

// Doesn't choose between the two panels; that is left to the first call of Set.
LuckyChipView* LuckyChipView::Create(Engine::GameObject* parent) {
    Engine::RectTransform* rect = Engine::UiBuilder::CreateRect(parent, "LuckyChipView", {120.0f, 120.0f});
    Engine::GameObject* object = rect->GetGameObject();
    auto* view = object->AddComponent<LuckyChipView>();
    Engine::RectTransform* iconPanel = Engine::UiBuilder::CreateRect(object, "IconPanel", {120.0f, 120.0f});
    Engine::RectTransform* iconRect =
        Engine::UiBuilder::CreateRect(iconPanel->GetGameObject(), "IconImage", {100.0f, 100.0f});
    auto* icon = iconRect->GetGameObject()->AddComponent<Engine::Image>();
    icon->SetRaycastTarget(false);
    Engine::RectTransform* noChip = Engine::UiBuilder::CreateRect(object, "NoChipPanel", {120.0f, 120.0f});
    view->SetParts(icon, iconPanel->GetGameObject(), noChip->GetGameObject());
    return view;
}

void BoostButton::SetParts(Engine::Button* button, Engine::Image* iconImage, Engine::Image* countBgImage,
                           Engine::Text* countText) {
    button_ = button;
    iconImage_ = iconImage;
    countBgImage_ = countBgImage;
    countText_ = countText;
    // The click can be connected here or in Awake, depending on whether the button is known before
    // Awake runs. The flag lets only one of them subscribe; two subscriptions would play the sound
    // and raise onClicked twice for one tap.
    if (button != nullptr && !connected_ && GetGameObject() != nullptr) {
        connected_ = true;
        button->onClick.Subscribe(this, &BoostButton::OnTap);
    }
}

// Only stores the sprites; the images change with the next SetActive.
void BoostButton::SetSprites(std::shared_ptr<const Engine::Sprite> onIcon,
                             std::shared_ptr<const Engine::Sprite> offIcon,
                             std::shared_ptr<const Engine::Sprite> onCountBg,
                             std::shared_ptr<const Engine::Sprite> offCountBg) {
    onIconSprite_ = std::move(onIcon);
    offIconSprite_ = std::move(offIcon);
    onCountBgSprite_ = std::move(onCountBg);
    offCountBgSprite_ = std::move(offCountBg);
}

void BoostButton::Awake() {
    if (Engine::Button* button = button_.Get(); button && !connected_) {
        connected_ = true;
        button->onClick.Subscribe(this, &BoostButton::OnTap);
    }
}

// Passes on which boost was tapped and leaves using it to the subscribers, so the button doesn't
// touch its count or state itself.
void BoostButton::OnTap() {
    PlaySound(kClickSound);
    onClicked.Raise(boostType_);
}

void BoostButton::SetCount(int value) {
    if (Engine::Text* text = countText_.Get()) {
        // Keeps the label to three characters for large counts: 99 is shown as "99", and 100 or
        // more as "99+".
        text->SetText(value >= 100 ? std::string("99+") : std::to_string(value));
    }
}

// Sets whether the boost can be used, not whether the object is visible: the button stays on
// screen, takes or ignores taps, and swaps its icon and count background.
void BoostButton::SetActive(bool value) {
    if (Engine::Button* button = button_.Get()) {
        button->SetInteractable(value);
    }
    if (Engine::Image* icon = iconImage_.Get()) {
        icon->SetSprite(value ? onIconSprite_ : offIconSprite_);
    }
    if (Engine::Image* bg = countBgImage_.Get()) {
        bg->SetSprite(value ? onCountBgSprite_ : offCountBgSprite_);
    }
}

BoostButton* BoostButton::Create(Engine::GameObject* parent, std::string name, E_BoostType boostType) {
    Engine::Button* button = Engine::UiBuilder::CreateButton(parent, std::move(name), "");
    Engine::GameObject* object = button->GetGameObject();
    auto* boost = object->AddComponent<BoostButton>();
    boost->SetBoostType(boostType);
    Engine::RectTransform* iconRect = Engine::UiBuilder::CreateRect(object, "IconImage", {120.0f, 120.0f});
    auto* icon = iconRect->GetGameObject()->AddComponent<Engine::Image>();
    icon->SetRaycastTarget(false);
    // The boost's picture is the one of the stuff it is kept as.
    std::shared_ptr<const Engine::Sprite> picture = StuffTypeResources::GetIconSprite(BoostStuff(boostType));
    // Set directly because Create never calls SetActive, which would otherwise be the one to apply
    // the stored sprite.
    icon->SetSprite(picture);
    icon->SetPreserveAspect(true);
    Engine::Image* countBg = Engine::UiBuilder::CreatePanel(object, "CountBgImage", {64.0f, 40.0f},
                                                            Engine::Color::White(), {40.0f, -40.0f});
    countBg->SetRaycastTarget(false);
    Ornavel::UI::Look::SetSliced(countBg, Ornavel::UI::Look::kPanelDarkSprite);
    // An unusable boost shows the same pictures, greyed by the button's disabled tint.
    boost->SetSprites(picture, picture, countBg->GetSprite(), countBg->GetSprite());
    Engine::Text* count =
        Engine::UiBuilder::CreateText(countBg->GetGameObject(), "CountText", "0", {64.0f, 40.0f}, 26);
    count->SetRaycastTarget(false);
    // Called after the button, images and text exist. It also connects the tap if Awake ran
    // earlier, when the component had no button yet.
    boost->SetParts(button, icon, countBg, count);
    return boost;
}

}  // namespace Ornavel::Game::UI
