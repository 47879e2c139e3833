#pragma once
// The drawing interface of the UI: the canvases are walked bottom to top and every visible
// graphic hands one primitive to the renderer (a recording renderer in tests, a desktop window
// later). A primitive is a plain record: where on the screen (a quad in screen pixels, origin at
// the lower left), with which colour (the graphic's colour, tint and canvas-group alpha already
// multiplied in) and what to draw. Masks bracket the primitives they clip.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/assets/Sprite.h"
#include "engine/math/Vector2.h"
#include "engine/ui/canvas/Color.h"
#include "engine/ui/canvas/Material.h"
#include "engine/ui/text/TextAnchor.h"
#include "engine/ui/text/TextMarkup.h"
#include "engine/ui/canvas/Texture2D.h"

namespace Engine {

enum class DrawKind { Rect, Sprite, Texture, Text, Skeleton, PushMask, PopMask };

struct DrawPrimitive {
    DrawKind kind = DrawKind::Rect;
    // The name of the object that drew it, for tests and debugging.
    std::string objectName;
    // Lower-left, upper-left, upper-right, lower-right, in screen pixels.
    std::array<Vector2, 4> quad{};
    Color color;
    std::shared_ptr<const Material> material;

    // Sprite: the picture and how it fills the quad (Image::Type and Image::FillMethod values).
    // Sliced and tiled drawing keep the sprite's border at `spritePixelScale` screen pixels per
    // sprite pixel; tiled drawing repeats the middle at that scale too.
    std::shared_ptr<const Sprite> sprite;
    float spritePixelScale = 1.0f;
    int imageType = 0;
    int fillMethod = 0;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;

    // Texture: the picture and the part of it shown.
    std::shared_ptr<const Texture2D> texture;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    // Text: the styled runs, the size of runs without a size tag (after auto-sizing) and placement.
    std::vector<TextRun> runs;
    float fontSize = 0.0f;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    // The text may run past its rectangle's top and bottom (it does not truncate).
    bool overflowVertically = false;

    // Skeleton: the pose a skeletal renderer shows.
    std::string skeleton;
    std::string skin;
    std::string animation;
    float animationTime = 0.0f;

    // A stand-in for a picture that has no art yet: the quad in its colour with an outline.
    bool placeholder = false;

    // The axis-aligned screen rectangle that contains the quad.
    Rect Bounds() const;

    // Field by field; pictures, materials and textures by identity (they are immutable, but a
    // material's properties are not: a renderer that reads them compares them itself).
    bool operator==(const DrawPrimitive&) const = default;
};

class ICanvasRenderer {
public:
    virtual ~ICanvasRenderer() = default;
    virtual void Draw(const DrawPrimitive& primitive) = 0;
    // A camera clears the whole frame to a colour before it draws; nothing by default.
    virtual void Clear(Color /*color*/) {}
};

}  // namespace Engine
