#pragma once
// Whether a drawn frame can be read: every visible text against what lies behind it, every text
// against its rectangle, and a set of colours that must be told apart (the chip kinds of a board).
//
// A text is read against the frame drawn without any text (the backdrop): at points over its
// laid-out glyphs the text's colour, blended by its alpha over the backdrop, is compared with the
// backdrop by the contrast of relative luminances, (L1 + 0.05) / (L2 + 0.05). The figure of a text
// is the ratio that nine in ten of its points reach, so an outline or a speck under one letter
// does not decide it, and a text on a half-white picture does not pass. A text is not checked
// when nothing of it is seen: empty or blank, nearly transparent, outside the screen or its mask,
// or covered by a graphic drawn after it (at least half opaque over its whole glyph box, as a
// window's dimmed background covers the page it opened on). A shadow's copy is not checked; the
// text it lies under is.
//
// A text overflows when its laid-out lines run outside its rectangle in a way its mode does not
// allow: wider than the rectangle (a text that does not wrap, or a word longer than the width),
// taller than the rectangle unless it overflows vertically by choice, or, measured with the font
// the renderer draws with, so much wider that the renderer must narrow it past `kMaxNarrowing`.
//
// Two texts overlap when both are read and drawn on one canvas (a window's texts over the page
// it opened on are not compared with the page's) and the boxes their glyphs fill run into each
// other by more than a quarter of a line's height and two pixels across.
//
// Stateless; any phase. The check only reads: the frame, and the scene to name each text's path.
// After a frame drawn by the desktop renderer:
//
//     for (const Engine::TextProblem& problem : Engine::CheckTextLegibility(renderer.LegibilityFrame()))
//         report(problem.Describe());
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/ui/canvas/Color.h"
#include "engine/ui/canvas/ICanvasRenderer.h"
#include "engine/ui/text/TextMetrics.h"

namespace Engine {

// What a frame gives the check once it has been drawn.
struct LegibilityFrame {
    int width = 0;
    int height = 0;
    // Every primitive of the frame in drawing order, masks included (a recording renderer's list,
    // or the desktop renderer's).
    std::vector<DrawPrimitive> primitives;
    // The colour of a pixel of the frame drawn without its texts, in screen pixels from the lower
    // left. Without it contrast is not checked.
    std::function<Color(int x, int y)> backdrop;
    // The width of a laid-out line in the renderer's font, in screen pixels. Without it the
    // engine's metric (which laid the line out) is the measure.
    std::function<float(const DrawPrimitive& text, const TextLine& line)> lineWidth;
};

struct TextProblem {
    enum class Kind { Contrast, Overflow, Overlap };
    Kind kind = Kind::Contrast;
    // The text's object by scene path ("Canvas/Window/Panel/Title"); its name alone when it is not
    // found in the scene (a frame recorded earlier).
    std::string path;
    // What the player reads, markup removed.
    std::string text;
    // Contrast: the ratio reached (at least `kMinimumTextContrast` is legible). Overflow: how far,
    // in screen pixels, the glyphs run outside the rectangle. Overlap: how deep, in screen pixels,
    // the two texts' glyphs run into each other.
    float figure = 0.0f;
    // The text's rectangle on the screen.
    Rect rect;
    // Overlap: the other text, drawn later over the same canvas.
    std::string otherPath;
    std::string otherText;

    // One line for a report: "contrast 1.00:1 (needs 4.5:1) Canvas/Window/Title \"Hello\"".
    std::string Describe() const;
};

inline constexpr float kMinimumTextContrast = 4.5f;
// The narrowest a line may be drawn, as a share of its width in the renderer's font.
inline constexpr float kMaxNarrowing = 0.85f;

std::vector<TextProblem> CheckTextLegibility(const LegibilityFrame& frame);

// Images that stand for a picture but show none: a visible image without a sprite drawn opaque
// white (its colour and alpha left at their defaults) over more than `kMinimumBlankSide` pixels
// both ways is a template that forgot its sprite, not a fill. A deliberate plain fill (a panel,
// a flash, a dimmer) gives itself a colour or an alpha of its own; a mask draws nothing. An image
// is not named when nothing of it is seen: outside the screen or its mask, or covered by a
// graphic drawn after it at least half opaque.
struct BlankImageProblem {
    // The image's object by scene path; its name alone when it is not found in the scene.
    std::string path;
    // The image's rectangle on the screen.
    Rect rect;

    // One line for a report: "white box without a sprite 64x64 at (10, 20) Canvas/Menu/Icon".
    std::string Describe() const;
};

inline constexpr float kMinimumBlankSide = 4.0f;
// Channels and alpha at least this high are the default white.
inline constexpr float kDefaultWhite = 0.99f;

std::vector<BlankImageProblem> CheckBlankImages(const LegibilityFrame& frame);

// Buttons that show nothing but their own background, so a player cannot tell what they do: an
// active, interactable button whose face (the graphic of its own object and its target graphic)
// is seen in the frame, while nothing drawn under it says anything: no text with a visible
// character and no picture. A picture is an image with a sprite drawn whole (simple or filled,
// not a frame made for slicing: sliced, tiled, or a sprite with a border), a texture or a
// skeleton; a plain fill and a sliced backing or plate are not. A button whose face is itself a
// picture (a chip, a card with an icon, a close cross) says what it is and is not named. Only
// what is seen counts, on the button and under it: inside the screen and the masks, not nearly
// transparent, not covered by a graphic drawn after it at least half opaque. What is written or
// drawn beside a button is not looked at: a button showing only a number is not named.
struct EmptyButtonProblem {
    // The button's object by scene path.
    std::string path;
    // The button's rectangle on the screen.
    Rect rect;

    // One line for a report: "a button with nothing on it 140x140 at (10, 20) Canvas/Page/Menu".
    std::string Describe() const;
};

std::vector<EmptyButtonProblem> CheckEmptyButtons(const LegibilityFrame& frame);

// The WCAG relative luminance of an opaque colour (sRGB channels), 0 for black to 1 for white.
float RelativeLuminance(Color colour);
// (L1 + 0.05) / (L2 + 0.05) with L1 the lighter: 1 for equal colours, 21 for black on white.
float ContrastRatio(Color a, Color b);

// Colours that must be told apart: the mean colour of each kind's samples, compared two by two
// by CIE76 delta E (Euclidean distance in CIE L*a*b*, D65 white); a pair closer than
// `kMinimumKindDifference` is a problem.
struct LikenessProblem {
    int kindA = 0;
    int kindB = 0;
    Color meanA;
    Color meanB;
    float deltaE = 0.0f;

    std::string Describe() const;
};

inline constexpr float kMinimumKindDifference = 20.0f;

// The mean of each kind's samples, kinds without samples left out.
std::map<int, Color> MeanColours(const std::map<int, std::vector<Color>>& samplesByKind);
std::vector<LikenessProblem> CheckColourLikeness(const std::map<int, std::vector<Color>>& samplesByKind,
                                                 float minimumDeltaE = kMinimumKindDifference);
float DeltaE76(Color a, Color b);

}  // namespace Engine
