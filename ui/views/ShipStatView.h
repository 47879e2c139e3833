#pragma once
// A ship characteristic as a number with a bar, and the same with the change an upgrade would
// bring. Integer characteristics show the number; multipliers around 1 show "+25.0%" for 1.25
// and fill the bar from 1. A maximum that leaves no range (0 for numbers, 1 for multipliers)
// shows an empty bar rather than a division by zero.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/canvas/Color.h"

namespace Engine {
class RectTransform;
class Text;
}  // namespace Engine

namespace Ornavel::UI {

// A bar: the fill rectangle takes the container's size with its length along the bar scaled by
// the value, clamped to 0..1.
class ProgressFillView : public Engine::Behaviour {
public:
    void Set(float value);

    float Value() const { return value_; }
    void SetParts(Engine::RectTransform* containerRT, Engine::RectTransform* fillRT, bool isVertical);

private:
    Engine::Ref<Engine::RectTransform> containerRT_;
    Engine::Ref<Engine::RectTransform> fillRT_;
    bool isVertical_ = false;
    float value_ = 0.0f;
};

class ShipStatView : public Engine::Behaviour {
public:
    virtual void Set(int current, int max);
    virtual void Set(float current, float max);

    Engine::Text* StatText() const { return statText_.Get(); }
    ProgressFillView* GetProgressFillView() const { return progressFillView_.Get(); }
    void SetParts(Engine::Text* statText, ProgressFillView* progressFillView);

    // current / max, 0 when max is 0.
    static float Ratio(float current, float max);
    // The share of a multiplier above 1: (current − 1) / (max − 1), 0 when max is 1.
    static float MultiplierRatio(float current, float max) { return Ratio(current - 1.0f, max - 1.0f); }
    // "+{0:F1}%" of (value − 1) × 100.
    static std::string MultiplierText(float value);

protected:
    void ShowStat(const std::string& text, float bar);

private:
    Engine::Ref<Engine::Text> statText_;
    Engine::Ref<ProgressFillView> progressFillView_;
};

// Rising: the bar at the current value, "+gain" in the positive colour and a second bar at the
// new value. Falling: the bar at the new value and the signed change in the negative colour.
// No change: the plain stat.
class ShipChangeStatView : public ShipStatView {
public:
    void Set(int current, int max) override;
    void Set(float current, float max) override;
    void Set(int current, int max, int newValue, bool newValueApplied);
    void Set(float current, float max, float newValue, bool newValueApplied);

    Engine::Text* AddText() const { return addText_.Get(); }
    ProgressFillView* AfterProgressFillView() const { return afterProgressFillView_.Get(); }
    void SetChangeParts(Engine::Text* addText, ProgressFillView* afterProgressFillView);
    void SetPositiveAddTextColor(Engine::Color color) { positiveAddTextColor_ = color; }
    void SetNegativeAddTextColor(Engine::Color color) { negativeAddTextColor_ = color; }

private:
    void HideChange();
    void ShowChange(const std::string& text, Engine::Color color, const float* afterBar);

    Engine::Ref<Engine::Text> addText_;
    Engine::Ref<ProgressFillView> afterProgressFillView_;
    Engine::Color positiveAddTextColor_ = Engine::Color::FromBytes(0, 255, 0, 255);
    Engine::Color negativeAddTextColor_ = Engine::Color::FromBytes(255, 85, 84, 255);
};

}  // namespace Ornavel::UI
