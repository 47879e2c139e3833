/*
 * Presents a newly unlocked ship by its name and default skin. The typed Show opens the window and
 * then fills both widgets from the ship's type, while the reward sound comes separately, from an
 * event in the show animation. It uses the same opaque dressing, controller and sound as the
 * reward window.
 */
#include "windows/rewards/ShipUnlockWindow.h"

#include "base/Log.h"
#include "core/AudioManager.h"
#include "data/ships/ShipData.h"
#include "data/ships/ShipTypeResources.h"
#include "data/ships/SkinTypeResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/windowing/WindowTemplate.h"
#include "windows/OpaqueWindowTemplate.h"
#include "windows/rewards/RewardWindow.h"

namespace Ornavel::UI::Window {

ShipUnlockWindow::ShipUnlockWindow() {
    // The name has to match the event in the animation controller that CreateTemplate picks,
    // otherwise the sound stays silent.
    RegisterAnimationEvent("OnPlaySound", [this] { OnPlaySound(); });
}

void ShipUnlockWindow::Show(bool /*animation*/) {
    Base::Log::Warning("ShipUnlockWindow", "Use another Show");
}

void ShipUnlockWindow::Show(const Ship& ship, bool animation) {
    BaseWindow::Show(animation);
    if (Engine::Text* text = nameText_.Get()) {
        text->SetText(ShipTypeResources::GetName(ship.TypeId()));
    }
    if (Engine::Image* image = shipImage_.Get()) {
        image->SetSprite(SkinTypeResources::GetSprite(ship.DefaultSkinTypeId()));
        // The native size comes from the sprite, so it is taken after the sprite is set and
        // replaces the 600 by 600 given in the template.
        image->SetNativeSize();
        const std::shared_ptr<const ShipData> data = ShipTypeResources::GetShipData(ship.TypeId());
        // The scale is written in either case, so a ship without data does not inherit the scale
        // of one shown before it.
        image->GetTransform()->SetLocalScale(data ? data->SkinUiScale() : Engine::Vector3::One());
    }
}

void ShipUnlockWindow::OnPlaySound() {
    Core::AudioManager::Instance()->PlaySound(RewardWindow::kRewardSound);
}

Engine::GameObject* ShipUnlockWindow::CreateTemplate() {
    Engine::GameObject* root = WindowTemplate::CreateRoot("ShipUnlockWindow");
    auto* window = root->AddComponent<ShipUnlockWindow>();
    Engine::GameObject* panel = OpaqueWindowTemplate::Dress(window, OpaqueWindowTemplate::kRewardController);
    window->nameText_ = WindowTemplate::CreateLabel(panel, "NameText", {1000.0f, 120.0f}, {0.0f, 420.0f}, 64);
    Engine::RectTransform* image =
        Engine::UiBuilder::CreateRect(panel, "ShipImage", {600.0f, 600.0f}, {0.0f, 0.0f});
    window->shipImage_ = image->GetGameObject()->AddComponent<Engine::Image>();
    // The picture only displays, so it does not intercept pointer input.
    window->shipImage_->SetRaycastTarget(false);
    window->AddCloseButton(
        WindowTemplate::CreateButton(panel, "OkButton", "button_ok", {420.0f, 130.0f}, {0.0f, -700.0f}));
    return root;
}

}  // namespace Ornavel::UI::Window
