/*
 * Shows what a ship's step costs and works out which kinds the player lacks. Set only stores the
 * ship; UpdateContent chooses the price, fills the matching lines and rebuilds the shortage list,
 * which the page consults before it asks to build or upgrade. Presses on the lines' add buttons
 * are passed on through this view's own event.
 */
#include "menu/economy/shipupgrade/ShipPriceView.h"

#include <string>

#include "base/Log.h"
#include "core/AudioManager.h"
#include "core/localization/Localization.h"
#include "data/DataManager.h"
#include "data/ships/Ship.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "menu/shell/MenuTemplate.h"
#include "menu/economy/shipupgrade/PriceStuffView.h"

namespace Ornavel::Menu::ShipUpgrade {

void ShipPriceView::Set(std::shared_ptr<Ship> ship) {
    ship_ = std::move(ship);
}

// Gives null both for a kind without a line and for a line whose reference is empty, so callers
// need a single check.
PriceStuffView* ShipPriceView::GetPriceStuffView(E_StuffTypeId stuffTypeId) const {
    const auto* view = priceStuffViews_.Get(stuffTypeId);
    return view != nullptr ? view->Get() : nullptr;
}

void ShipPriceView::UpdateContent() {
    // Cleared before the ship is checked, so a missing ship leaves an empty list and not the
    // shortages of an earlier one.
    notEnoughStuffs_.clear();
    if (ship_ == nullptr) {
        return;
    }
    const bool built = ship_->IsCreated();
    if (Engine::Text* text = titleText_.Get()) {
        text->SetText(Core::Localization::Instance()->Get(built ? "ship_upgrade_price_upgrade"
                                                                : "ship_upgrade_price_create"));
    }
    DataManager* data = DataManager::Instance();
    for (const auto& [kind, line] : built ? ship_->PriceUpgrade() : ship_->PriceCreate()) {
        if (line == nullptr) {
            continue;
        }
        const auto* owned = data->Stuffs().Get(kind);
        // A kind the player has no record of counts as zero owned.
        const int total = owned != nullptr && *owned != nullptr ? (*owned)->Count : 0;
        if (PriceStuffView* view = GetPriceStuffView(kind)) {
            view->Set(line->Count, total);
        } else {
            Base::Log::Warning("ShipPriceView",
                               "no price line view for stuff " + std::to_string(static_cast<int>(kind)));
        }
        // This test stands apart from the line lookup, so a kind without a line view is still
        // listed as short and still holds up the step.
        if (!data->EnoughStuff(*line, 1)) {
            notEnoughStuffs_.push_back(kind);
        }
    }
}

void ShipPriceView::Start() {
    // Hooks the lines present when Start runs; a line added to the map later would not be heard.
    for (const auto& [kind, ref] : priceStuffViews_) {
        if (PriceStuffView* view = ref.Get()) {
            view->onAddButtonClicked.Subscribe(this, &ShipPriceView::PriceStuffView_OnAddButtonClicked);
        }
    }
}

void ShipPriceView::PriceStuffView_OnAddButtonClicked(E_StuffTypeId stuffTypeId) {
    Core::AudioManager::Instance()->PlaySound(kClickSound);
    onAddButtonClicked.Raise(stuffTypeId);
}

ShipPriceView* ShipPriceView::Create(Engine::GameObject* parent) {
    Engine::GameObject* root =
        Engine::UiBuilder::CreateRect(parent, "ShipPriceView", {1000.0f, 200.0f}, {0.0f, -520.0f})
            ->GetGameObject();
    auto* view = root->AddComponent<ShipPriceView>();
    view->titleText_ = MenuTemplate::CreateLabel(root, "TitleText", {900.0f, 50.0f}, {0.0f, 80.0f}, 34);
    Engine::GameObject* lines =
        Engine::UiBuilder::CreateRect(root, "Lines", {1000.0f, 120.0f}, {0.0f, -20.0f})->GetGameObject();
    // Every kind a creation price holds: the four resources.
    const E_StuffTypeId kinds[] = {E_StuffTypeId::Gold, E_StuffTypeId::Wood, E_StuffTypeId::Cotton,
                                   E_StuffTypeId::Iron};
    float x = -375.0f;
    for (const E_StuffTypeId kind : kinds) {
        view->priceStuffViews_.Set(kind, Engine::Ref<PriceStuffView>(PriceStuffView::Create(lines, kind, x)));
        x += 250.0f;
    }
    return view;
}

}  // namespace Ornavel::Menu::ShipUpgrade
