/*
 * Announces a new user level and what it does to the ships' hp and seats. The typed Show writes
 * the level, then fetches the current and last ship from the data store and gives each stat row
 * three values computed from them. The reward sound is played by the show animation through the
 * registered event, not by Show.
 */
#include "windows/rewards/UserLevelUpWindow.h"

#include <string>

#include "base/Log.h"
#include "core/AudioManager.h"
#include "data/DataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/text/Text.h"
#include "ui/windowing/WindowTemplate.h"
#include "ui/views/ShipStatView.h"
#include "windows/OpaqueWindowTemplate.h"
#include "windows/rewards/RewardWindow.h"

namespace Ornavel::UI::Window {

UserLevelUpWindow::UserLevelUpWindow() {
    // Registered in the constructor so the handler is in place before an animation can play.
    RegisterAnimationEvent("OnPlaySound", [this] { OnPlaySound(); });
}

void UserLevelUpWindow::Show(bool /*animation*/) {
    Base::Log::Warning("UserLevelUpWindow", "Use another Show");
}

// The level is the one just reached, since the rows compare it with the level below.
void UserLevelUpWindow::Show(int level, bool animation) {
    BaseWindow::Show(animation);
    if (Engine::Text* text = levelText_.Get()) {
        text->SetText(std::to_string(level));
    }
    const DataManager* store = DataManager::Instance();
    const std::shared_ptr<Ship>& current = store->CurrShip();
    const std::shared_ptr<Ship> last = store->LastShip();
    // Both ships are needed for the rows. If either is missing the window stays open with the
    // level text alone, and the rows are left as they were.
    if (!current || !last) {
        Base::Log::Warning("UserLevelUpWindow", "No current or last ship");
        return;
    }
    if (UI::ShipChangeStatView* row = hpShipChangeStatView_.Get()) {
        // At level 5 the row gets the current ship's hp at user level 4, the last ship's hp at
        // user level 5 with LEVEL_MAX, and the current ship's hp at user level 5. The first and
        // third differ only by user level, so their gap is the gain from this level.
        row->Set(current->GetHpWithUserLevel(level - 1), last->GetHpWithUserLevel(level, Ship::LEVEL_MAX),
                 current->GetHpWithUserLevel(level), true);
    }
    if (UI::ShipChangeStatView* row = seatsShipChangeStatView_.Get()) {
        // The same three values in the same order as the hp row, taken from seats; a change to one
        // row's order belongs in both.
        row->Set(current->GetSeatsWithUserLevel(level - 1),
                 last->GetSeatsWithUserLevel(level, Ship::LEVEL_MAX), current->GetSeatsWithUserLevel(level),
                 true);
    }
}

void UserLevelUpWindow::OnPlaySound() {
    Core::AudioManager::Instance()->PlaySound(RewardWindow::kRewardSound);
}

Engine::GameObject* UserLevelUpWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("UserLevelUpWindow");
    auto* window = root->AddComponent<UserLevelUpWindow>();
    Engine::GameObject* panel = OpaqueWindowTemplate::Dress(window, OpaqueWindowTemplate::kRewardController);
    window->levelText_ =
        WindowTemplate::CreateLabel(panel, "LevelText", {400.0f, 200.0f}, {0.0f, 400.0f}, 120);
    // The row fields are filled here, and Show skips a row whose reference is empty.
    window->hpShipChangeStatView_ =
        OpaqueWindowTemplate::CreateChangeStatRow(panel, "HpShipChangeStatView", {0.0f, 60.0f});
    window->seatsShipChangeStatView_ =
        OpaqueWindowTemplate::CreateChangeStatRow(panel, "SeatsShipChangeStatView", {0.0f, -80.0f});
    window->AddCloseButton(
        WindowTemplate::CreateButton(panel, "OkButton", "button_ok", {420.0f, 130.0f}, {0.0f, -700.0f}));
    return root;
}

}  // namespace Ornavel::UI::Window
