#pragma once
// The drop-down of the home page's menu button with five entries (customization, player info,
// training match, support, settings). Each entry plays the click sound and raises its event;
// the window does nothing else, the opener decides. Tapping beside the panel is its close
// button. It shows without animation and hides as the opener asks.
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "ui/windowing/BaseWindow.h"

namespace Engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Ornavel::UI::Window {

class MenuWindow : public BaseWindow {
public:
    Engine::Event<> onCustomizationButtonClicked;
    Engine::Event<> onPlayerInfoButtonClicked;
    Engine::Event<> onTrainingMatchButtonClicked;
    Engine::Event<> onSupportButtonClicked;
    Engine::Event<> onSettingsButtonClicked;

    // Refused with the warning "Use another Show": the drop-down needs the button it opens at.
    void Show(bool animation) override;
    // Shows at once with the panel's reference point at the left edge of the opening button:
    // world position (x - width / 2, y, z) of the button's world position and size.
    void Show(Engine::Vector3 targetPosition, Engine::Vector2 targetSize);
    void Hide(bool animation) override;

    Engine::RectTransform* PanelTransform() const { return panelTransform_.Get(); }
    Engine::Button* CustomizationButton() const { return customizationButton_.Get(); }
    Engine::Button* PlayerInfoButton() const { return playerInfoButton_.Get(); }
    Engine::Button* TrainingMatchButton() const { return trainingMatchButton_.Get(); }
    Engine::Button* SupportButton() const { return supportButton_.Get(); }
    Engine::Button* SettingsButton() const { return settingsButton_.Get(); }

    // The template "Windows/MenuWindow".
    static Engine::GameObject* CreateTemplate();

protected:
    void Start() override;

private:
    void ApplyPosition(Engine::Vector3 targetPosition, Engine::Vector2 targetSize);
    // Wires one entry: the click sound, then its event.
    void Wire(Engine::Button* button, Engine::Event<> MenuWindow::*event);

    Engine::Ref<Engine::RectTransform> panelTransform_;
    Engine::Ref<Engine::Button> customizationButton_;
    Engine::Ref<Engine::Button> playerInfoButton_;
    Engine::Ref<Engine::Button> trainingMatchButton_;
    Engine::Ref<Engine::Button> supportButton_;
    Engine::Ref<Engine::Button> settingsButton_;
};

}  // namespace Ornavel::UI::Window
