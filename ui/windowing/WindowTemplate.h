#pragma once
// The common parts of the window templates, built in code by each window class: a full-screen
// root with a canvas group (the animator's alpha target), the animator with the windows'
// controller, a full-screen background that catches every tap below the window, and a panel.
// Called only from template factories; the objects belong to the root being built.
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/ui/canvas/Color.h"

namespace Engine {
class Animator;
class Button;
class InputField;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Ornavel::UI::Window {

class DefaultAnimationWindow;

class WindowTemplate {
public:
    // The controllers of resources/Animators/Windows: "ShowAnimation" and "HideAnimation" with
    // their end events. Dialog scales the panel in and fades; Fade only fades; Opaque fades a
    // full-screen window in more slowly.
    static constexpr std::string_view kDialogController = "Animators/Windows/Dialog";
    static constexpr std::string_view kFadeController = "Animators/Windows/Fade";
    static constexpr std::string_view kOpaqueController = "Animators/Windows/Opaque";

    // A root that fills its parent (the window canvas), with a canvas group.
    static Engine::GameObject* CreateRoot(std::string name);
    // A disabled animator on unscaled time, so windows animate while the game is paused; null
    // (with the controller's own warning) when the controller does not load, and the window then
    // shows and hides at once instead of waiting for events that never come.
    static Engine::Animator* AddAnimator(Engine::GameObject* root, std::string_view controllerPath);
    // "Background": fills the root and takes taps, so nothing below the window reacts.
    static Engine::Image* CreateBackground(Engine::GameObject* root, Engine::Color color);
    // "Panel", centred.
    static Engine::RectTransform* CreatePanel(Engine::GameObject* root, Engine::Vector2 size);
    // The dimmed dialog around `window` (on its root): the dialog animator, the background in
    // the window's colour and a centred panel of `panelSize`, wired into the window's look.
    // Returns the panel, where the window's content goes.
    static Engine::GameObject* DressDialog(DefaultAnimationWindow* window, Engine::Vector2 panelSize);
    // A centred label at `position` within the panel.
    static Engine::Text* CreateLabel(Engine::GameObject* parent, std::string name, Engine::Vector2 size,
                                     Engine::Vector2 position, int fontSize);
    // A button whose label shows the current language's text of `localizedKey`; an empty key
    // leaves the label to the window's code.
    static Engine::Button* CreateButton(Engine::GameObject* parent, std::string name,
                                        std::string localizedKey, Engine::Vector2 size,
                                        Engine::Vector2 position);
    // The label child "Text" of a button made here.
    static Engine::Text* LabelOf(const Engine::Button* button);

    // The body of a text-entry dialog on `panel` (made by DressDialog with 900 by 560): a
    // single-line field, an OK button, and a Cancel button added as the window's close button.
    struct InputDialogParts {
        Engine::InputField* inputField = nullptr;
        Engine::Button* okButton = nullptr;
    };
    static InputDialogParts CreateInputDialogBody(DefaultAnimationWindow* window, Engine::GameObject* panel);
};

}  // namespace Ornavel::UI::Window
