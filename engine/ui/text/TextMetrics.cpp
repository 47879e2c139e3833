/*
 * Measures text by breaking it into lines with a fixed advance per character. Layout turns the
 * runs into glyphs, collects them up to a line feed and hands each paragraph to BreakParagraph,
 * which chooses the breaks and builds lines through MakeLine. Measure reduces those lines to a
 * width and a height, so a measured size follows the same breaks as the laid-out lines.
 */
#include "engine/ui/text/TextMetrics.h"

#include <algorithm>

#include "engine/ui/text/Utf8.h"

namespace Engine {

namespace {

// One code point with its resolved font size and the index of its run. The text is a view into the
// run's string, so the runs must outlive the glyphs.
struct Glyph {
    std::string_view text;
    float size = 0.0f;
    bool space = false;
    std::size_t run = 0;
};

float Width(const std::vector<Glyph>& glyphs, std::size_t from, std::size_t to) {
    float width = 0.0f;
    for (std::size_t i = from; i < to; ++i) {
        width += glyphs[i].size * TextMetrics::kAdvancePerFontSize;
    }
    return width;
}

TextLine MakeLine(const std::vector<Glyph>& glyphs, std::size_t from, std::size_t to, float fontSize,
                  float lineSpacing) {
    TextLine line;
    float tallest = 0.0f;
    for (std::size_t i = from; i < to; ++i) {
        line.text += glyphs[i].text;
        // A new piece starts when the run changes, so one line can mix styles.
        if (line.pieces.empty() || line.pieces.back().run != glyphs[i].run) {
            line.pieces.push_back({glyphs[i].run, {}});
        }
        line.pieces.back().text += glyphs[i].text;
        tallest = std::max(tallest, glyphs[i].size);
    }
    line.width = Width(glyphs, from, to);
    // A line without characters has no tallest glyph and takes the base font size for its height.
    line.height = (tallest > 0.0f ? tallest : fontSize) * lineSpacing;
    return line;
}

void BreakParagraph(const std::vector<Glyph>& glyphs, float fontSize, float lineSpacing,
                    std::optional<float> wrapWidth, std::vector<TextLine>& lines) {
    std::size_t start = 0;
    const std::size_t count = glyphs.size();
    if (!wrapWidth) {
        lines.push_back(MakeLine(glyphs, 0, count, fontSize, lineSpacing));
        return;
    }
    // A little slack so a text measured to exactly the width does not wrap by rounding.
    const float limit = *wrapWidth + 0.001f;
    while (start < count) {
        float width = 0.0f;
        std::size_t end = start;
        // The paragraph's length stands for "no space seen on this line yet".
        std::size_t lastSpace = count;
        while (end < count) {
            const float advance = glyphs[end].size * TextMetrics::kAdvancePerFontSize;
            // Spaces may pass the limit, since they are dropped at a break. Requiring end > start
            // puts at least one glyph on a line, so a width smaller than one character cannot
            // stall the loop.
            if (width + advance > limit && !glyphs[end].space && end > start) {
                break;
            }
            if (glyphs[end].space) {
                lastSpace = end;
            }
            width += advance;
            ++end;
        }
        if (end >= count) {
            lines.push_back(MakeLine(glyphs, start, count, fontSize, lineSpacing));
            return;
        }
        std::size_t lineEnd = end;
        std::size_t next = end;
        // At size 10 a glyph advances 5, so "ab cd ef" in width 25 fits "ab cd", lets the next
        // space overrun and stops at 'e'; the line ends at that space and the next starts at 'e'.
        // "abcdef" has no space and is cut before 'f'.
        if (lastSpace != count && lastSpace >= start) {
            lineEnd = lastSpace;
            next = lastSpace + 1;
        }
        // Spaces at the break belong to neither line.
        while (lineEnd > start && glyphs[lineEnd - 1].space) {
            --lineEnd;
        }
        lines.push_back(MakeLine(glyphs, start, lineEnd, fontSize, lineSpacing));
        while (next < count && glyphs[next].space) {
            ++next;
        }
        start = next;
    }
}

}  // namespace

std::vector<TextLine> TextMetrics::Layout(const std::vector<TextRun>& runs, float fontSize, float lineSpacing,
                                          std::optional<float> wrapWidth) {
    std::vector<TextLine> lines;
    std::vector<Glyph> paragraph;
    bool any = false;
    for (std::size_t index = 0; index < runs.size(); ++index) {
        const TextRun& run = runs[index];
        const float size = run.size.value_or(fontSize);
        for (const std::string_view point : Utf8::CodePoints(run.text)) {
            any = true;
            if (point == "\n") {
                BreakParagraph(paragraph, fontSize, lineSpacing, wrapWidth, lines);
                paragraph.clear();
                continue;
            }
            paragraph.push_back(Glyph{point, size, point == " ", index});
        }
    }
    // The last paragraph has no line feed to trigger its breaking, so it is handled here, unless
    // the runs held no characters.
    if (any) {
        BreakParagraph(paragraph, fontSize, lineSpacing, wrapWidth, lines);
    }
    return lines;
}

Vector2 TextMetrics::Measure(const std::vector<TextRun>& runs, float fontSize, float lineSpacing,
                             std::optional<float> wrapWidth) {
    Vector2 size;
    for (const TextLine& line : Layout(runs, fontSize, lineSpacing, wrapWidth)) {
        size.x = std::max(size.x, line.width);
        size.y += line.height;
    }
    return size;
}

}  // namespace Engine
