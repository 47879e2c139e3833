#pragma once
// A button that recolours its image per interaction state from a colour table of its own,
// at once (no fade, no multiplier), instead of the engine's tint. It does nothing while its
// object is inactive in the hierarchy. When enabled without a target graphic it takes the image
// on its own object.
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ColorBlock.h"

namespace Ornavel::UI {

class ColorButton : public Engine::Button {
public:
    // Normal, highlighted and selected 43/130/224, pressed 34/101/174, disabled 109/109/109, all
    // opaque; multiplier and fade 0.
    static Engine::ColorBlock DefaultImageColorBlock();

    const Engine::ColorBlock& ImageColorBlock() const { return imageColorBlock_; }
    // The next state change uses the new table.
    void SetImageColorBlock(const Engine::ColorBlock& block) { imageColorBlock_ = block; }

protected:
    void OnEnable() override;
    void DoStateTransition(SelectionState state, bool instant) override;

    // The table's colour of a state; normal for any state without its own entry.
    static Engine::Color ColorOf(const Engine::ColorBlock& block, SelectionState state);

private:
    Engine::ColorBlock imageColorBlock_ = DefaultImageColorBlock();
};

}  // namespace Ornavel::UI
