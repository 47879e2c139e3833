#pragma once
// A drop shadow for the label on the same object: the label draws a copy of itself first, moved
// by `effectDistance` screen pixels and in `effectColor` (times the label's own alpha when
// `useGraphicAlpha`). A behaviour owned by its object; only read while the label draws.
#include "engine/scene/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/canvas/Color.h"

namespace Engine {

class Shadow : public Behaviour {
public:
    Color EffectColor() const { return effectColor_; }
    void SetEffectColor(Color color) { effectColor_ = color; }
    Vector2 EffectDistance() const { return effectDistance_; }
    void SetEffectDistance(Vector2 distance) { effectDistance_ = distance; }
    bool UseGraphicAlpha() const { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool value) { useGraphicAlpha_ = value; }

private:
    Color effectColor_{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 effectDistance_{1.0f, -1.0f};
    bool useGraphicAlpha_ = true;
};

}  // namespace Engine
