#pragma once
// Shortcuts that build the usual UI objects in code, the way templates and tests need them: a
// canvas that scales the 1080 by 1920 design to the screen and takes taps, an event system, and
// panels, labels, buttons, input fields and scroll views with sensible defaults. Every call
// creates ordinary objects and components, which the caller may adjust afterwards; the objects
// belong to their parent (or to the scene taking new objects). Any phase.
#include <string>

#include "engine/math/Vector2.h"
#include "engine/ui/canvas/Color.h"

namespace Engine {

class Button;
class Canvas;
class EventSystem;
class GameObject;
class Image;
class InputField;
class RectTransform;
class ScrollRect;
class Text;
class Component;

class UiBuilder {
public:
    // A root canvas with a scaler (design 1080 by 1920, fitting the width) and a raycaster.
    static Canvas* CreateCanvas(std::string name = "Canvas", int sortingOrder = 0);
    static EventSystem* CreateEventSystem(std::string name = "EventSystem");

    // A rectangle of that size, centred on its parent's centre plus `position`.
    static RectTransform* CreateRect(GameObject* parent, std::string name, Vector2 size,
                                     Vector2 position = {});
    // A rectangle that fills its parent.
    static RectTransform* CreateStretched(GameObject* parent, std::string name);
    static Image* CreatePanel(GameObject* parent, std::string name, Vector2 size,
                              Color color = Color::White(), Vector2 position = {});
    static Text* CreateText(GameObject* parent, std::string name, std::string text, Vector2 size = {300, 60},
                            int fontSize = 30);
    // An image that is the button's target graphic, with a stretched label child named "Text".
    static Button* CreateButton(GameObject* parent, std::string name, std::string label,
                                Vector2 size = {300, 100}, Vector2 position = {});
    // A field with a label child "Text" and a placeholder child "Placeholder".
    static InputField* CreateInputField(GameObject* parent, std::string name, Vector2 size = {600, 100},
                                        std::string placeholder = "");
    // An elastic scroll view along one axis: a masked viewport "Viewport" filling it
    // and a "Content" child that a layout group and a size fitter grow with its children.
    static ScrollRect* CreateScrollView(GameObject* parent, std::string name, Vector2 size,
                                        bool vertical = true);

    // The screen point at the centre of a component's rectangle: where a test taps it.
    static Vector2 ScreenPointOf(const Component* component);
};

}  // namespace Engine
