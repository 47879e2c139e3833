#pragma once
// The rich-text markup of labels: `<color=#rrggbb>` (or #rrggbbaa), `<size=N>`, `<b>` and `<i>`,
// each closed by its `</...>` tag. A label keeps its text as written; `Parse` turns it into runs
// of plain text with their style for a renderer and for measuring. A tag that is malformed,
// unknown, unclosed or closed out of order is not markup and stays in the text as written, which
// is what a player would see on the device too. Stateless; any phase.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/canvas/Color.h"

namespace Engine {

struct TextRun {
    std::string text;
    // Unset: the label's own colour and font size.
    std::optional<Color> color;
    std::optional<float> size;
    bool bold = false;
    bool italic = false;

    bool operator==(const TextRun&) const = default;
};

class TextMarkup {
public:
    static std::vector<TextRun> Parse(std::string_view text);
    // The text without its markup: what the player reads.
    static std::string Strip(std::string_view text);
    // "#rrggbb" or "#rrggbbaa"; nothing for anything else.
    static std::optional<Color> ParseHexColor(std::string_view text);
};

}  // namespace Engine
