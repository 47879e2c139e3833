/*
 * Shows a ship before and after its next step, with pictures, level texts and stat rows. Set
 * stores the ships and fills the pictures; UpdateContent then reads level and stats afresh from
 * the stored ships, so it can be repeated after an upgrade without another Set. Create builds the
 * widgets, and both methods skip those that are absent.
 */
#include "menu/economy/shipupgrade/ShipInfoView.h"

#include "core/localization/Localization.h"
#include "data/DataManager.h"
#include "data/ships/Ship.h"
#include "data/ships/ShipData.h"
#include "data/ships/ShipTypeResources.h"
#include "data/ships/SkinTypeResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "menu/shell/MenuTemplate.h"
#include "ui/views/ShipStatView.h"
#include "ui/look/Look.h"

namespace Ornavel::Menu::ShipUpgrade {

void ShipInfoView::Set(std::shared_ptr<Ship> ship, std::shared_ptr<Ship> lastShip) {
    ship_ = std::move(ship);
    lastShip_ = std::move(lastShip);
    // Without a ship the widgets keep what they showed before, and UpdateContent leaves them alone
    // too.
    if (ship_ == nullptr) {
        return;
    }
    const std::shared_ptr<const ShipData> layout = ShipTypeResources::GetShipData(ship_->TypeId());
    // A ship type without layout data is drawn at its plain size.
    const Engine::Vector3 scale = layout != nullptr ? layout->SkinUiScale() : Engine::Vector3::One();
    // The worn skin counts only for a built ship. An unbuilt ship, or a built one with no current
    // skin, is drawn in the default skin of its type.
    const std::shared_ptr<Skin>& skin = ship_->CurrSkin();
    const int skinTypeId =
        ship_->IsCreated() && skin != nullptr ? skin->TypeId() : ship_->DefaultSkinTypeId();
    // Both pictures use the same sprite and differ only in scale: with a layout scale of 1 the
    // left one stands at 0.8 and the right one at 1.0. The sprite is set before the native size is
    // asked for, because that size comes from the sprite.
    const auto picture = [&](Engine::Image* image, float factor) {
        if (image == nullptr) {
            return;
        }
        image->SetSprite(SkinTypeResources::GetSprite(skinTypeId));
        image->GetTransform()->SetLocalScale(scale * factor);
        image->SetNativeSize();
    };
    picture(shipImage_.Get(), kBeforeScale);
    picture(afterShipImage_.Get(), 1.0f);
}

void ShipInfoView::UpdateContent() {
    if (ship_ == nullptr) {
        return;
    }
    // When there is no last ship, the ship itself at the top level serves as the reference for the
    // rows.
    const Ship& last = lastShip_ != nullptr ? *lastShip_ : *ship_;
    const std::shared_ptr<UserInfo>& user = DataManager::Instance()->UserInfo();
    // Missing user data counts as user level 0, so the hull and seat rows can still be filled.
    const int u = user != nullptr ? user->Level : 0;
    const int top = Ship::LEVEL_MAX;
    const Core::Localization* texts = Core::Localization::Instance();
    UI::ShipChangeStatView* hp = hpShipChangeStatView_.Get();
    UI::ShipChangeStatView* attack = attackShipChangeStatView_.Get();
    UI::ShipChangeStatView* defense = defenseShipChangeStatView_.Get();
    UI::ShipChangeStatView* seats = seatsShipChangeStatView_.Get();
    if (ship_->IsCreated()) {
        // For a ship at level 4 the texts read levels 4 and 5, and each row gets the value now,
        // the reference at the top level and the value at level 5. The next level is not capped
        // here; the page's UpdateContent leaves before calling this once the ship is at LEVEL_MAX.
        const int level = ship_->Level();
        if (Engine::Text* text = shipText_.Get()) {
            text->SetText(texts->Get("ship_level", level));
        }
        if (Engine::Text* text = afterShipText_.Get()) {
            text->SetText(texts->Get("ship_level", level + 1));
        }
        if (hp != nullptr) {
            hp->Set(ship_->GetHpWithUserLevel(u), last.GetHpWithUserLevel(u, top),
                    ship_->GetHpWithUserLevel(u, level + 1), false);
        }
        if (attack != nullptr) {
            attack->Set(ship_->AttackModifier(), last.GetAttackModifier(top),
                        ship_->GetAttackModifier(level + 1), false);
        }
        if (defense != nullptr) {
            defense->Set(ship_->DefenseModifier(), last.GetDefenseModifier(top),
                         ship_->GetDefenseModifier(level + 1), false);
        }
        if (seats != nullptr) {
            seats->Set(ship_->GetSeatsWithUserLevel(u), last.GetSeatsWithUserLevel(u, top),
                       ship_->GetSeatsWithUserLevel(u, level + 1), false);
        }
        return;
    }
    // An unbuilt ship has nothing to compare with, so the left text is emptied, the right one
    // shows level 1, and the rows use the shorter Set without a next value.
    if (Engine::Text* text = shipText_.Get()) {
        text->SetText(std::string());
    }
    if (Engine::Text* text = afterShipText_.Get()) {
        text->SetText(texts->Get("ship_level", 1));
    }
    if (hp != nullptr) {
        hp->Set(ship_->GetHpWithUserLevel(u), last.GetHpWithUserLevel(u, top));
    }
    if (attack != nullptr) {
        attack->Set(ship_->AttackModifier(), last.GetAttackModifier(top));
    }
    if (defense != nullptr) {
        defense->Set(ship_->DefenseModifier(), last.GetDefenseModifier(top));
    }
    if (seats != nullptr) {
        seats->Set(ship_->GetSeatsWithUserLevel(u), last.GetSeatsWithUserLevel(u, top));
    }
}

// The ship as it is stands on the left at x -260 and the ship after the step on the right at x
// 260, with the level texts below at the same x.
ShipInfoView* ShipInfoView::Create(Engine::GameObject* parent) {
    Engine::GameObject* root =
        Engine::UiBuilder::CreateRect(parent, "ShipInfoView", {1000.0f, 700.0f}, {0.0f, 380.0f})
            ->GetGameObject();
    auto* view = root->AddComponent<ShipInfoView>();
    view->shipImage_ = MenuTemplate::CreateImage(root, "ShipImage", {400.0f, 280.0f}, {-260.0f, 180.0f});
    // The levels under the two ships stand on the page's horizon: each reads on a plate.
    view->shipText_ = MenuTemplate::CreateLabel(root, "ShipText", {240.0f, 50.0f}, {-260.0f, 10.0f}, 32);
    UI::Look::AddPlate(view->shipText_.Get(), 2.0f);
    view->afterShipImage_ =
        MenuTemplate::CreateImage(root, "AfterShipImage", {400.0f, 280.0f}, {260.0f, 180.0f});
    view->afterShipText_ =
        MenuTemplate::CreateLabel(root, "AfterShipText", {240.0f, 50.0f}, {260.0f, 10.0f}, 32);
    UI::Look::AddPlate(view->afterShipText_.Get(), 2.0f);
    // The stat rows (values in white, changes in green or red) read on a dark band over the
    // page's backdrop.
    Engine::Image* band = Engine::UiBuilder::CreatePanel(root, "StatsBand", {1000.0f, 330.0f},
                                                         Engine::Color::White(), {0.0f, -200.0f});
    // The band is decoration, so it must not take touches. It is centred on the rows: their y runs
    // from -80 to -320, and the middle of that is -200.
    band->SetRaycastTarget(false);
    UI::Look::SetSliced(band, UI::Look::kPanelDarkSprite);
    view->hpShipChangeStatView_ =
        MenuTemplate::CreateChangeStatRow(root, "HpShipChangeStatView", {0.0f, -80.0f});
    view->attackShipChangeStatView_ =
        MenuTemplate::CreateChangeStatRow(root, "AttackShipChangeStatView", {0.0f, -160.0f});
    view->defenseShipChangeStatView_ =
        MenuTemplate::CreateChangeStatRow(root, "DefenseShipChangeStatView", {0.0f, -240.0f});
    view->seatsShipChangeStatView_ =
        MenuTemplate::CreateChangeStatRow(root, "SeatsShipChangeStatView", {0.0f, -320.0f});
    return view;
}

}  // namespace Ornavel::Menu::ShipUpgrade
