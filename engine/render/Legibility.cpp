/*
 * Examines one frame's draw list for display faults: faint, overflowing or overlapping texts,
 * white boxes without a sprite, and buttons that show nothing; separate functions compare the mean
 * colours of kinds. The frame checks walk the primitives in draw order, feed each to Clips so
 * masks narrow what counts as visible, and drop what a later graphic hides. Primitives carry only
 * an object name and corners, so scene objects are found again by name and nearest corner. The
 * scene must therefore still be laid out as it was when the frame was drawn.
 */
#include "engine/render/Legibility.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>

#include "engine/scene/GameObject.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/TextAnchor.h"
#include "engine/ui/text/TextMarkup.h"
#include "engine/ui/widgets/Button.h"

namespace Engine {

namespace {

// Points sampled along and across one piece of a line.
constexpr int kMaxSamplesAcross = 48;
constexpr int kMaxSamplesUp = 12;
// The share of a text's points whose ratio the figure is: the tenth lowest in a hundred.
constexpr float kFigurePercentile = 0.1f;
// Texts fainter than this are not read.
constexpr float kVisibleAlpha = 0.05f;
// A later graphic at least this opaque over the whole text hides it.
constexpr float kCoveringAlpha = 0.5f;
// Overflow under half a pixel is rounding.
constexpr float kOverflowSlack = 0.5f;
// Two texts' glyph boxes overlap when they meet over more than this share of a line's height and
// more than this many pixels across.
constexpr float kOverlapSlackShare = 0.25f;
constexpr float kOverlapSlackWidth = 2.0f;

float Linear(float channel) {
    // The clamp keeps the power's base positive and holds channels outside 0..1 to the ends.
    channel = std::clamp(channel, 0.0f, 1.0f);
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

// Rectangles that only touch do not overlap, and out is then left unchanged. The corners are
// computed before out is written, so out may be the same object as a or b, as Clips::Take relies
// on.
bool Overlap(const Rect& a, const Rect& b, Rect& out) {
    const float x0 = std::max(a.XMin(), b.XMin());
    const float y0 = std::max(a.YMin(), b.YMin());
    const float x1 = std::min(a.XMax(), b.XMax());
    const float y1 = std::min(a.YMax(), b.YMax());
    if (x1 <= x0 || y1 <= y0) {
        return false;
    }
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

bool Covers(const Rect& outer, const Rect& inner) {
    // Half a pixel of tolerance on each side, so a panel laid out to the same edges still covers
    // despite rounding.
    return outer.XMin() <= inner.XMin() + 0.5f && outer.YMin() <= inner.YMin() + 0.5f &&
           outer.XMax() >= inner.XMax() - 0.5f && outer.YMax() >= inner.YMax() - 0.5f;
}

// No lines at all also counts as blank. Only space, tab and line-break characters are treated as
// invisible.
bool Blank(const std::vector<TextLine>& lines) {
    for (const TextLine& line : lines) {
        for (const char c : line.text) {
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
                return false;
            }
        }
    }
    return true;
}

// Joins the runs as stored; callers that show or judge the text pass the result through
// TextMarkup::Strip.
std::string PlainText(const DrawPrimitive& primitive) {
    std::string text;
    for (const TextRun& run : primitive.runs) {
        text += run.text;
    }
    return text;
}

// A glyph box of one piece of a line, in the piece's colour.
struct GlyphBox {
    Rect rect;
    Color colour;
};

// The boxes the renderer fills with glyphs, laid out as it lays them: the block placed in the
// rectangle by the alignment, each line narrowed to the rectangle when the font runs wider, the
// pieces of a line side by side in proportion to their widths in the engine's metric.
struct Layout {
    std::vector<GlyphBox> boxes;
    // The smallest rectangle around all the boxes; meaningful only when boxes is not empty.
    Rect glyphs;
    // The largest excess in pixels found in either direction, 0 when everything fits. It is a
    // maximum, not a sum: 3 px too tall and 8 px too wide gives 8.
    float overflow = 0.0f;
};

// Works downwards from the top of the block, line by line, and from left to right within a line.
// Lines that stick out of the bounds still get boxes, so the later passes see them where they
// land.
Layout LayOut(const LegibilityFrame& frame, const DrawPrimitive& primitive, const std::vector<TextLine>& lines) {
    Layout out;
    const Rect bounds = primitive.Bounds();
    float blockHeight = 0.0f;
    for (const TextLine& line : lines) {
        blockHeight += line.height;
    }
    // A text allowed to run past its rectangle vertically is not at fault for its height; its
    // width is still checked.
    if (!primitive.overflowVertically) {
        out.overflow = std::max(out.overflow, blockHeight - bounds.height);
    }
    const float horizontal = HorizontalFraction(primitive.alignment);
    const float vertical = VerticalFractionFromTop(primitive.alignment);
    // Screen y grows upwards, so the block hangs from its top edge. With bounds from 0 to 100, a
    // block 40 high and a fraction of 0.5, the first line starts at 100 - 60 * 0.5 = 70. A block
    // taller than the bounds makes the difference negative and starts above them.
    float lineTop = bounds.YMax() - (bounds.height - blockHeight) * vertical;
    bool first = true;
    for (const TextLine& line : lines) {
        out.overflow = std::max(out.overflow, line.width - bounds.width);
        // The font's own width may differ from the engine's metric; without a lineWidth callback
        // the metric stands in for it.
        const float fontWidth = frame.lineWidth ? frame.lineWidth(primitive, line) : line.width;
        // Narrowing a line to fit is accepted down to the share kMaxNarrowing of its font width.
        // Past that the excess is counted from the full font width, not from the narrowed one.
        if (fontWidth > 0.0f && bounds.width < fontWidth * kMaxNarrowing) {
            out.overflow = std::max(out.overflow, fontWidth - bounds.width);
        }
        const float drawn = std::min(fontWidth, bounds.width);
        float x = bounds.x + (bounds.width - drawn) * horizontal;
        // Converts metric widths to drawn widths so the pieces together fill the drawn line: a
        // metric width of 200 drawn at 150 gives 0.75. A line of zero width gets 0 instead of a
        // division by zero.
        const float scale = line.width > 0.0f ? drawn / line.width : 0.0f;
        for (const TextLine::Piece& piece : line.pieces) {
            const TextRun& run = primitive.runs[piece.run];
            // Measuring uses a copy of the run holding only this piece's text, so the run's other
            // settings apply while the rest of its text, perhaps on another line, does not count.
            TextRun sized = run;
            sized.text = piece.text;
            const float width =
                TextMetrics::Measure({sized}, primitive.fontSize, 1.0f, std::nullopt).x * scale;
            Color colour = run.color.value_or(primitive.color);
            // A run with its own colour still fades with the whole text: a run alpha of 0.5 in a
            // text at 0.5 draws at 0.25.
            if (run.color) {
                colour.a *= primitive.color.a;
            }
            const Rect box{x, lineTop - line.height, width, line.height};
            // Empty pieces get no box, since they hold nothing to sample and would stretch the
            // union.
            if (width > 0.0f && line.height > 0.0f) {
                out.boxes.push_back({box, colour});
                // The union has to start from a real box; starting from the default rectangle
                // would drag it to the screen's origin.
                if (first) {
                    out.glyphs = box;
                    first = false;
                } else {
                    const float x0 = std::min(out.glyphs.XMin(), box.XMin());
                    const float y0 = std::min(out.glyphs.YMin(), box.YMin());
                    const float x1 = std::max(out.glyphs.XMax(), box.XMax());
                    const float y1 = std::max(out.glyphs.YMax(), box.YMax());
                    out.glyphs = {x0, y0, x1 - x0, y1 - y0};
                }
            }
            x += width;
        }
        lineTop -= line.height;
    }
    return out;
}

// Whether a graphic drawn after the text hides it.
bool Hidden(const std::vector<DrawPrimitive>& primitives, std::size_t index, const Rect& glyphs) {
    for (std::size_t i = index + 1; i < primitives.size(); ++i) {
        const DrawPrimitive& later = primitives[i];
        if (later.kind == DrawKind::Text || later.kind == DrawKind::PushMask || later.kind == DrawKind::PopMask) {
            continue;
        }
        if (later.color.a >= kCoveringAlpha && Covers(later.Bounds(), glyphs)) {
            return true;
        }
    }
    return false;
}

// A shadow is the same object's copy of the text drawn just before it.
bool IsShadowCopy(const std::vector<DrawPrimitive>& primitives, std::size_t index) {
    if (index + 1 >= primitives.size()) {
        return false;
    }
    const DrawPrimitive& text = primitives[index];
    const DrawPrimitive& next = primitives[index + 1];
    return next.kind == DrawKind::Text && next.objectName == text.objectName && next.runs == text.runs &&
           next.fontSize == text.fontSize && next.quad != text.quad;
}

// Sorts the caller's list in place and needs at least one ratio, since size() - 1 would wrap on an
// empty list. With 100 ratios the index is floor(0.1 * 99) = 9, the tenth lowest; with 5 it is 0,
// the lowest. Using a low rank rather than the minimum keeps a few stray pixels from deciding the
// result.
float FigureOf(std::vector<float>& ratios) {
    std::sort(ratios.begin(), ratios.end());
    const auto at = static_cast<std::size_t>(std::floor(kFigurePercentile * static_cast<float>(ratios.size() - 1)));
    return ratios[at];
}

// Compares the text colour with the backdrop at a grid of points over each visible glyph box. The
// result is empty when no box is both opaque enough and inside the visible area, which callers
// must tell apart from a low ratio.
std::optional<float> Contrast(const LegibilityFrame& frame, const Layout& layout, const Rect& visible) {
    std::vector<float> ratios;
    for (const GlyphBox& box : layout.boxes) {
        Rect seen;
        if (box.colour.a < kVisibleAlpha || !Overlap(box.rect, visible, seen)) {
            continue;
        }
        // About one sample per 2 pixels across and per 3 pixels up, at least one and at most the
        // cap: a part 30 wide gets 15 columns, one 120 wide gets 48 instead of 60.
        const int across = std::clamp(static_cast<int>(seen.width / 2.0f), 1, kMaxSamplesAcross);
        const int up = std::clamp(static_cast<int>(seen.height / 3.0f), 1, kMaxSamplesUp);
        for (int i = 0; i < across; ++i) {
            for (int j = 0; j < up; ++j) {
                // The half step puts each sample in the middle of its cell, so none falls on the
                // box's edge: 2 columns over 20 pixels sample at 5 and 15.
                const float px = seen.x + (static_cast<float>(i) + 0.5f) * seen.width / static_cast<float>(across);
                const float py = seen.y + (static_cast<float>(j) + 0.5f) * seen.height / static_cast<float>(up);
                const Color behind = frame.backdrop(static_cast<int>(px), static_cast<int>(py)).WithAlpha(1.0f);
                // Translucent text is judged by the colour it ends up with: white at alpha 0.5
                // over black is compared as mid grey, not as white.
                const Color drawn = Color::Lerp(behind, box.colour.WithAlpha(1.0f), std::clamp(box.colour.a, 0.0f, 1.0f));
                ratios.push_back(ContrastRatio(drawn, behind));
            }
        }
    }
    if (ratios.empty()) {
        return std::nullopt;
    }
    return FigureOf(ratios);
}

// The scene's texts by name and lower-left screen corner, for naming each primitive's object.
struct SceneText {
    // The key matched against a primitive's objectName; it need not be unique, which is why the
    // corner is kept too.
    std::string name;
    Vector2 corner;
    std::string path;
    // The root canvas it is drawn on.
    const Canvas* canvas = nullptr;
};

// Builds the path from the object upwards, putting each parent in front, for example
// Menu/Panel/Title. The object must not be null.
std::string PathOf(const GameObject* object) {
    std::string path = object->Name();
    for (const GameObject* parent = object->GetParent(); parent != nullptr; parent = parent->GetParent()) {
        path = parent->Name() + "/" + path;
    }
    return path;
}

// The scene's graphics of one kind (texts, images) by name, lower-left corner and path.
template <typename T>
std::vector<SceneText> SceneGraphics() {
    std::vector<SceneText> graphics;
    GameObject::ForEachObject(
        [&graphics](GameObject* object) {
            const T* graphic = object->GetComponent<T>();
            const auto* rect = dynamic_cast<const RectTransform*>(object->GetTransform());
            const Canvas* canvas = graphic != nullptr ? graphic->GetCanvas() : nullptr;
            // A graphic without a canvas or a RectTransform has no screen corner to match by, so
            // it is left out.
            if (graphic != nullptr && rect != nullptr && canvas != nullptr) {
                graphics.push_back({object->Name(), canvas->WorldToScreen(rect->WorldCorners()[0]), PathOf(object),
                                    canvas->RootCanvas()});
            }
            return true;
        },
        false);
    return graphics;
}

// The clip of each primitive: the screen narrowed by the masks around it.
class Clips {
public:
    // Starts from the whole frame. Primitives must then be passed to Take in draw order and
    // without gaps, or the stack of clips no longer fits the primitive being judged.
    explicit Clips(const LegibilityFrame& frame)
        : screen_{0.0f, 0.0f, static_cast<float>(frame.width), static_cast<float>(frame.height)} {}

    // False for a mask's bracket, which it takes in.
    bool Take(const DrawPrimitive& primitive) {
        if (primitive.kind == DrawKind::PushMask) {
            Rect clip = Current();
            // A mask wholly outside the current clip leaves an empty rectangle, which overlaps
            // nothing, so its contents are skipped. It is still pushed, because the closing
            // bracket will pop one entry.
            if (!Overlap(clip, primitive.Bounds(), clip)) {
                clip = {};
            }
            clips_.push_back(clip);
            return false;
        }
        if (primitive.kind == DrawKind::PopMask) {
            // A closing bracket without an opening one is ignored, leaving the whole screen as the
            // clip.
            if (!clips_.empty()) {
                clips_.pop_back();
            }
            return false;
        }
        return true;
    }
    // The innermost entry is enough, since each was already cut to the one around it when pushed.
    Rect Current() const { return clips_.empty() ? screen_ : clips_.back(); }

private:
    Rect screen_;
    std::vector<Rect> clips_;
};

// Picks the closest text of the same name, or null when none is near. The pointer leads into texts
// and is valid only while that vector is unchanged.
const SceneText* SceneTextOf(const std::vector<SceneText>& texts, const DrawPrimitive& primitive) {
    const SceneText* best = nullptr;
    // The limit on the summed x and y distance in pixels: offsets of 1 and 2 match, while 3 and 2
    // do not. It allows for rounding but keeps equally named texts elsewhere from being taken.
    float nearest = 4.0f;
    for (const SceneText& text : texts) {
        if (text.name != primitive.objectName) {
            continue;
        }
        const float distance =
            std::fabs(text.corner.x - primitive.quad[0].x) + std::fabs(text.corner.y - primitive.quad[0].y);
        if (distance < nearest) {
            nearest = distance;
            best = &text;
        }
    }
    return best;
}

// Falls back to the bare object name, so a problem is still reported when its object cannot be
// found.
std::string NameOf(const std::vector<SceneText>& texts, const DrawPrimitive& primitive) {
    const SceneText* found = SceneTextOf(texts, primitive);
    return found != nullptr ? found->path : primitive.objectName;
}

// A text the check has read, for the overlap pass: its primitive and its glyph boxes where seen.
struct ReadText {
    // Position in the frame's primitives, from which the overlap pass gets the text, bounds and
    // name again.
    std::size_t index = 0;
    std::vector<Rect> boxes;
};

// How far two texts' glyph boxes run into each other: the larger of the smaller side of any two
// intersecting boxes, or 0 when the overlap is within the slack (lines' boxes include their line
// spacing, so touching lines of two stacked labels meet a little).
float OverlapDepth(const ReadText& a, const ReadText& b) {
    float depth = 0.0f;
    for (const Rect& one : a.boxes) {
        for (const Rect& other : b.boxes) {
            Rect both;
            if (!Overlap(one, other, both)) {
                continue;
            }
            // The slack follows the smaller box: for heights 40 and 20 it is 5 pixels. An
            // intersection 30 wide and 8 high then passes both tests and gives a depth of 8.
            const float slack = kOverlapSlackShare * std::min(one.height, other.height);
            if (both.height > slack && both.width > kOverlapSlackWidth) {
                depth = std::max(depth, std::min(both.width, both.height));
            }
        }
    }
    return depth;
}

// Line breaks are written as a backslash and n, so a problem's description stays on one line.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        out += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return out + "\"";
}

std::string Hex(Color colour) {
    // Exactly room for the hash sign, six digits and the terminating zero, given byte values of
    // two hex digits.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", colour.RedByte(), colour.GreenByte(), colour.BlueByte());
    return buffer;
}

std::string Fixed(float value, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
    return buffer;
}

// A colour as CIE L*a*b*: l is lightness, a runs from green to red and b from blue to yellow.
struct Lab {
    float l;
    float a;
    float b;
};

// Goes from sRGB through linear light and XYZ to Lab, where distances follow perceived difference
// more closely than in RGB. Alpha plays no part.
Lab ToLab(Color colour) {
    const float r = Linear(colour.r);
    const float g = Linear(colour.g);
    const float b = Linear(colour.b);
    // sRGB to XYZ, relative to the D65 white.
    const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
    const float y = (0.2126f * r + 0.7152f * g + 0.0722f * b) / 1.0f;
    const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
    const auto f = [](float t) {
        constexpr float delta = 6.0f / 29.0f;
        // The cube root is replaced by a straight line below about 0.00886, where its slope would
        // grow without limit. Black gives f(0) = 4/29, so its lightness is 116 * 4/29 - 16 = 0;
        // white gives f(1) = 1 and 100.
        return t > delta * delta * delta ? std::cbrt(t) : t / (3.0f * delta * delta) + 4.0f / 29.0f;
    };
    return {116.0f * f(y) - 16.0f, 500.0f * (f(x) - f(y)), 200.0f * (f(y) - f(z))};
}

}  // namespace

// The weights add up to 1, so black gives 0 and white gives 1. They apply to linear light, hence
// the conversion of each channel first.
float RelativeLuminance(Color colour) {
    return 0.2126f * Linear(colour.r) + 0.7152f * Linear(colour.g) + 0.0722f * Linear(colour.b);
}

float ContrastRatio(Color a, Color b) {
    const float la = RelativeLuminance(a);
    const float lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

std::string TextProblem::Describe() const {
    // An overlap names two texts, so it has a form of its own; the other kinds share an ending
    // with one path and text.
    if (kind == Kind::Overlap) {
        return "overlap " + Fixed(figure, 1) + " px " + path + " " + Quoted(text) + " and " + otherPath + " " +
               Quoted(otherText);
    }
    std::string out = kind == Kind::Contrast
                          ? "contrast " + Fixed(figure, 2) + ":1 (needs " + Fixed(kMinimumTextContrast, 1) + ":1)"
                          : "overflow " + Fixed(figure, 1) + " px";
    return out + " " + path + " " + Quoted(text);
}

// The first pass reads the visible texts one by one for contrast and overflow and remembers their
// boxes; the second compares those texts in pairs. Contrast and overflow problems therefore come
// before overlaps, and one text can appear in several.
std::vector<TextProblem> CheckTextLegibility(const LegibilityFrame& frame) {
    std::vector<TextProblem> problems;
    Clips clips(frame);
    std::vector<SceneText> names;
    // The scene is walked only once a name is needed, and at most once. A flag is used because the
    // list may rightly be empty after the walk.
    bool named = false;
    std::vector<ReadText> readTexts;
    for (std::size_t i = 0; i < frame.primitives.size(); ++i) {
        const DrawPrimitive& primitive = frame.primitives[i];
        // This has to come before the other tests, as skipping a mask bracket would leave the
        // wrong clip for what follows.
        if (!clips.Take(primitive)) {
            continue;
        }
        if (primitive.kind != DrawKind::Text || primitive.color.a < kVisibleAlpha || IsShadowCopy(frame.primitives, i)) {
            continue;
        }
        const Rect bounds = primitive.Bounds();
        // Breaks the text into lines at the bounds' width only when it wraps; otherwise the width
        // is unlimited and long lines show up as overflow.
        const std::vector<TextLine> lines =
            TextMetrics::Layout(primitive.runs, primitive.fontSize, primitive.lineSpacing,
                                primitive.wrap ? std::optional<float>(bounds.width) : std::nullopt);
        if (lines.empty() || Blank(lines)) {
            continue;
        }
        const Layout layout = LayOut(frame, primitive, lines);
        Rect visible;
        const Rect clip = clips.Current();
        // Only the part inside the clip has to be covered to count as hidden, so a panel over the
        // visible half of a scrolled text is enough.
        if (layout.boxes.empty() || !Overlap(layout.glyphs, clip, visible) ||
            Hidden(frame.primitives, i, visible)) {
            continue;
        }
        // Added whether or not the text has a problem of its own, since a text that reads well can
        // still collide with another.
        ReadText& read = readTexts.emplace_back();
        read.index = i;
        for (const GlyphBox& box : layout.boxes) {
            Rect seen;
            // Boxes are cut to the visible area, so parts that a mask removes cannot overlap
            // anything.
            if (box.colour.a >= kVisibleAlpha && Overlap(box.rect, visible, seen)) {
                read.boxes.push_back(seen);
            }
        }
        // Captures the current primitive and its bounds by reference, so it is only for use within
        // this turn of the loop.
        const auto report = [&](TextProblem::Kind kind, float figure) {
            if (!named) {
                names = SceneGraphics<Text>();
                named = true;
            }
            problems.push_back(
                {kind, NameOf(names, primitive), TextMarkup::Strip(PlainText(primitive)), figure, bounds, {}, {}});
        };
        // The backdrop is optional; without it contrast is not judged, while overflow and overlap
        // still are.
        if (frame.backdrop) {
            if (const std::optional<float> ratio = Contrast(frame, layout, visible);
                ratio && *ratio < kMinimumTextContrast) {
                report(TextProblem::Kind::Contrast, *ratio);
            }
        }
        if (layout.overflow > kOverflowSlack) {
            report(TextProblem::Kind::Overflow, layout.overflow);
        }
    }
    // Two texts of one canvas drawn over each other.
    for (std::size_t a = 0; a < readTexts.size(); ++a) {
        // Starting after a visits each pair once and never pairs a text with itself.
        for (std::size_t b = a + 1; b < readTexts.size(); ++b) {
            const float depth = OverlapDepth(readTexts[a], readTexts[b]);
            if (depth <= 0.0f) {
                continue;
            }
            // Names are needed here before a problem is certain, because the canvases to compare
            // come from the scene list.
            if (!named) {
                names = SceneGraphics<Text>();
                named = true;
            }
            const DrawPrimitive& first = frame.primitives[readTexts[a].index];
            const DrawPrimitive& second = frame.primitives[readTexts[b].index];
            const SceneText* one = SceneTextOf(names, first);
            const SceneText* other = SceneTextOf(names, second);
            // Texts on different root canvases may lie over each other, as with a dialog above a
            // screen. A text whose object was not found has no known canvas, so its pair is
            // dropped.
            if (one == nullptr || other == nullptr || one->canvas != other->canvas) {
                continue;
            }
            problems.push_back({TextProblem::Kind::Overlap, one->path, TextMarkup::Strip(PlainText(first)), depth,
                                first.Bounds(), other->path, TextMarkup::Strip(PlainText(second))});
        }
    }
    return problems;
}

std::string BlankImageProblem::Describe() const {
    return "white box without a sprite " + Fixed(rect.width, 0) + "x" + Fixed(rect.height, 0) + " at (" +
           Fixed(rect.x, 0) + ", " + Fixed(rect.y, 0) + ") " + path;
}

// Looks for rectangles with no sprite whose colour is still about full white, the look of an image
// that was never given a picture or a tint.
std::vector<BlankImageProblem> CheckBlankImages(const LegibilityFrame& frame) {
    std::vector<BlankImageProblem> problems;
    Clips clips(frame);
    std::vector<SceneText> names;
    bool named = false;
    for (std::size_t i = 0; i < frame.primitives.size(); ++i) {
        const DrawPrimitive& primitive = frame.primitives[i];
        // Take stands first so that it runs for every primitive; the tests after it may cut the
        // condition short.
        if (!clips.Take(primitive) || primitive.kind != DrawKind::Rect || primitive.sprite != nullptr) {
            continue;
        }
        const Color colour = primitive.color;
        // All four channels must reach the threshold, so a tinted or see-through box is accepted
        // as intended.
        if (colour.r < kDefaultWhite || colour.g < kDefaultWhite || colour.b < kDefaultWhite ||
            colour.a < kDefaultWhite) {
            continue;
        }
        Rect seen;
        // The size limit applies to the part left after clipping, while the problem reports the
        // full bounds. Both sides must exceed it, so thin white lines used as dividers pass.
        if (!Overlap(primitive.Bounds(), clips.Current(), seen) || seen.width <= kMinimumBlankSide ||
            seen.height <= kMinimumBlankSide || Hidden(frame.primitives, i, seen)) {
            continue;
        }
        if (!named) {
            names = SceneGraphics<Image>();
            named = true;
        }
        problems.push_back({NameOf(names, primitive), primitive.Bounds()});
    }
    return problems;
}

namespace {

// A frame made to be stretched round what a button shows, not a picture of its own: a sprite
// drawn sliced or tiled, or one with a border for slicing.
bool IsFrame(const DrawPrimitive& primitive) {
    return primitive.imageType == static_cast<int>(Image::Type::Sliced) ||
           primitive.imageType == static_cast<int>(Image::Type::Tiled) ||
           (primitive.sprite != nullptr && !primitive.sprite->Border().IsZero());
}

// Whether a primitive says something to the player: a text with a visible character, or a
// picture (a placeholder stands for one that has no art yet).
bool Says(const DrawPrimitive& primitive) {
    // Decides by kind whether there is content. Plain coloured rectangles and stretched frames do
    // not count, so a button with only its background is silent.
    switch (primitive.kind) {
        case DrawKind::Text: {
            const std::string text = TextMarkup::Strip(PlainText(primitive));
            // Markup is stripped first, so a text made of tags and blanks alone says nothing.
            return std::any_of(text.begin(), text.end(),
                               [](char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; });
        }
        case DrawKind::Sprite:
            return primitive.sprite != nullptr && !IsFrame(primitive);
        case DrawKind::Texture:
            return primitive.texture != nullptr;
        case DrawKind::Skeleton:
            return !primitive.skeleton.empty();
        case DrawKind::Rect:
            return primitive.placeholder;
        default:
            return false;
    }
}

// Where the scene's graphics are drawn: each graphic's object by name with its lower-left screen
// corner, where its primitives start.
struct DrawnObject {
    const GameObject* object = nullptr;
    Vector2 corner;
};

// Grouped by name so that each primitive is compared only with objects of its own name, not with
// the whole scene.
std::map<std::string, std::vector<DrawnObject>> GraphicObjectsByName() {
    std::map<std::string, std::vector<DrawnObject>> objects;
    GameObject::ForEachObject(
        [&objects](GameObject* object) {
            const Graphic* graphic = object->GetComponent<Graphic>();
            const auto* rect = dynamic_cast<const RectTransform*>(object->GetTransform());
            const Canvas* canvas = graphic != nullptr ? graphic->GetCanvas() : nullptr;
            if (graphic != nullptr && rect != nullptr && canvas != nullptr) {
                objects[object->Name()].push_back({object, canvas->WorldToScreen(rect->WorldCorners()[0])});
            }
            return true;
        },
        false);
    return objects;
}

// Uses the same 4-pixel limit on the summed distance as SceneTextOf. Null means that no object of
// that name starts near the primitive's first corner.
const GameObject* ObjectOf(const std::map<std::string, std::vector<DrawnObject>>& objects,
                           const DrawPrimitive& primitive) {
    const auto named = objects.find(primitive.objectName);
    if (named == objects.end()) {
        return nullptr;
    }
    const GameObject* best = nullptr;
    float nearest = 4.0f;
    for (const DrawnObject& drawn : named->second) {
        const float distance =
            std::fabs(drawn.corner.x - primitive.quad[0].x) + std::fabs(drawn.corner.y - primitive.quad[0].y);
        if (distance < nearest) {
            nearest = distance;
            best = drawn.object;
        }
    }
    return best;
}

// The object and every object above it.
void MarkWithAncestors(const GameObject* object, std::set<const GameObject*>& marked) {
    // Stops at the first object already marked, because its ancestors were marked along with it.
    // That holds only if the set is filled by this function alone.
    for (; object != nullptr && marked.insert(object).second; object = object->GetParent()) {
    }
}

}  // namespace

std::string EmptyButtonProblem::Describe() const {
    return "a button with nothing on it " + Fixed(rect.width, 0) + "x" + Fixed(rect.height, 0) + " at (" +
           Fixed(rect.x, 0) + ", " + Fixed(rect.y, 0) + ") " + path;
}

// First records which objects drew something visible and which of those say something, then asks
// of each usable button whether it is seen yet silent.
std::vector<EmptyButtonProblem> CheckEmptyButtons(const LegibilityFrame& frame) {
    const std::map<std::string, std::vector<DrawnObject>> objects = GraphicObjectsByName();
    // The objects a seen primitive was drawn by, and those whose primitive says something; and
    // the same with every object above them, for the buttons they lie under.
    std::set<const GameObject*> seen;
    // The direct sets serve a button's target graphic, which may lie outside the button's own
    // branch.
    std::set<const GameObject*> saying;
    // Kept apart from seen: inserting an object directly here would make MarkWithAncestors stop
    // before reaching its parents.
    std::set<const GameObject*> seenUnder;
    std::set<const GameObject*> sayingUnder;
    Clips clips(frame);
    for (std::size_t i = 0; i < frame.primitives.size(); ++i) {
        const DrawPrimitive& primitive = frame.primitives[i];
        // Take runs before the alpha test, so the bracket of a fully transparent mask still
        // changes the clip.
        if (!clips.Take(primitive) || primitive.color.a < kVisibleAlpha) {
            continue;
        }
        Rect visible;
        if (!Overlap(primitive.Bounds(), clips.Current(), visible) || Hidden(frame.primitives, i, visible)) {
            continue;
        }
        const GameObject* object = ObjectOf(objects, primitive);
        // A primitive that cannot be tied to an object cannot speak for a button, so it counts
        // neither as seen nor as saying something.
        if (object == nullptr) {
            continue;
        }
        seen.insert(object);
        MarkWithAncestors(object, seenUnder);
        if (Says(primitive)) {
            saying.insert(object);
            MarkWithAncestors(object, sayingUnder);
        }
    }
    std::vector<EmptyButtonProblem> problems;
    GameObject::ForEachObject(
        [&](GameObject* object) {
            const Button* button = object->GetComponent<Button>();
            // A button the player cannot press is not expected to explain itself.
            if (button == nullptr || !button->IsActiveAndEnabled() || !button->IsInteractable()) {
                return true;
            }
            const Graphic* target = button->TargetGraphic();
            const GameObject* face = target != nullptr ? target->GetGameObject() : nullptr;
            // Shown means that something visible was drawn by the button, by an object below it,
            // or by its target graphic. A button that is off screen or wholly hidden fails this
            // and is not reported.
            const bool shown = seenUnder.contains(object) || (face != nullptr && seen.contains(face));
            const bool says = sayingUnder.contains(object) || (face != nullptr && saying.contains(face));
            if (!shown || says) {
                return true;
            }
            // Stays all zero when the button cannot be placed on a canvas; the problem is then
            // reported by its path alone.
            Rect rect;
            const auto* transform = dynamic_cast<const RectTransform*>(object->GetTransform());
            // Only needed to reach a canvas for the conversion to screen pixels; the rectangle
            // itself is the button's.
            const Graphic* graphic = target != nullptr ? target : object->GetComponent<Graphic>();
            const Canvas* canvas = graphic != nullptr ? graphic->GetCanvas() : nullptr;
            if (transform != nullptr && canvas != nullptr) {
                const auto corners = transform->WorldCorners();
                const Vector2 low = canvas->WorldToScreen(corners[0]);
                const Vector2 high = canvas->WorldToScreen(corners[2]);
                // Corners 0 and 2 are opposite each other. The minimum and the absolute difference
                // keep the size positive when a negative scale swaps them: x from 300 to 100 gives
                // x = 100 and width 200.
                rect = {std::min(low.x, high.x), std::min(low.y, high.y), std::fabs(high.x - low.x),
                        std::fabs(high.y - low.y)};
            }
            problems.push_back({PathOf(object), rect});
            return true;
        },
        false);
    return problems;
}

// The straight-line distance in Lab: 0 for equal colours and about 100 between black and white.
float DeltaE76(Color a, Color b) {
    const Lab x = ToLab(a);
    const Lab y = ToLab(b);
    return std::sqrt((x.l - y.l) * (x.l - y.l) + (x.a - y.a) * (x.a - y.a) + (x.b - y.b) * (x.b - y.b));
}

std::map<int, Color> MeanColours(const std::map<int, std::vector<Color>>& samplesByKind) {
    std::map<int, Color> means;
    for (const auto& [kind, samples] : samplesByKind) {
        // A kind without samples gets no entry, which avoids dividing by zero and keeps it out of
        // the comparison.
        if (samples.empty()) {
            continue;
        }
        float r = 0.0f;
        float g = 0.0f;
        float b = 0.0f;
        for (const Color& sample : samples) {
            r += sample.r;
            g += sample.g;
            b += sample.b;
        }
        const auto count = static_cast<float>(samples.size());
        // Averages the stored channel values without converting to linear light; the samples'
        // alpha is not used.
        means[kind] = Color(r / count, g / count, b / count);
    }
    return means;
}

std::vector<LikenessProblem> CheckColourLikeness(const std::map<int, std::vector<Color>>& samplesByKind,
                                                 float minimumDeltaE) {
    const std::map<int, Color> means = MeanColours(samplesByKind);
    std::vector<LikenessProblem> problems;
    for (auto a = means.begin(); a != means.end(); ++a) {
        // Starting after a compares each pair once, in the map's rising order, so kindA is always
        // the smaller number. Four kinds make 6 pairs.
        for (auto b = std::next(a); b != means.end(); ++b) {
            const float difference = DeltaE76(a->second, b->second);
            // A difference equal to the minimum passes.
            if (difference < minimumDeltaE) {
                problems.push_back({a->first, b->first, a->second, b->second, difference});
            }
        }
    }
    return problems;
}

std::string LikenessProblem::Describe() const {
    // Kinds appear by number with their mean colour in hex, so the two can be compared by eye.
    return "kinds " + std::to_string(kindA) + " " + Hex(meanA) + " and " + std::to_string(kindB) + " " + Hex(meanB) +
           " differ by delta E " + Fixed(deltaE, 1) + " (needs " + Fixed(kMinimumKindDifference, 0) + ")";
}

}  // namespace Engine
