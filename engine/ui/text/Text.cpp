/*
 * Holds a label's settings and derives from them the styled runs to show, the size the text asks
 * of a layout and the size it is drawn at. Measuring and drawing both start from Runs, so
 * recognised markup takes no room. Preferred sizes use the set font size, while Draw uses the
 * best-fit size, which depends on the rectangle's current size.
 */
#include "engine/ui/text/Text.h"

#include <optional>

#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/Shadow.h"
#include "engine/ui/text/TextMetrics.h"

namespace Engine {

void Text::SetText(std::string text) {
    SetLayoutProperty(text_, std::move(text));
}

std::vector<TextRun> Text::Runs() const {
    if (richText_) {
        return TextMarkup::Parse(text_);
    }
    if (text_.empty()) {
        return {};
    }
    TextRun run;
    run.text = text_;
    return {run};
}

std::string Text::PlainText() const {
    return richText_ ? TextMarkup::Strip(text_) : text_;
}

bool Text::Fits(int size, float width, float height) const {
    // Wrapped text is broken to the width, so its width counts as fitting, and vertical Overflow
    // lifts the height test; with both set, the first candidate size is accepted.
    const bool wrap = horizontalOverflow_ == HorizontalWrap::Wrap;
    const Vector2 measured = TextMetrics::Measure(Runs(), static_cast<float>(size), lineSpacing_,
                                                  wrap ? std::optional<float>(width) : std::nullopt);
    const float slack = 0.001f;
    const bool fitsHeight = verticalOverflow_ == VerticalWrap::Overflow || measured.y <= height + slack;
    const bool fitsWidth = wrap || measured.x <= width + slack;
    return fitsHeight && fitsWidth;
}

int Text::DrawnFontSize() const {
    const RectTransform* rect = GetRectTransform();
    if (!bestFit_ || rect == nullptr) {
        return fontSize_;
    }
    const Vector2 size = rect->Size();
    // The smaller bound wins if the two are set the wrong way round, so the loop below cannot run
    // past it.
    const int low = bestFitMin_ < bestFitMax_ ? bestFitMin_ : bestFitMax_;
    // With bounds 10 and 40 this tries 40 down to 11; 10 is returned unmeasured as the fallback.
    // Runs with a size of their own keep it at each candidate.
    for (int candidate = bestFitMax_; candidate > low; --candidate) {
        if (Fits(candidate, size.x, size.y)) {
            return candidate;
        }
    }
    return low;
}

float Text::PreferredWidth() const {
    return TextMetrics::Measure(Runs(), static_cast<float>(fontSize_), lineSpacing_, std::nullopt).x;
}

float Text::PreferredHeight() const {
    const RectTransform* rect = GetRectTransform();
    std::optional<float> wrap;
    if (horizontalOverflow_ == HorizontalWrap::Wrap && rect != nullptr) {
        wrap = rect->Size().x;
    }
    return TextMetrics::Measure(Runs(), static_cast<float>(fontSize_), lineSpacing_, wrap).y;
}

void Text::Draw(ICanvasRenderer& renderer, float alpha) const {
    DrawPrimitive primitive = MakePrimitive(DrawKind::Text, alpha);
    primitive.runs = Runs();
    primitive.fontSize = static_cast<float>(DrawnFontSize());
    primitive.lineSpacing = lineSpacing_;
    primitive.alignment = alignment_;
    primitive.wrap = horizontalOverflow_ == HorizontalWrap::Wrap;
    primitive.overflowVertically = verticalOverflow_ == VerticalWrap::Overflow;
    if (const Shadow* shadow = GetGameObject()->GetComponent<Shadow>();
        shadow != nullptr && shadow->IsActiveAndEnabled()) {
        // The shifted copy is drawn first so that the text itself lies on top of its shadow.
        DrawPrimitive copy = primitive;
        for (Vector2& corner : copy.quad) {
            corner = corner + shadow->EffectDistance();
        }
        const Color effect = shadow->EffectColor();
        copy.color = effect.WithAlpha(effect.a * (shadow->UseGraphicAlpha() ? primitive.color.a : alpha));
        renderer.Draw(copy);
    }
    renderer.Draw(primitive);
}

}  // namespace Engine
