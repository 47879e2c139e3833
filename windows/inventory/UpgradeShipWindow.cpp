/*
 * Shows the result of a ship upgrade attempt: created, raised, kept or lost a level. Show reduces
 * the two levels to one Outcome, and sound, background, title, level colour, icon, effects and the
 * form of the stat rows all follow from it. The reward burst is separate: Show only stores
 * success_, and OnPlaySound acts on it when the animation raises its event. CreateTemplate builds
 * the widgets and loads the sprites that Show switches between.
 */
#include "windows/inventory/UpgradeShipWindow.h"

#include <string>

#include "base/Log.h"
#include "core/AudioManager.h"
#include "core/localization/Localization.h"
#include "data/DataManager.h"
#include "data/ships/ShipData.h"
#include "data/ships/ShipTypeResources.h"
#include "data/ships/SkinTypeResources.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/windowing/WindowTemplate.h"
#include "ui/views/ShipStatView.h"
#include "windows/OpaqueWindowTemplate.h"
#include "windows/rewards/RewardWindow.h"

namespace Ornavel::UI::Window {

namespace {
// The halo behind the upgraded ship, faint enough for white texts drawn near it.
constexpr float kGlowAlpha = 0.6f;
}  // namespace

namespace {

constexpr const char* kLogPrefix = "UpgradeShipWindow";

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool value) {
    if (Engine::GameObject* target = object.Get()) {
        target->SetActive(value);
    }
}

}  // namespace

UpgradeShipWindow::UpgradeShipWindow() {
    // Registered at construction, so the handler is in place before a Show can start an animation.
    // The string must match the event name the animation raises.
    RegisterAnimationEvent("OnPlaySound", [this] { OnPlaySound(); });
}

void UpgradeShipWindow::Show(bool /*animation*/) {
    Base::Log::Warning(kLogPrefix, "Use another Show");
}

// The test for level 1 comes first and looks at afterLevel alone; without it, going from 0 to 1
// would read as Raised. Otherwise 3 to 4 is Raised, 4 to 4 is Kept and 4 to 3 is Lost.
UpgradeShipWindow::Outcome UpgradeShipWindow::OutcomeOf(int afterLevel, int beforeLevel) {
    if (afterLevel == 1) {
        return Outcome::Created;
    }
    if (beforeLevel < afterLevel) {
        return Outcome::Raised;
    }
    return afterLevel == beforeLevel ? Outcome::Kept : Outcome::Lost;
}

void UpgradeShipWindow::Show(const Ship& ship, int afterLevel, int beforeLevel, bool animation) {
    BaseWindow::Show(animation);
    // Kept for OnPlaySound, which gets no levels of its own.
    success_ = beforeLevel < afterLevel;

    if (Engine::Text* text = shipNameText_.Get()) {
        text->SetText(ShipTypeResources::GetName(ship.TypeId()));
    }
    if (Engine::Image* image = shipImage_.Get()) {
        const std::shared_ptr<Skin>& skin = ship.CurrSkin();
        // A ship without a current skin clears the sprite, so no earlier ship's picture remains.
        image->SetSprite(skin ? SkinTypeResources::GetSprite(skin->TypeId()) : nullptr);
        image->SetNativeSize();
        const std::shared_ptr<const ShipData> data = ShipTypeResources::GetShipData(ship.TypeId());
        // Falls back to a scale of one instead of skipping the call, so the scale of a ship shown
        // before does not linger.
        image->GetTransform()->SetLocalScale(data ? data->SkinUiScale() : Engine::Vector3::One());
    }

    const DataManager* store = DataManager::Instance();
    // Without user info the stats are worked out for user level 0.
    const int userLevel = store->UserInfo() ? store->UserInfo()->Level : 0;
    const std::shared_ptr<Ship> last = store->LastShip();
    // The last ship at its top level supplies the maximum for all four stat rows; with no last
    // ship, the shown ship's own top level does. The reference does not copy, so the pointer above
    // must stay in scope as long as it is used.
    const Ship& reference = last ? *last : ship;

    const Outcome outcome = OutcomeOf(afterLevel, beforeLevel);
    // Kept counts as a failure here: it gets the fail sound, background and title just as Lost
    // does.
    const bool good = outcome == Outcome::Created || outcome == Outcome::Raised;
    Core::AudioManager::Instance()->PlaySound(good ? kSuccessSound : kFailSound);
    if (Engine::Image* bg = Look().bgImage.Get()) {
        bg->SetSprite(good ? sprites_.successBg : sprites_.unsuccessBg);
    }
    if (Engine::Image* title = titleImage_.Get()) {
        title->SetSprite(good ? sprites_.successTitle : sprites_.unsuccessTitle);
    }
    // Created has to be tested before good, which is true for it as well.
    const char* titleKey = outcome == Outcome::Created ? "ship_upgrade_created"
                           : good                      ? "ship_upgrade_success"
                                                       : "ship_upgrade_fail";
    const Core::Localization* localization = Core::Localization::Instance();
    if (Engine::Text* text = titleText_.Get()) {
        text->SetText(localization->Get(titleKey));
    }
    if (Engine::Text* text = levelText_.Get()) {
        text->SetText(localization->Get("ship_level", afterLevel));
        text->SetColor(good ? successLevelColor_ : unsuccessLevelColor_);
    }
    if (Engine::Image* icon = levelIconImage_.Get()) {
        // The icon marks a change of level, so Created and Kept hide it and leave its sprite
        // alone.
        const bool withIcon = outcome == Outcome::Raised || outcome == Outcome::Lost;
        icon->GetGameObject()->SetActive(withIcon);
        if (withIcon) {
            icon->SetSprite(outcome == Outcome::Raised ? sprites_.successLevelIcon
                                                       : sprites_.unsuccessLevelIcon);
            icon->SetNativeSize();
        }
    }
    // Set in both directions, so a failure also switches off what an earlier success left on.
    SetActive(glowGO_, good);
    SetActive(starsParticleGO_, good);

    constexpr int top = Ship::LEVEL_MAX;
    UI::ShipChangeStatView* hp = hpShipChangeStatView_.Get();
    UI::ShipChangeStatView* attack = attackShipChangeStatView_.Get();
    UI::ShipChangeStatView* defense = defenseShipChangeStatView_.Get();
    UI::ShipChangeStatView* seats = seatsShipChangeStatView_.Get();
    // The level changed, so each row gets the old value, the maximum and the new value. For 3 to
    // 4, hp receives its level 3 value, the reference at LEVEL_MAX and its level 4 value. Hp and
    // seats also depend on the user level; attack and defense take the ship level alone.
    if (outcome == Outcome::Raised || outcome == Outcome::Lost) {
        if (hp != nullptr) {
            hp->Set(ship.GetHpWithUserLevel(userLevel, beforeLevel),
                    reference.GetHpWithUserLevel(userLevel, top),
                    ship.GetHpWithUserLevel(userLevel, afterLevel), true);
        }
        if (attack != nullptr) {
            attack->Set(ship.GetAttackModifier(beforeLevel), reference.GetAttackModifier(top),
                        ship.GetAttackModifier(afterLevel), true);
        }
        if (defense != nullptr) {
            defense->Set(ship.GetDefenseModifier(beforeLevel), reference.GetDefenseModifier(top),
                         ship.GetDefenseModifier(afterLevel), true);
        }
        if (seats != nullptr) {
            seats->Set(ship.GetSeatsWithUserLevel(userLevel, beforeLevel),
                       reference.GetSeatsWithUserLevel(userLevel, top),
                       ship.GetSeatsWithUserLevel(userLevel, afterLevel), true);
        }
        // Leaves before the shorter calls below, which would set the same rows again without the
        // change.
        return;
    }
    // Created and Kept have no change to show, so the rows get only the present value and the
    // maximum. A new ship is thus never asked for its stats at the level before creation.
    if (hp != nullptr) {
        hp->Set(ship.GetHpWithUserLevel(userLevel, afterLevel), reference.GetHpWithUserLevel(userLevel, top));
    }
    if (attack != nullptr) {
        attack->Set(ship.GetAttackModifier(afterLevel), reference.GetAttackModifier(top));
    }
    if (defense != nullptr) {
        defense->Set(ship.GetDefenseModifier(afterLevel), reference.GetDefenseModifier(top));
    }
    if (seats != nullptr) {
        seats->Set(ship.GetSeatsWithUserLevel(userLevel, afterLevel),
                   reference.GetSeatsWithUserLevel(userLevel, top));
    }
}

// Runs from the animation event, not from Show, so the burst and its sound are timed by the
// animation. After a kept or lost level it does nothing.
void UpgradeShipWindow::OnPlaySound() {
    if (!success_) {
        return;
    }
    SetActive(rewardParticleGO_, true);
    Core::AudioManager::Instance()->PlaySound(RewardWindow::kRewardSound);
}

Engine::GameObject* UpgradeShipWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("UpgradeShipWindow");
    auto* window = root->AddComponent<UpgradeShipWindow>();
    // Dress takes the window component, so that must exist first; the widgets below are parented
    // to the panel it returns.
    Engine::GameObject* panel = OpaqueWindowTemplate::Dress(window, OpaqueWindowTemplate::kRewardController);
    const auto load = [](const char* name) {
        return Engine::Resources::Load<Engine::Sprite>(std::string("UpgradeShipWindow/") + name);
    };
    // Filled by position: the three success sprites, then the three failure ones in the same order
    // of background, title and level icon.
    window->sprites_ = {load("SuccessBg"),   load("SuccessTitle"),   load("SuccessLevelIcon"),
                        load("UnsuccessBg"), load("UnsuccessTitle"), load("UnsuccessLevelIcon")};

    const auto image = [panel](const char* name, Engine::Vector2 size, Engine::Vector2 position) {
        Engine::RectTransform* rect = Engine::UiBuilder::CreateRect(panel, name, size, position);
        auto* result = rect->GetGameObject()->AddComponent<Engine::Image>();
        // These pictures are decoration and must not catch taps.
        result->SetRaycastTarget(false);
        return result;
    };
    const auto particles = [panel](const char* name) {
        Engine::RectTransform* rect =
            Engine::UiBuilder::CreateRect(panel, name, {1080.0f, 1080.0f}, {0.0f, 300.0f});
        // Plays on awake but is built inactive, so activating the object is what starts the
        // effect; nothing here calls play.
        rect->GetGameObject()->AddComponent<Engine::ParticleSystem>()->SetPlayOnAwake(true);
        rect->GetGameObject()->SetActive(false);
        return rect->GetGameObject();
    };
    window->titleImage_ = image("TitleImage", {900.0f, 200.0f}, {0.0f, 780.0f});
    // Shares the title image's position and is created after it, so the text lies over the
    // picture.
    window->titleText_ =
        WindowTemplate::CreateLabel(panel, "TitleText", {860.0f, 120.0f}, {0.0f, 780.0f}, 64);
    // The halo stays behind the ship, clear of the name above it and the numbers below.
    Engine::Image* glow = image("Glow", {700.0f, 520.0f}, {0.0f, 300.0f});
    glow->SetSprite(Engine::Resources::Load<Engine::Sprite>("UI/Glow"));
    glow->SetColor(Engine::Color::White().WithAlpha(kGlowAlpha));
    window->glowGO_ = glow->GetGameObject();
    window->starsParticleGO_ = particles("StarsParticle");
    window->rewardParticleGO_ = particles("RewardParticle");
    // Created after the glow and both particle objects, which keeps the ship in front of them;
    // moving this line up would change the layering.
    window->shipImage_ = image("ShipImage", {700.0f, 500.0f}, {0.0f, 300.0f});
    window->shipNameText_ =
        WindowTemplate::CreateLabel(panel, "ShipNameText", {900.0f, 90.0f}, {0.0f, 560.0f}, 52);
    window->levelText_ = WindowTemplate::CreateLabel(panel, "LevelText", {500.0f, 80.0f}, {0.0f, -20.0f}, 52);
    window->levelIconImage_ = image("LevelIconImage", {80.0f, 80.0f}, {220.0f, -20.0f});
    // The four stat rows are spaced 110 apart, from -140 down to -470.
    window->hpShipChangeStatView_ =
        OpaqueWindowTemplate::CreateChangeStatRow(panel, "HpShipChangeStatView", {0.0f, -140.0f});
    window->attackShipChangeStatView_ =
        OpaqueWindowTemplate::CreateChangeStatRow(panel, "AttackShipChangeStatView", {0.0f, -250.0f});
    window->defenseShipChangeStatView_ =
        OpaqueWindowTemplate::CreateChangeStatRow(panel, "DefenseShipChangeStatView", {0.0f, -360.0f});
    window->seatsShipChangeStatView_ =
        OpaqueWindowTemplate::CreateChangeStatRow(panel, "SeatsShipChangeStatView", {0.0f, -470.0f});
    // The button only closes the window, so registering it as a close button is enough and this
    // class needs no click handler for it.
    window->AddCloseButton(
        WindowTemplate::CreateButton(panel, "OkButton", "button_ok", {420.0f, 130.0f}, {0.0f, -720.0f}));
    return root;
}

}  // namespace Ornavel::UI::Window
