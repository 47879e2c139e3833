#pragma once
// A colour button whose label follows a second colour table. When enabled without a label it
// takes the first label among its children (active ones, depth first).
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/ColorBlock.h"
#include "engine/ui/text/Text.h"
#include "ui/widgets/ColorButton.h"

namespace Ornavel::UI {

class TextButton : public ColorButton {
public:
    // Normal, highlighted, pressed and selected opaque white, disabled 53/53/53; multiplier and
    // fade 0.
    static Engine::ColorBlock DefaultTextColorBlock();

    Engine::Text* GetText() const { return text_.Get(); }
    void SetText(Engine::Text* text) { text_ = text; }
    const Engine::ColorBlock& TextColorBlock() const { return textColorBlock_; }
    // The next state change uses the new table.
    void SetTextColorBlock(const Engine::ColorBlock& block) { textColorBlock_ = block; }

protected:
    void OnEnable() override;
    void DoStateTransition(SelectionState state, bool instant) override;

private:
    Engine::Ref<Engine::Text> text_;
    Engine::ColorBlock textColorBlock_ = DefaultTextColorBlock();
};

}  // namespace Ornavel::UI
