#pragma once
// The deterministic font metric of the engine: every character advances half its font size and
// a line is as tall as its largest character's font size times the line spacing. Real fonts
// differ, but layout, auto-sizing and tests need one rule that gives the same numbers on every
// machine; a desktop renderer may draw with a real font inside the rectangles this rule made.
// Stateless; any phase.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/text/TextMarkup.h"

namespace Engine {

struct TextLine {
    // The line's text in pieces of one run each, in order, so a renderer can style each.
    struct Piece {
        std::size_t run = 0;
        std::string text;
    };
    std::string text;
    std::vector<Piece> pieces;
    float width = 0.0f;
    float height = 0.0f;
};

class TextMetrics {
public:
    static constexpr float kAdvancePerFontSize = 0.5f;

    // Lines of the runs at `fontSize` (for runs without a size of their own), broken at line
    // feeds and, with a wrap width, greedily at spaces (a word longer than the width breaks
    // between characters). Empty text gives no lines.
    static std::vector<TextLine> Layout(const std::vector<TextRun>& runs, float fontSize, float lineSpacing,
                                        std::optional<float> wrapWidth);
    // The widest line and the sum of the line heights.
    static Vector2 Measure(const std::vector<TextRun>& runs, float fontSize, float lineSpacing,
                           std::optional<float> wrapWidth);
};

}  // namespace Engine
