/*
 * Draws a ship's HP, attack, defense and seats as four rows, each pairing the ship's own value
 * with a top-level one used as the scale. `Set` must come before `UpdateContent`: the first swaps
 * the ships, the second reads them, and until it runs the rows keep the former ship's values.
 */
#include "menu/economy/ships/ShipInfoView.h"

#include "data/DataManager.h"
#include "data/ships/Ship.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "menu/shell/MenuTemplate.h"
#include "ui/views/ShipStatView.h"

namespace Ornavel::Menu::Ships {

void ShipInfoView::Set(std::shared_ptr<Ship> ship, std::shared_ptr<Ship> lastShip) {
    ship_ = std::move(ship);
    lastShip_ = std::move(lastShip);
}

void ShipInfoView::UpdateContent() {
    // With no ship set, the rows are left as they are, not cleared.
    if (ship_ == nullptr) {
        return;
    }
    // Without a last ship the ship itself is the scale.
    const Ship& last = lastShip_ != nullptr ? *lastShip_ : *ship_;
    const std::shared_ptr<UserInfo>& user = DataManager::Instance()->UserInfo();
    // Only HP and seats take the user's level; without user data they are worked out for level 0.
    const int u = user != nullptr ? user->Level : 0;
    if (UI::ShipStatView* view = hpShipStatView_.Get()) {
        view->Set(ship_->GetHpWithUserLevel(u), last.GetHpWithUserLevel(u, Ship::LEVEL_MAX));
    }
    if (UI::ShipStatView* view = attackShipStatView_.Get()) {
        view->Set(ship_->AttackModifier(), last.GetAttackModifier(Ship::LEVEL_MAX));
    }
    if (UI::ShipStatView* view = defenseShipStatView_.Get()) {
        view->Set(ship_->DefenseModifier(), last.GetDefenseModifier(Ship::LEVEL_MAX));
    }
    if (UI::ShipStatView* view = seatsShipStatView_.Get()) {
        view->Set(ship_->GetSeatsWithUserLevel(u), last.GetSeatsWithUserLevel(u, Ship::LEVEL_MAX));
    }
}

// The rows are 80 apart, at 120, 40, -40 and -120, which splits the root's height of 320 evenly.
ShipInfoView* ShipInfoView::Create(Engine::GameObject* parent) {
    Engine::GameObject* root =
        Engine::UiBuilder::CreateRect(parent, "ShipInfoView", {900.0f, 320.0f}, {0.0f, -300.0f})
            ->GetGameObject();
    auto* view = root->AddComponent<ShipInfoView>();
    view->hpShipStatView_ = MenuTemplate::CreateStatRow(root, "HpShipStatView", {0.0f, 120.0f});
    view->attackShipStatView_ = MenuTemplate::CreateStatRow(root, "AttackShipStatView", {0.0f, 40.0f});
    view->defenseShipStatView_ = MenuTemplate::CreateStatRow(root, "DefenseShipStatView", {0.0f, -40.0f});
    view->seatsShipStatView_ = MenuTemplate::CreateStatRow(root, "SeatsShipStatView", {0.0f, -120.0f});
    return view;
}

}  // namespace Ornavel::Menu::Ships
