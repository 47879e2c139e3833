/*
 * Converts current, maximum and upgraded values into texts and bar lengths. `ShipStatView`
 * computes a text and a ratio and passes both to `ShowStat`, which hands the ratio to
 * `ProgressFillView` for clamping and sizing. `ShipChangeStatView` reuses that path and adds or
 * hides a change label and a second bar.
 */
#include "ui/views/ShipStatView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"

namespace Ornavel::UI {

void ProgressFillView::SetParts(Engine::RectTransform* containerRT, Engine::RectTransform* fillRT, bool isVertical) {
    containerRT_ = containerRT;
    fillRT_ = fillRT;
    isVertical_ = isVertical;
}

void ProgressFillView::Set(float value) {
    // NaN is caught first because `std::clamp` would let it through: its comparisons are all
    // false. The value is stored even if a rectangle is missing.
    value_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    Engine::RectTransform* container = containerRT_.Get();
    Engine::RectTransform* fill = fillRT_.Get();
    if (container == nullptr || fill == nullptr) {
        return;
    }
    // Read at each call, so a container resized later affects the fill only at the next `Set`. A
    // 200 by 20 container at 0.25 gives 50 by 20, or 200 by 5 when vertical.
    Engine::Vector2 size = container->Size();
    if (isVertical_) {
        size.y *= value_;
    } else {
        size.x *= value_;
    }
    fill->SetSizeDelta(size);
}

void ShipStatView::SetParts(Engine::Text* statText, ProgressFillView* progressFillView) {
    statText_ = statText;
    progressFillView_ = progressFillView;
}

// The result is not limited to 0..1: 150 of 100 gives 1.5, which the bar clamps.
float ShipStatView::Ratio(float current, float max) {
    if (max == 0.0f || !std::isfinite(max) || !std::isfinite(current)) {
        return 0.0f;
    }
    return current / max;
}

std::string ShipStatView::MultiplierText(float value) {
    return Base::Format("+{0:F1}%", (value - 1.0f) * 100.0f);
}

// Text and bar are separate arguments because a change view may show a number that differs from
// its bar.
void ShipStatView::ShowStat(const std::string& text, float bar) {
    if (Engine::Text* label = statText_.Get()) {
        label->SetText(text);
    }
    if (ProgressFillView* fill = progressFillView_.Get()) {
        fill->Set(bar);
    }
}

void ShipStatView::Set(int current, int max) {
    // Both are converted before dividing; integer division would turn 30 of 40 into 0 instead of
    // 0.75.
    ShowStat(std::to_string(current), Ratio(static_cast<float>(current), static_cast<float>(max)));
}

// With 1.25 of 1.5 the text is "+25.0%" and the bar 0.5, which is 0.25 / 0.5.
void ShipStatView::Set(float current, float max) {
    ShowStat(MultiplierText(current), MultiplierRatio(current, max));
}

void ShipChangeStatView::SetChangeParts(Engine::Text* addText, ProgressFillView* afterProgressFillView) {
    addText_ = addText;
    afterProgressFillView_ = afterProgressFillView;
}

void ShipChangeStatView::HideChange() {
    if (Engine::Text* add = addText_.Get()) {
        add->GetGameObject()->SetActive(false);
    }
    if (ProgressFillView* after = afterProgressFillView_.Get()) {
        after->GetGameObject()->SetActive(false);
    }
}

// Reactivates what `HideChange` switched off. A null `afterBar` means no second bar; the pointer
// is read only during the call, so callers may pass a local's address.
void ShipChangeStatView::ShowChange(const std::string& text, Engine::Color color, const float* afterBar) {
    if (Engine::Text* add = addText_.Get()) {
        add->GetGameObject()->SetActive(true);
        add->SetText(text);
        add->SetColor(color);
    }
    if (ProgressFillView* after = afterProgressFillView_.Get()) {
        after->GetGameObject()->SetActive(afterBar != nullptr);
        if (afterBar != nullptr) {
            after->Set(*afterBar);
        }
    }
}

// The plain form also hides the change parts, which may still be showing from an earlier call with
// a new value.
void ShipChangeStatView::Set(int current, int max) {
    ShipStatView::Set(current, max);
    HideChange();
}

void ShipChangeStatView::Set(float current, float max) {
    ShipStatView::Set(current, max);
    HideChange();
}

// `newValueApplied` selects only the printed number; bars and difference ignore it. From 50 to 60
// of 100, the text is "50" or "60", the bars stand at 0.5 and 0.6, and the label reads "+10".
void ShipChangeStatView::Set(int current, int max, int newValue, bool newValueApplied) {
    const int diff = newValue - current;
    if (diff == 0) {
        Set(current, max);
        return;
    }
    const std::string shown = std::to_string(newValueApplied ? newValue : current);
    const float fmax = static_cast<float>(max);
    if (diff > 0) {
        ShowStat(shown, Ratio(static_cast<float>(current), fmax));
        const float after = Ratio(static_cast<float>(newValue), fmax);
        ShowChange(Base::Format("+{0}", diff), positiveAddTextColor_, &after);
    } else {
        ShowStat(shown, Ratio(static_cast<float>(newValue), fmax));
        // The negative number brings its own minus sign, so no prefix is added: 60 to 50 gives
        // "-10".
        ShowChange(std::to_string(diff), negativeAddTextColor_, nullptr);
    }
}

// The difference is shown in percentage points, not relative to the current value: 1.2 to 1.3 of
// 1.5 reads "+10.0%", with bars at 0.4 and 0.6.
void ShipChangeStatView::Set(float current, float max, float newValue, bool newValueApplied) {
    const float diff = newValue - current;
    if (diff == 0.0f) {
        Set(current, max);
        return;
    }
    const std::string shown = MultiplierText(newValueApplied ? newValue : current);
    if (diff > 0.0f) {
        ShowStat(shown, MultiplierRatio(current, max));
        const float after = MultiplierRatio(newValue, max);
        ShowChange(Base::Format("+{0:F1}%", diff * 100.0f), positiveAddTextColor_, &after);
    } else {
        ShowStat(shown, MultiplierRatio(newValue, max));
        ShowChange(Base::Format("{0:F1}%", diff * 100.0f), negativeAddTextColor_, nullptr);
    }
}

}  // namespace Ornavel::UI
