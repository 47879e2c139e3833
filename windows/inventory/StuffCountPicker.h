#pragma once
// The shared body of the stuff buy and sell windows: the owned amount before and after, a count
// field between minus and plus, the price text and the action button, and the rules both
// pickers step and parse their count by. A plain value held by its window; the widgets belong to
// the window's template.
#include <string>
#include <string_view>

#include "data/stuff/E_StuffTypeId.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class InputField;
class Text;
}  // namespace Engine

namespace Ornavel::UI::Window {

class DefaultAnimationWindow;

struct StuffCountPicker {
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Image> currentStuffIcon;
    Engine::Ref<Engine::Text> currentStuffValue;
    Engine::Ref<Engine::Image> afterStuffIcon;
    Engine::Ref<Engine::Text> afterStuffValue;
    Engine::Ref<Engine::InputField> inputField;
    Engine::Ref<Engine::Button> removeButton;
    Engine::Ref<Engine::Button> addButton;
    Engine::Ref<Engine::Text> priceGoldText;
    Engine::Ref<Engine::Button> actionButton;

    // The dimmed dialog with every part, its action button labelled with `actionKey` and a close
    // button in the corner.
    static StuffCountPicker Create(DefaultAnimationWindow* window, std::string actionKey);

    // The previous multiple of the step below the count (15 -> 10, 20 -> 10 with step 10).
    static int PreviousStep(int count, int step);
    // The next multiple of the step above the count (15 -> 20, 20 -> 30 with step 10).
    static int NextStep(int count, int step);
    // A typed count: a decimal integer, 0 for anything else. Digits past the 32-bit range
    // saturate, so a very large amount still reads as more than any limit.
    static int ParseCount(std::string_view text);

    // Writes the count into the field without raising its change event.
    void ShowCount(int count) const;
    static void SetShown(const Engine::Ref<Engine::Button>& button, bool shown);
    // Both amount icons show the stuff kind's icon at its own size.
    void SetIcons(E_StuffTypeId stuffTypeId) const;
};

}  // namespace Ornavel::UI::Window
