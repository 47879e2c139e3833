/*
 * Builds the widgets shared by the two count windows and holds the arithmetic for their counts.
 * Create returns the refs by value for the window to keep; the other helpers act on those refs or
 * are pure functions. The step and parse functions know no limits, so their results can lie
 * outside a window's range, and the caller must clamp them before use.
 */
#include "windows/inventory/StuffCountPicker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "data/stuff/StuffTypeResources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "ui/windowing/DefaultAnimationWindow.h"
#include "ui/windowing/WindowTemplate.h"

namespace Ornavel::UI::Window {

namespace {

Engine::Image* CreateIcon(Engine::GameObject* parent, std::string name, Engine::Vector2 position) {
    Engine::Image* icon = Engine::UiBuilder::CreatePanel(parent, std::move(name), {120.0f, 120.0f},
                                                         Engine::Color::White(), position);
    // Keeps the icon from catching taps.
    icon->SetRaycastTarget(false);
    return icon;
}

}  // namespace

StuffCountPicker StuffCountPicker::Create(DefaultAnimationWindow* window, std::string actionKey) {
    StuffCountPicker parts;
    Engine::GameObject* panel = WindowTemplate::DressDialog(window, {900.0f, 900.0f});
    parts.titleText = WindowTemplate::CreateLabel(panel, "TitleText", {820.0f, 90.0f}, {0.0f, 380.0f}, 48);
    parts.currentStuffIcon = CreateIcon(panel, "CurrentStuffIcon", {-250.0f, 220.0f});
    parts.currentStuffValue =
        WindowTemplate::CreateLabel(panel, "CurrentStuffValue", {240.0f, 60.0f}, {-250.0f, 130.0f}, 40);
    parts.afterStuffIcon = CreateIcon(panel, "AfterStuffIcon", {250.0f, 220.0f});
    parts.afterStuffValue =
        WindowTemplate::CreateLabel(panel, "AfterStuffValue", {240.0f, 60.0f}, {250.0f, 130.0f}, 40);
    Engine::InputField* field = Engine::UiBuilder::CreateInputField(panel, "InputField", {360.0f, 110.0f});
    // Minus and plus are placed at the same y of -20, so moving this row means changing all three
    // positions.
    field->GetGameObject()->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0.0f, -20.0f});
    field->SetLineType(Engine::InputField::LineType::SingleLine);
    field->SetContentType(Engine::InputField::ContentType::IntegerNumber);
    parts.inputField = field;
    parts.removeButton =
        WindowTemplate::CreateButton(panel, "RemoveButton", "", {110.0f, 110.0f}, {-270.0f, -20.0f});
    WindowTemplate::LabelOf(parts.removeButton.Get())->SetText("-");
    parts.addButton =
        WindowTemplate::CreateButton(panel, "AddButton", "", {110.0f, 110.0f}, {270.0f, -20.0f});
    WindowTemplate::LabelOf(parts.addButton.Get())->SetText("+");
    parts.priceGoldText =
        WindowTemplate::CreateLabel(panel, "PriceGoldText", {600.0f, 70.0f}, {0.0f, -170.0f}, 44);
    // The buy window recolours this text on each count change; the sell window leaves it white.
    parts.priceGoldText->SetColor(Engine::Color::White());
    parts.actionButton = WindowTemplate::CreateButton(panel, "ActionButton", std::move(actionKey),
                                                      {420.0f, 130.0f}, {0.0f, -330.0f});
    // Goes straight to the window; the returned parts keep no ref to it.
    window->AddCloseButton(
        WindowTemplate::CreateButton(panel, "CloseButton", "", {100.0f, 100.0f}, {390.0f, 390.0f}));
    return parts;
}

// Rounding up makes an uneven count fall to the multiple just below: 25 with step 10 gives
// ceil(1.5) = 2, so 20. The division is done in double because integer division would drop the
// fraction. A count of 5 gives 0, left to the caller's clamp. The step must be positive.
int StuffCountPicker::PreviousStep(int count, int step) {
    const double steps = std::ceil((static_cast<double>(count) - step) / step);
    return static_cast<int>(steps * step);
}

// Rounding down after adding a step stops at the next multiple: 25 with step 10 gives floor(3.5) =
// 3, so 30, and 1 gives 10.
int StuffCountPicker::NextStep(int count, int step) {
    const double steps = std::floor((static_cast<double>(count) + step) / step);
    return static_cast<int>(steps * step);
}

int StuffCountPicker::ParseCount(std::string_view text) {
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        text.remove_prefix(1);
    }
    // Catches both an empty field and a lone sign.
    if (text.empty()) {
        return 0;
    }
    // One above the largest int, which is the magnitude of the smallest int, so a saturated
    // negative still fits after the sign is applied.
    constexpr std::int64_t kLimit = static_cast<std::int64_t>(std::numeric_limits<int>::max()) + 1;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return 0;
        }
        // Capping at each digit keeps the 64-bit value from overflowing however long the text is.
        // The loop still runs to the end, so a stray character after many digits gives 0.
        value = std::min<std::int64_t>(value * 10 + (c - '0'), kLimit);
    }
    return static_cast<int>(negative ? -value
                                     : std::min<std::int64_t>(value, std::numeric_limits<int>::max()));
}

void StuffCountPicker::ShowCount(int count) const {
    if (Engine::InputField* field = inputField.Get()) {
        field->SetTextWithoutNotify(std::to_string(count));
    }
}

void StuffCountPicker::SetShown(const Engine::Ref<Engine::Button>& button, bool shown) {
    if (Engine::Button* b = button.Get()) {
        b->GetGameObject()->SetActive(shown);
    }
}

void StuffCountPicker::SetIcons(E_StuffTypeId stuffTypeId) const {
    for (const Engine::Ref<Engine::Image>& icon : {currentStuffIcon, afterStuffIcon}) {
        if (Engine::Image* image = icon.Get()) {
            image->SetSprite(StuffTypeResources::GetIconSprite(stuffTypeId));
            // Must follow SetSprite, since the size is taken from the sprite; it replaces the 120
            // by 120 of the template.
            image->SetNativeSize();
        }
    }
}

}  // namespace Ornavel::UI::Window
