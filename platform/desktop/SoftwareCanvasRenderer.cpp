/*
 * Records what a frame shows as a list of commands and paints it with SDL only when that list, or
 * the background, differs from what was painted last. BeginFrame, Draw and Clear only collect;
 * EndFrame, and every method that reads or presents pixels, goes through Impl::Rasterize. Painting
 * happens either in a memory surface or in a target texture on a window's renderer, and the same
 * drawing code serves both. Sprites, textures, fonts and rendered labels are cached between frames
 * and belong to the one SDL renderer that made them. Engine coordinates have y upwards, SDL's
 * frame has y downwards, and pictures are stored top row first, so the helpers convert at their
 * edges.
 */
#include "platform/desktop/SoftwareCanvasRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <numbers>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "engine/ui/text/TextMetrics.h"

namespace Platform {

namespace {

constexpr const char* kLogPrefix = "SoftwareCanvasRenderer";
constexpr const char* kFontSetting = "ORNAVEL_FONT";
// Used when the environment names no font.
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Rendered labels kept for later frames; past this many, or this many bytes of pictures, the
// cache starts again.
constexpr std::size_t kTextCacheLimit = 1024;
// 24 MiB, counted at four bytes a pixel in labelBytes.
constexpr std::size_t kTextCacheBytes = 24u << 20;

// The image type and fill method numbers of the UI's images.
constexpr int kImageTypeSliced = 1;
constexpr int kImageTypeTiled = 2;
constexpr int kImageTypeFilled = 3;
// Tiles past this many across or up are not drawn one by one: the middle is stretched instead.
constexpr int kMaxTiles = 64;
// A quad whose edges are this close to the axes is drawn as a rectangle copy.
constexpr float kAxisTolerance = 0.01f;
// Unscoped so that the values compare directly with the primitive's integer. Their order is the
// numbering and must stay; FilledPolygon treats a number it does not list as the full-circle fill.
enum FillMethod { kHorizontal = 0, kVertical = 1, kRadial90 = 2, kRadial180 = 3, kRadial360 = 4 };

SDL_Color ToSdl(Engine::Color color) {
    return {color.RedByte(), color.GreenByte(), color.BlueByte(), color.AlphaByte()};
}

// A point of the unit square of a quad (u to the right, v up) in the quad's screen space.
struct UnitPoint {
    float u = 0.0f;
    float v = 0.0f;
};

// The part of the unit square that a filled image shows: a convex polygon, in order.
std::vector<UnitPoint> FilledPolygon(int method, float amount, int origin, bool clockwise) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (method == kHorizontal || method == kVertical) {
        // Origin 1 fills from the right or the top, another value from the left or the bottom.
        // With origin 1 and amount 0.25 the visible span runs from 0.75 to 1.
        const float from = origin == 1 ? 1.0f - amount : 0.0f;
        const float to = origin == 1 ? 1.0f : amount;
        if (method == kHorizontal) {
            return {{from, 0.0f}, {from, 1.0f}, {to, 1.0f}, {to, 0.0f}};
        }
        return {{0.0f, from}, {0.0f, to}, {1.0f, to}, {1.0f, from}};
    }
    // Radial fills sweep around a centre: a corner (90), an edge's middle (180) or the middle.
    UnitPoint centre{0.5f, 0.5f};
    // Angles are in degrees, counter-clockwise from the u axis.
    float sweep = 360.0f;
    float start = 0.0f;
    // Keeps the origin within the four-entry tables below.
    origin &= 3;
    if (method == kRadial90) {
        static constexpr std::array<UnitPoint, 4> corners = {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
        // The lowest angle of the quarter that looks into the square from each corner: 0 to 90
        // from the lower left, -90 to 0 from the upper left, 180 to 270 from the upper right, 90
        // to 180 from the lower right. A clockwise fill starts at the high end and runs down.
        static constexpr std::array<float, 4> lows = {0.0f, -90.0f, 180.0f, 90.0f};
        centre = corners[origin];
        sweep = 90.0f;
        start = clockwise ? lows[origin] + sweep : lows[origin];
    } else if (method == kRadial180) {
        static constexpr std::array<UnitPoint, 4> edges = {{{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}}};
        // The same idea for half turns: from the middle of the bottom edge the inside lies between
        // 0 and 180, from the left edge between -90 and 90.
        static constexpr std::array<float, 4> lows = {0.0f, -90.0f, 180.0f, 90.0f};
        centre = edges[origin];
        sweep = 180.0f;
        start = clockwise ? lows[origin] + sweep : lows[origin];
    } else {
        // The full circle begins at the bottom, right, top or left, and has no low end to swap:
        // the direction alone decides which way it runs.
        static constexpr std::array<float, 4> starts = {-90.0f, 0.0f, 90.0f, 180.0f};
        start = starts[origin];
    }
    // For the quarter fill from the lower left, clockwise at 0.75, start is 90, the extent 67.5
    // and the end 22.5. The corner at 45 degrees lies between, so the polygon is the centre, (1,
    // 0.41), (1, 1) and (0, 1).
    const float extent = amount * sweep;
    const float end = clockwise ? start - extent : start + extent;
    // The boundary is straight between the square's corners, so the sweep's two ends and the
    // corners it passes make the polygon exactly.
    std::vector<float> angles = {start, end};
    const float low = std::min(start, end);
    const float high = std::max(start, end);
    for (const UnitPoint corner : {UnitPoint{0, 0}, UnitPoint{1, 0}, UnitPoint{1, 1}, UnitPoint{0, 1}}) {
        const float du = corner.u - centre.u;
        const float dv = corner.v - centre.v;
        // The corner a quarter fill turns around has no direction from itself.
        if (du == 0.0f && dv == 0.0f) {
            continue;
        }
        const float base = std::atan2(dv, du) * 180.0f / std::numbers::pi_v<float>;
        // atan2 answers within half a turn of zero while a sweep can reach from -450 to 540, so
        // each corner is tried at whole turns around its angle. The comparison is strict because
        // the two ends are in the list already.
        for (float turn = -720.0f; turn <= 720.0f; turn += 360.0f) {
            if (base + turn > low && base + turn < high) {
                angles.push_back(base + turn);
            }
        }
    }
    // Sorted angles put the points in order around the centre, which stays first as the hub of
    // DrawPolygon's fan.
    std::sort(angles.begin(), angles.end());
    std::vector<UnitPoint> polygon = {centre};
    for (const float angle : angles) {
        const float radians = angle * std::numbers::pi_v<float> / 180.0f;
        const float du = std::cos(radians);
        const float dv = std::sin(radians);
        // The ray is cut at the nearest side it runs towards. Two is longer than the square's
        // diagonal of about 1.41, so a side always replaces it. The small thresholds skip sides
        // the ray is parallel to, such as the cosine of 90 degrees that rounding leaves just off
        // zero.
        float t = 2.0f;
        if (du > 1e-6f)
            t = std::min(t, (1.0f - centre.u) / du);
        if (du < -1e-6f)
            t = std::min(t, -centre.u / du);
        if (dv > 1e-6f)
            t = std::min(t, (1.0f - centre.v) / dv);
        if (dv < -1e-6f)
            t = std::min(t, -centre.v / dv);
        polygon.push_back(
            {std::clamp(centre.u + du * t, 0.0f, 1.0f), std::clamp(centre.v + dv * t, 0.0f, 1.0f)});
    }
    return polygon;
}

// Whether the machine has a graphics device a hardware OpenGL driver would use (Linux's DRI
// nodes or NVIDIA's device); elsewhere the display is trusted to know.
bool HasGraphicsDevice() {
#ifdef __linux__
    // With an error code the existence test reports a failure instead of throwing.
    std::error_code failure;
    for (const char* device : {"/dev/dri", "/dev/nvidia0"}) {
        if (std::filesystem::exists(device, failure)) {
            return true;
        }
    }
    return false;
#else
    return true;
#endif
}

}  // namespace

struct SoftwareCanvasRenderer::Impl {
    Settings settings;
    // Set only when the constructor could not make the frame; SavePng passes it on.
    std::string error;
    // A ready renderer has either this surface or the target texture, never both. Width, Height,
    // PixelAt and SavePng choose their way by which one is set.
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    // On a window's renderer the frame is a target texture of the frame's size.
    SDL_Window* window = nullptr;
    SDL_Texture* target = nullptr;
    std::string rendererName = "software";
    // Whether this object owes a TTF_Quit.
    bool ttfReady = false;
    bool fontWarned = false;
    // Nested masks, innermost last. Each entry is already cut to the one below it, so the last one
    // alone is the clip in force.
    std::vector<SDL_Rect> clips;
    // Null for a sprite known to have no picture file.
    std::unordered_map<std::string, SDL_Texture*> sprites;
    // The map's key is a bare address, which can be reused after a texture dies. The weak owner
    // tells whether the entry still speaks of the same texture.
    struct TextureEntry {
        std::weak_ptr<const Engine::Texture2D> owner;
        // Null when the texture has no encoded bytes or they did not decode; that result is cached
        // too.
        SDL_Texture* texture = nullptr;
    };
    std::map<const Engine::Texture2D*, TextureEntry> textures;
    // By pixel size and style. A font that could not be opened is kept as null, so it is not tried
    // again for every text.
    std::map<std::pair<int, int>, TTF_Font*> fonts;
    // Text rendered in white and tinted when drawn, so one picture serves every colour.
    struct Label {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    std::unordered_map<std::string, Label> labels;
    std::size_t labelBytes = 0;
    // The frame drawn without its texts, for the legibility check; made on first use.
    std::unique_ptr<SoftwareCanvasRenderer> backdrop;

    // The frame is kept as the list of what it shows and is drawn only when that list changed.
    struct Command {
        // Chooses the meaning of the command: with it set clearColor counts, otherwise primitive
        // does.
        bool clear = false;
        Engine::Color clearColor;
        Engine::DrawPrimitive primitive;
        // Rasterize's comparison of whole lists rests on this, so whatever changes the picture
        // must take part in the equality.
        bool operator==(const Command&) const = default;
    };
    // The background and list being collected, followed by those that were painted last.
    Engine::Color background;
    std::vector<Command> pending;
    std::vector<Command> shown;
    Engine::Color shownBackground;
    // False forces the next Rasterize to paint, whatever the lists say.
    bool everDrawn = false;
    bool lastChanged = false;
    // Something was asked for since the list was last drawn or compared.
    bool dirty = true;

    // Textures go before the renderer that made them, the renderer before the surface it draws on,
    // and fonts before SDL_ttf is shut down. The caches hold null for what failed to load, hence
    // the checks.
    ~Impl() {
        ClearLabels();
        for (auto& [path, texture] : sprites) {
            if (texture != nullptr)
                SDL_DestroyTexture(texture);
        }
        for (auto& [key, entry] : textures) {
            if (entry.texture != nullptr)
                SDL_DestroyTexture(entry.texture);
        }
        for (auto& [key, font] : fonts) {
            if (font != nullptr)
                TTF_CloseFont(font);
        }
        if (target != nullptr)
            SDL_DestroyTexture(target);
        if (renderer != nullptr)
            SDL_DestroyRenderer(renderer);
        if (surface != nullptr)
            SDL_FreeSurface(surface);
        if (ttfReady)
            TTF_Quit();
    }

    // Pointers handed out by LabelOf die here.
    void ClearLabels() {
        for (auto& [key, label] : labels) {
            SDL_DestroyTexture(label.texture);
        }
        labels.clear();
        labelBytes = 0;
    }

    // Zero when no frame could be made. The conversions from the engine's y all go through this
    // height.
    int Height() const {
        return surface != nullptr ? surface->h : (target != nullptr ? settings.height : 0);
    }

    // Makes the frame on the window's renderer of the kind asked for; false (nothing made) when
    // the display does not offer one.
    bool MakeOnWindow(SDL_Window* on, Uint32 flags) {
        renderer = SDL_CreateRenderer(on, -1, flags | SDL_RENDERER_TARGETTEXTURE);
        if (renderer == nullptr) {
            return false;
        }
        target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, settings.width,
                                   settings.height);
        // The target stays bound from here on, so drawing lands in the frame without binding it
        // again. PresentOnWindow is the one place that switches away, and it switches back.
        if (target == nullptr || SDL_SetRenderTarget(renderer, target) != 0) {
            if (target != nullptr)
                SDL_DestroyTexture(target);
            SDL_DestroyRenderer(renderer);
            target = nullptr;
            renderer = nullptr;
            return false;
        }
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr) {
            rendererName = info.name;
        }
        // This can be asked only now, because the driver's name needs the GL context that creating
        // the renderer has made current.
        if ((flags & SDL_RENDERER_ACCELERATED) != 0 && DrawsOnTheProcessor(rendererName)) {
            // A driver that rasterises on the processor is no faster than SDL's own software
            // renderer and holds far more memory: the frame is drawn in memory instead.
            Base::Log::Info(kLogPrefix, "the display's " + rendererName + " renderer draws on the processor");
            SDL_DestroyTexture(target);
            SDL_DestroyRenderer(renderer);
            target = nullptr;
            renderer = nullptr;
            // The fields return to their first state, so the constructor sees no renderer and
            // makes the one in memory.
            rendererName = "software";
            return false;
        }
        window = on;
        return true;
    }

    // Whether an OpenGL renderer's driver is one of Mesa's software rasterisers.
    static bool DrawsOnTheProcessor(const std::string& name) {
        // A prefix test, which takes in SDL's OpenGL ES renderers as well as the desktop one.
        // Other renderers have no GL driver to ask.
        if (name.rfind("opengl", 0) != 0) {
            return false;
        }
        using GetString = const unsigned char* (*)(unsigned int);
        constexpr unsigned int kGlRenderer = 0x1F01;
        // Looked up through SDL at run time, so the program need not link against OpenGL.
        auto* getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* text = getString != nullptr ? getString(kGlRenderer) : nullptr;
        // A driver that does not say what it is counts as hardware.
        if (text == nullptr) {
            return false;
        }
        const std::string driver(reinterpret_cast<const char*>(text));
        for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
            if (driver.find(software) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    SDL_FPoint ToFrame(Engine::Vector2 point) const {
        // Turns a point, not a pixel index: on a frame 960 high, y 960 becomes 0 and y 0 becomes
        // 960. PixelAt, which counts pixels, subtracts one more.
        return {point.x, static_cast<float>(Height()) - point.y};
    }

    // Takes the surface over and frees it whether or not a texture comes of it. Null passes
    // through, so callers can hand in a loader's result unchecked.
    SDL_Texture* FromSurface(SDL_Surface* picture) {
        if (picture == nullptr) {
            return nullptr;
        }
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
        SDL_FreeSurface(picture);
        if (texture != nullptr) {
            // Blending is needed for the transparent parts of pictures and for the smooth edges of
            // text.
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
        return texture;
    }

    // Each path is looked up on disk once; the result, null included, stays for the renderer's
    // life.
    SDL_Texture* SpriteTexture(const Engine::Sprite& sprite) {
        const auto found = sprites.find(sprite.Path());
        if (found != sprites.end()) {
            return found->second;
        }
        SDL_Texture* texture = nullptr;
        if (!settings.resourcesFolder.empty()) {
            // The order is the preference when several files exist. The first file found ends the
            // search even if it does not decode, and the sprite is then drawn as a placeholder.
            for (const char* extension : {".png", ".jpg", ".jpeg", ".svg"}) {
                // The extension is appended to the text of the path, so a dot inside a sprite's
                // name is kept.
                const std::filesystem::path file = settings.resourcesFolder / (sprite.Path() + extension);
                std::error_code failure;
                if (std::filesystem::is_regular_file(file, failure)) {
                    texture = FromSurface(IMG_Load(file.string().c_str()));
                    break;
                }
            }
        }
        sprites.emplace(sprite.Path(), texture);
        return texture;
    }

    SDL_Texture* TextureOf(const std::shared_ptr<const Engine::Texture2D>& texture) {
        auto found = textures.find(texture.get());
        // An expired owner locks to null, which cannot equal the live texture asked for, so an
        // entry left from a dead texture is not reused.
        if (found != textures.end() && found->second.owner.lock() == texture) {
            return found->second.texture;
        }
        if (found != textures.end()) {
            // The address belongs to a newer texture now.
            if (found->second.texture != nullptr)
                SDL_DestroyTexture(found->second.texture);
            // The old entry must go, because emplace below would not replace it.
            textures.erase(found);
        }
        SDL_Texture* made = nullptr;
        const auto& bytes = texture->Encoded();
        if (!bytes.empty()) {
            // The stream reads the texture's own bytes without copying them. The picture is
            // decoded before this method returns, and the 1 passed to IMG_Load_RW closes the
            // stream.
            SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
            made = FromSurface(stream != nullptr ? IMG_Load_RW(stream, 1) : nullptr);
        }
        textures.emplace(texture.get(), TextureEntry{texture, made});
        return made;
    }

    TTF_Font* Font(float size, int style) {
        if (!ttfReady) {
            return nullptr;
        }
        // SDL_ttf opens fonts at whole sizes: 23.6 becomes 24, and nothing goes below 1. DrawText
        // rounds the same way for the label's key, and the two must agree.
        const int pixels = std::max(1, static_cast<int>(std::lround(size)));
        const auto key = std::make_pair(pixels, style);
        const auto found = fonts.find(key);
        if (found != fonts.end()) {
            return found->second;
        }
        TTF_Font* font = TTF_OpenFont(settings.fontFile.string().c_str(), pixels);
        // One warning for the renderer's life, though each new size and style tries the file
        // again.
        if (font == nullptr && !fontWarned) {
            fontWarned = true;
            Base::Log::Warning(kLogPrefix,
                               "texts are not drawn: cannot open the font " + settings.fontFile.string());
        }
        if (font != nullptr) {
            // The style is a setting of the opened font, which is why each style has a font object
            // of its own.
            TTF_SetFontStyle(font, style);
        }
        fonts.emplace(key, font);
        return font;
    }

    // The font must be the one for this size and style, since only those numbers and the text
    // enter the key: bold "Play" at 24 pixels is "24/1/Play". The returned pointer stays valid
    // while more labels are added, because an unordered_map does not move its elements; DrawText
    // relies on that for a whole line.
    const Label* LabelOf(TTF_Font* font, int style, int pixels, const std::string& text) {
        std::string key = std::to_string(pixels) + "/" + std::to_string(style) + "/" + text;
        const auto found = labels.find(key);
        if (found != labels.end()) {
            return &found->second;
        }
        SDL_Texture* texture =
            FromSurface(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
        // A text that gives no picture is not cached, and the caller leaves that piece out.
        if (texture == nullptr) {
            return nullptr;
        }
        Label label{texture, 0, 0};
        SDL_QueryTexture(texture, nullptr, nullptr, &label.width, &label.height);
        // A label of 100 by 30 pixels counts as 12000 bytes.
        labelBytes += static_cast<std::size_t>(label.width) * static_cast<std::size_t>(label.height) * 4u;
        return &labels.emplace(std::move(key), label).first->second;
    }

    // The unit square's polygon mapped onto the quad, drawn as a fan.
    void DrawPolygon(const Engine::DrawPrimitive& primitive, const std::vector<UnitPoint>& polygon,
                     SDL_Texture* texture, Engine::Rect uv) {
        if (polygon.size() < 3) {
            return;
        }
        // The corners run lower left, upper left, upper right, lower right. Only the first, second
        // and fourth are used, so the quad is taken as a parallelogram.
        const auto& quad = primitive.quad;
        const Engine::Vector2 lowerLeft = quad[0];
        const Engine::Vector2 up = quad[1] - quad[0];
        const Engine::Vector2 right = quad[3] - quad[0];
        const SDL_Color color = ToSdl(primitive.color);
        std::vector<SDL_Vertex> vertices;
        vertices.reserve(polygon.size());
        for (const UnitPoint point : polygon) {
            const Engine::Vector2 screen = lowerLeft + right * point.u + up * point.v;
            // Pictures are stored top row first.
            const SDL_FPoint texel{uv.x + uv.width * point.u, 1.0f - (uv.y + uv.height * point.v)};
            vertices.push_back(SDL_Vertex{ToFrame(screen), color, texel});
        }
        std::vector<int> indices;
        indices.reserve((polygon.size() - 2) * 3);
        // The first point is the hub: four points give the triangles 0, 1, 2 and 0, 2, 3. This is
        // why FilledPolygon puts its centre first.
        for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
            indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
        }
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
    }

    // Whether the quad is an upright rectangle (mirrored or not), and that rectangle in frame
    // pixels with the mirroring it needs.
    bool Upright(const Engine::DrawPrimitive& primitive, SDL_FRect& target, SDL_RendererFlip& flip) const {
        // The left and right sides must be vertical and the other two level. A quad turned by 180
        // degrees passes with both flips set, while one turned by 90 degrees fails and is drawn as
        // geometry.
        const auto& q = primitive.quad;
        const auto near = [](float a, float b) { return std::fabs(a - b) <= kAxisTolerance; };
        if (!near(q[0].x, q[1].x) || !near(q[2].x, q[3].x) || !near(q[1].y, q[2].y) || !near(q[0].y, q[3].y)) {
            return false;
        }
        const float left = std::min(q[0].x, q[3].x);
        const float right = std::max(q[0].x, q[3].x);
        const float bottom = std::min(q[0].y, q[1].y);
        const float top = std::max(q[0].y, q[1].y);
        // SDL's rectangle starts at its top edge, which is the larger y in the engine's space.
        target = SDL_FRect{left, static_cast<float>(Height()) - top, right - left, top - bottom};
        int flips = SDL_FLIP_NONE;
        // The rectangle itself has lost the mirroring, so the flip carries it to the copy.
        if (q[3].x < q[0].x)
            flips |= SDL_FLIP_HORIZONTAL;
        if (q[1].y < q[0].y)
            flips |= SDL_FLIP_VERTICAL;
        flip = static_cast<SDL_RendererFlip>(flips);
        return true;
    }

    static void Tint(SDL_Texture* texture, SDL_Color color) {
        // The tint stays on a cached texture until it is set again, so each copy has to set its
        // own first.
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
    }

    void FillRect(const SDL_FRect& rect, SDL_Color color) {
        // An opaque fill needs no blending, which is much the dearer path in software.
        if (color.a == 255) {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        }
        SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer, &rect);
        if (color.a == 255) {
            // The rest of the drawing expects blending to be on.
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        }
    }

    // Whether a command paints every pixel of the frame opaquely (a clear, or an opaque flat
    // rectangle over the whole frame), so that nothing drawn before it can show.
    bool CoversFrame(const Command& command) const {
        if (command.clear) {
            return true;
        }
        const Engine::DrawPrimitive& p = command.primitive;
        // A sprite does not count even when it fills the frame, because its picture may be
        // transparent. A filled image may show only part of its rectangle.
        if (p.kind != Engine::DrawKind::Rect || p.placeholder || p.imageType == kImageTypeFilled ||
            p.color.AlphaByte() != 255) {
            return false;
        }
        SDL_FRect target{};
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        // The rectangle may reach past the frame but must not fall short on a side.
        return Upright(p, target, flip) && target.x <= 0.0f && target.y <= 0.0f &&
               target.x + target.w >= static_cast<float>(settings.width) &&
               target.y + target.h >= static_cast<float>(Height());
    }

    // The first command worth drawing: the last one outside every mask that covers the frame.
    std::size_t FirstVisible() const {
        std::size_t first = 0;
        int depth = 0;
        // In the list clear, A, clear, B the answer is 2, and the first two commands are skipped.
        // A covering command inside a mask is passed over: starting there would lose the PushMask
        // before it and its clip.
        for (std::size_t i = 0; i < pending.size(); ++i) {
            const Command& command = pending[i];
            if (!command.clear && command.primitive.kind == Engine::DrawKind::PushMask) {
                ++depth;
            } else if (!command.clear && command.primitive.kind == Engine::DrawKind::PopMask) {
                // A pop without a push is ignored, as PopClip does.
                depth = std::max(0, depth - 1);
            } else if (depth == 0 && CoversFrame(command)) {
                first = i;
            }
        }
        // Zero means either that the first command covers the frame or that none does; Rasterize
        // tests the first command to tell them apart.
        return first;
    }

    // A stand-in for missing art: its colour with a darker outline two pixels wide.
    void DrawPlaceholder(const Engine::DrawPrimitive& primitive) {
        SDL_FRect target{};
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        const SDL_Color fill = ToSdl(primitive.color);
        // The colour channels are darkened and the alpha is kept.
        const Engine::Color dark = primitive.color * Engine::Color(0.45f, 0.45f, 0.45f, 1.0f);
        const SDL_Color edge = ToSdl(dark);
        if (Upright(primitive, target, flip)) {
            FillRect(target, fill);
            // On a thin rectangle the outline gives way: at 3 pixels wide each side takes 1.5, so
            // the two meet without overlapping.
            const float w = std::min(2.0f, target.w / 2.0f);
            const float h = std::min(2.0f, target.h / 2.0f);
            FillRect({target.x, target.y, target.w, h}, edge);
            FillRect({target.x, target.y + target.h - h, target.w, h}, edge);
            // The side strips leave out the rows already drawn, or a translucent outline would be
            // blended twice at its corners.
            FillRect({target.x, target.y + h, w, target.h - 2.0f * h}, edge);
            FillRect({target.x + target.w - w, target.y + h, w, target.h - 2.0f * h}, edge);
            return;
        }
        DrawPolygon(primitive, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, nullptr, {0, 0, 1, 1});
        std::array<SDL_FPoint, 5> outline{};
        for (std::size_t i = 0; i < 5; ++i) {
            // The fifth point is the first again, which closes the outline.
            outline[i] = ToFrame(primitive.quad[i % 4]);
        }
        SDL_SetRenderDrawColor(renderer, edge.r, edge.g, edge.b, edge.a);
        SDL_RenderDrawLinesF(renderer, outline.data(), static_cast<int>(outline.size()));
    }

    // Part of the quad (u, v from 0 to 1 across it) showing part of the picture (texel
    // fractions, top row first as pictures are stored).
    void DrawPiece(const Engine::DrawPrimitive& primitive, SDL_Texture* texture, float u0, float v0, float u1,
                   float v1, float s0, float t0, float s1, float t1) {
        // A sprite without a border on one side gives DrawSliced an empty column or row, which
        // ends here.
        if (u1 <= u0 || v1 <= v0) {
            return;
        }
        const auto& quad = primitive.quad;
        const Engine::Vector2 origin = quad[0];
        const Engine::Vector2 up = quad[1] - quad[0];
        const Engine::Vector2 right = quad[3] - quad[0];
        const SDL_Color color = ToSdl(primitive.color);
        const auto at = [&](float u, float v) { return ToFrame(origin + right * u + up * v); };
        // The lower edge v0 takes t1, the lower row of the picture piece, because v grows upwards
        // and t downwards.
        const std::array<SDL_Vertex, 4> vertices = {SDL_Vertex{at(u0, v0), color, SDL_FPoint{s0, t1}},
                                                    SDL_Vertex{at(u0, v1), color, SDL_FPoint{s0, t0}},
                                                    SDL_Vertex{at(u1, v1), color, SDL_FPoint{s1, t0}},
                                                    SDL_Vertex{at(u1, v0), color, SDL_FPoint{s1, t1}}};
        static constexpr std::array<int, 6> indices = {0, 1, 2, 0, 2, 3};
        SDL_FRect target{};
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        if (Upright(primitive, target, flip)) {
            int width = 0;
            int height = 0;
            SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
            // The piece's rectangle on the frame and in the picture, as a plain copy.
            float xs[2] = {vertices[0].position.x, vertices[2].position.x};
            float ys[2] = {vertices[0].position.y, vertices[2].position.y};
            const SDL_FRect place{std::min(xs[0], xs[1]), std::min(ys[0], ys[1]), std::fabs(xs[1] - xs[0]),
                                  std::fabs(ys[1] - ys[0])};
            // The copy takes whole texels: for a picture 64 wide, s from 0.25 to 0.75 becomes 32
            // texels from column 16. A part that rounds to no texels is not drawn.
            const SDL_Rect source{static_cast<int>(std::lround(s0 * static_cast<float>(width))),
                                  static_cast<int>(std::lround(t0 * static_cast<float>(height))),
                                  static_cast<int>(std::lround((s1 - s0) * static_cast<float>(width))),
                                  static_cast<int>(std::lround((t1 - t0) * static_cast<float>(height)))};
            if (source.w > 0 && source.h > 0) {
                Tint(texture, color);
                // The place was made with a positive size, so a mirrored quad needs the flip to
                // turn each piece over as well.
                SDL_RenderCopyExF(renderer, texture, &source, &place, 0.0, nullptr, flip);
            }
            return;
        }
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }

    // Nine-slice (and tiled) drawing: the corners at the sprite's own scale, the edges stretched
    // (or repeated) along one axis, the middle along both. Borders wider than the quad shrink
    // together so the two sides meet.
    void DrawSliced(const Engine::DrawPrimitive& primitive, SDL_Texture* texture, bool tiled) {
        // The sprite must be there. DrawSprite comes here only with a texture, and it gets one
        // only from a sprite.
        const Engine::Sprite& sprite = *primitive.sprite;
        int textureWidth = 0;
        int textureHeight = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
        // The sprite's own size comes before the file's, because the border is measured in the
        // sprite's units. A picture file of another resolution then keeps its border in
        // proportion.
        const float pictureWidth = sprite.Width() > 0 ? static_cast<float>(sprite.Width()) : static_cast<float>(textureWidth);
        const float pictureHeight =
            sprite.Height() > 0 ? static_cast<float>(sprite.Height()) : static_cast<float>(textureHeight);
        // Measured along the quad's sides, so a rotated quad is cut like an upright one.
        const float quadWidth = (primitive.quad[3] - primitive.quad[0]).Magnitude();
        const float quadHeight = (primitive.quad[1] - primitive.quad[0]).Magnitude();
        if (pictureWidth <= 0.0f || pictureHeight <= 0.0f || quadWidth <= 0.0f || quadHeight <= 0.0f) {
            return;
        }
        const Engine::SpriteBorder& border = sprite.Border();
        const float scale = primitive.spritePixelScale > 0.0f ? primitive.spritePixelScale : 1.0f;
        // The border in quad fractions, shrunk together when both sides do not fit.
        float left = border.left * scale / quadWidth;
        float right = border.right * scale / quadWidth;
        float bottom = border.bottom * scale / quadHeight;
        float top = border.top * scale / quadHeight;
        // With left 0.8 and right 0.4 the sum is 1.2: they become 0.67 and 0.33, and the middle
        // column is empty.
        if (left + right > 1.0f) {
            const float shrink = 1.0f / (left + right);
            left *= shrink;
            right *= shrink;
        }
        if (bottom + top > 1.0f) {
            const float shrink = 1.0f / (bottom + top);
            bottom *= shrink;
            top *= shrink;
        }
        // The border in picture fractions (texel rows from the top).
        const float sl = std::clamp(border.left / pictureWidth, 0.0f, 1.0f);
        const float sr = 1.0f - std::clamp(border.right / pictureWidth, 0.0f, 1.0f);
        const float tt = std::clamp(border.top / pictureHeight, 0.0f, 1.0f);
        const float tb = 1.0f - std::clamp(border.bottom / pictureHeight, 0.0f, 1.0f);
        // The cut lines on the quad and in the picture. Entries with the same index belong
        // together, so cell (row, column) lies between neighbouring entries of both.
        const std::array<float, 4> us = {0.0f, left, 1.0f - right, 1.0f};
        const std::array<float, 4> vs = {0.0f, bottom, 1.0f - top, 1.0f};
        const std::array<float, 4> ss = {0.0f, sl, sr, 1.0f};
        // Rows of v run upwards, picture rows downwards.
        const std::array<float, 4> ts = {1.0f, tb, tt, 0.0f};
        // The middle's own size on the quad, for tiling.
        const float tileU = (sr - sl) * pictureWidth * scale / quadWidth;
        const float tileV = (tb - tt) * pictureHeight * scale / quadHeight;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                const float u0 = us[column], u1 = us[column + 1], v0 = vs[row], v1 = vs[row + 1];
                const float s0 = ss[column], s1 = ss[column + 1], t0 = ts[row + 1], t1 = ts[row];
                // Only the middle column repeats across and only the middle row repeats up, so
                // corners are drawn once and edges repeat along their length. A tile without size
                // would never advance the loop and is stretched instead.
                const bool repeatU = tiled && column == 1 && tileU > 0.0f && (u1 - u0) / tileU <= kMaxTiles;
                const bool repeatV = tiled && row == 1 && tileV > 0.0f && (v1 - v0) / tileV <= kMaxTiles;
                if (!repeatU && !repeatV) {
                    DrawPiece(primitive, texture, u0, v0, u1, v1, s0, t0, s1, t1);
                    continue;
                }
                // Whole tiles from the lower left, the last one cut to what is left of the span.
                for (float v = v0; v < v1 - 1e-6f; v += repeatV ? tileV : (v1 - v0)) {
                    const float vEnd = repeatV ? std::min(v1, v + tileV) : v1;
                    // A tile begins at its lower edge, so a cut one loses the top of the picture
                    // part: t1 stays and the upper row moves down.
                    const float tTop = repeatV ? t1 - (t1 - t0) * (vEnd - v) / tileV : t0;
                    for (float u = u0; u < u1 - 1e-6f; u += repeatU ? tileU : (u1 - u0)) {
                        const float uEnd = repeatU ? std::min(u1, u + tileU) : u1;
                        // The quarter tile at the end shows the first quarter of the picture's
                        // middle.
                        const float sEnd = repeatU ? s0 + (s1 - s0) * (uEnd - u) / tileU : s1;
                        DrawPiece(primitive, texture, u, v, uEnd, vEnd, s0, tTop, sEnd, t1);
                    }
                }
            }
        }
    }

    void DrawSprite(const Engine::DrawPrimitive& primitive) {
        SDL_Texture* texture = primitive.sprite ? SpriteTexture(*primitive.sprite) : nullptr;
        // A sprite without a usable picture is drawn as a placeholder, while an image with no
        // sprite goes on as a flat colour.
        if (primitive.placeholder || (primitive.sprite && texture == nullptr)) {
            DrawPlaceholder(primitive);
            return;
        }
        // Slicing without a border would be the plain stretch below. Tiling without one still
        // matters, since the whole picture is then the tile.
        if (texture != nullptr && (primitive.imageType == kImageTypeSliced || primitive.imageType == kImageTypeTiled) &&
            (!primitive.sprite->Border().IsZero() || primitive.imageType == kImageTypeTiled)) {
            DrawSliced(primitive, texture, primitive.imageType == kImageTypeTiled);
            return;
        }
        if (primitive.imageType == kImageTypeFilled) {
            // Without a texture the same polygon is filled in the primitive's colour.
            DrawPolygon(primitive,
                        FilledPolygon(primitive.fillMethod, primitive.fillAmount, primitive.fillOrigin,
                                      primitive.fillClockwise),
                        texture, {0, 0, 1, 1});
            return;
        }
        DrawQuad(primitive, texture, {0, 0, 1, 1});
    }

    // The whole quad: a fill or a copy when it is upright, geometry otherwise.
    void DrawQuad(const Engine::DrawPrimitive& primitive, SDL_Texture* texture, Engine::Rect uv) {
        SDL_FRect target{};
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        if (Upright(primitive, target, flip)) {
            if (texture == nullptr) {
                FillRect(target, ToSdl(primitive.color));
                return;
            }
        }
        if (texture != nullptr) {
            // The uv rectangle counts from the bottom and the picture from the top: a uv with y 0
            // and height 0.25 reads t from 0.75 to 1, the lowest quarter.
            DrawPiece(primitive, texture, 0.0f, 0.0f, 1.0f, 1.0f, uv.x, 1.0f - uv.YMax(), uv.XMax(), 1.0f - uv.y);
            return;
        }
        DrawPolygon(primitive, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, nullptr, uv);
    }

    void DrawText(const Engine::DrawPrimitive& primitive) {
        const Engine::Rect bounds = primitive.Bounds();
        // The line breaks come from the engine's metrics, not from the font opened here, so the
        // same text breaks in the same places whatever font is installed.
        const std::vector<Engine::TextLine> lines =
            Engine::TextMetrics::Layout(primitive.runs, primitive.fontSize, primitive.lineSpacing,
                                        primitive.wrap ? std::optional<float>(bounds.width) : std::nullopt);
        float blockHeight = 0.0f;
        for (const Engine::TextLine& line : lines) {
            blockHeight += line.height;
        }
        const float horizontal = Engine::HorizontalFraction(primitive.alignment);
        const float vertical = Engine::VerticalFractionFromTop(primitive.alignment);
        // Screen y grows upwards: the block's top edge, then each line below the previous.
        float lineTop = bounds.YMax() - (bounds.height - blockHeight) * vertical;
        struct Piece {
            const Label* label;
            SDL_Color color;
            int ascent;
        };
        // A line is gathered first and drawn afterwards, because its width and its tallest ascent
        // are needed to place its first piece.
        std::vector<Piece> pieces;
        for (const Engine::TextLine& line : lines) {
            pieces.clear();
            float width = 0.0f;
            int ascent = 0;
            int descent = 0;
            for (const Engine::TextLine::Piece& piece : line.pieces) {
                const Engine::TextRun& run = primitive.runs[piece.run];
                const float size = run.size.value_or(primitive.fontSize);
                const int style = (run.bold ? TTF_STYLE_BOLD : 0) | (run.italic ? TTF_STYLE_ITALIC : 0);
                TTF_Font* font = Font(size, style);
                // Without a font the rest of the text is given up; Font has already warned.
                if (font == nullptr) {
                    return;
                }
                const Label* label =
                    LabelOf(font, style, std::max(1, static_cast<int>(std::lround(size))), piece.text);
                if (label == nullptr) {
                    continue;
                }
                Engine::Color color = run.color.value_or(primitive.color);
                // A run's own colour still fades with the whole text: an alpha of 0.5 on each
                // gives 0.25.
                if (run.color) {
                    color.a *= primitive.color.a;
                }
                pieces.push_back({label, ToSdl(color), TTF_FontAscent(font)});
                width += static_cast<float>(label->width);
                ascent = std::max(ascent, TTF_FontAscent(font));
                // SDL_ttf reports the descent as a negative number.
                descent = std::max(descent, -TTF_FontDescent(font));
            }
            // The engine's metric laid the lines out; a real font that runs wider is narrowed
            // to the label's rectangle rather than drawn past it.
            const float scale = width > bounds.width && width > 0.0f ? bounds.width / width : 1.0f;
            float x = bounds.x + (bounds.width - width * scale) * horizontal;
            const float glyphs = static_cast<float>(ascent + descent) * scale;
            const float baselineFromTop = (line.height - glyphs) / 2.0f + static_cast<float>(ascent) * scale;
            for (const Piece& piece : pieces) {
                SDL_SetTextureColorMod(piece.label->texture, piece.color.r, piece.color.g, piece.color.b);
                SDL_SetTextureAlphaMod(piece.label->texture, piece.color.a);
                // Each piece is lowered by the difference between the line's ascent and its own,
                // so large and small runs stand on one baseline. In a line whose baseline is 22
                // down, a piece with ascent 10 starts 12 down.
                const float top = lineTop - baselineFromTop + static_cast<float>(piece.ascent) * scale;
                const SDL_FRect target{x, static_cast<float>(Height()) - top,
                                       static_cast<float>(piece.label->width) * scale,
                                       static_cast<float>(piece.label->height) * scale};
                SDL_RenderCopyF(renderer, piece.label->texture, nullptr, &target);
                x += target.w;
            }
            lineTop -= line.height;
        }
    }

    void Fill(Engine::Color color) {
        const SDL_Color sdl = ToSdl(color);
        // The colour replaces what is there, alpha included, and blending is then put back for the
        // drawing that follows.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, sdl.r, sdl.g, sdl.b, sdl.a);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }

    void Execute(const Engine::DrawPrimitive& primitive) {
        switch (primitive.kind) {
            // An image without a sprite is a flat colour, filled as its image type says.
            case Engine::DrawKind::Rect:
            case Engine::DrawKind::Sprite:
                DrawSprite(primitive);
                break;
            case Engine::DrawKind::Texture:
                if (primitive.placeholder) {
                    DrawPlaceholder(primitive);
                } else {
                    // A primitive without a texture object is a flat quad in its colour.
                    DrawQuad(primitive, primitive.texture ? TextureOf(primitive.texture) : nullptr, primitive.uvRect);
                }
                break;
            case Engine::DrawKind::Text:
                DrawText(primitive);
                break;
            case Engine::DrawKind::PushMask:
                PushClip(primitive);
                break;
            case Engine::DrawKind::PopMask:
                PopClip();
                break;
            case Engine::DrawKind::Skeleton:
                // A skeleton the engine could not pose (no bones or no attachments): its bounds.
                DrawPlaceholder(primitive);
                break;
        }
    }

    // Draws the frame's list when it differs from the one on the frame; whether it did.
    bool Rasterize() {
        // Without a new request this leaves lastChanged as it was. So a PixelAt before EndFrame
        // does the painting, EndFrame then answers false, and LastFrameChanged still tells that
        // the picture changed.
        if (renderer == nullptr || !dirty) {
            return false;
        }
        dirty = false;
        if (everDrawn && pending == shown && background == shownBackground) {
            lastChanged = false;
            return false;
        }
        // The label cache starts again between frames only: a line being drawn holds its labels.
        if (labels.size() >= kTextCacheLimit || labelBytes >= kTextCacheBytes) {
            ClearLabels();
        }
        // A mask left open by the previous list must not cut this one.
        clips.clear();
        ApplyClip();
        const std::size_t first = FirstVisible();
        // The background shows only when painting starts at the beginning with something that does
        // not cover the frame.
        if (first == 0 && (pending.empty() || !CoversFrame(pending.front()))) {
            Fill(background);
        }
        for (std::size_t i = first; i < pending.size(); ++i) {
            const Command& command = pending[i];
            if (command.clear) {
                // A camera's clear covers the whole frame, masks or not.
                SDL_RenderSetClipRect(renderer, nullptr);
                Fill(command.clearColor);
                // The masks open around the clear go on for the commands after it.
                ApplyClip();
            } else {
                Execute(command.primitive);
            }
        }
        // SDL may hold drawing back in a batch; PixelAt and DesktopWindow::Present read the
        // surface's memory directly.
        SDL_RenderFlush(renderer);
        // A copy, because LegibilityFrame still reads the pending list after the frame is painted.
        shown = pending;
        shownBackground = background;
        everDrawn = true;
        lastChanged = true;
        return true;
    }

    void PushClip(const Engine::DrawPrimitive& primitive) {
        const Engine::Rect bounds = primitive.Bounds();
        // SDL's rectangle begins at the upper left, which is the largest y of the bounds.
        const SDL_FPoint topLeft = ToFrame({bounds.x, bounds.YMax()});
        SDL_Rect rect{static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)),
                      static_cast<int>(std::lround(bounds.width)),
                      static_cast<int>(std::lround(bounds.height))};
        if (!clips.empty()) {
            SDL_Rect inside{};
            // A mask inside another shows only what both allow: 50 by 50 at (80, 20) within 100 by
            // 100 at the origin leaves 20 by 50. Masks that do not meet become an empty entry,
            // which ApplyClip turns into a clip outside the frame.
            if (!SDL_IntersectRect(&clips.back(), &rect, &inside)) {
                inside = SDL_Rect{0, 0, 0, 0};
            }
            rect = inside;
        }
        clips.push_back(rect);
        ApplyClip();
    }
    void PopClip() {
        // A pop too many changes nothing, and FirstVisible counts the same way.
        if (!clips.empty()) {
            clips.pop_back();
        }
        ApplyClip();
    }
    void ApplyClip() {
        if (clips.empty()) {
            SDL_RenderSetClipRect(renderer, nullptr);
        } else if (clips.back().w <= 0 || clips.back().h <= 0) {
            // SDL reads an empty rectangle as no clip; a mask of no size shows nothing.
            const SDL_Rect outside{-2, -2, 1, 1};
            SDL_RenderSetClipRect(renderer, &outside);
        } else {
            SDL_RenderSetClipRect(renderer, &clips.back());
        }
    }
};

std::filesystem::path SoftwareCanvasRenderer::DefaultFontFile() {
    const char* setting = std::getenv(kFontSetting);
    // The file is not checked here; a wrong path shows up as the warning in Font.
    return setting != nullptr && *setting != '\0' ? std::filesystem::path(setting)
                                                  : std::filesystem::path(kSystemFont);
}

// A failure leaves the renderer null and the reason in error, so callers test IsReady before
// relying on the frame.
SoftwareCanvasRenderer::SoftwareCanvasRenderer(Settings settings) : impl_(std::make_unique<Impl>()) {
    impl_->settings = std::move(settings);
    const int width = impl_->settings.width;
    const int height = impl_->settings.height;
    if (width < 1 || height < 1) {
        impl_->error = "the frame needs a size of at least 1 by 1";
        return;
    }
    auto* window = static_cast<SDL_Window*>(impl_->settings.window);
    if (window != nullptr && impl_->settings.windowRenderer == WindowRenderer::Accelerated && !HasGraphicsDevice()) {
        // Without a graphics device an accelerated renderer would be a driver rasterising on the
        // processor, slower than ours and holding a hundred megabytes of libraries.
        Base::Log::Info(kLogPrefix, "no graphics device: the frame is drawn in memory");
        window = nullptr;
    }
    if (window != nullptr) {
        const Uint32 flags = impl_->settings.windowRenderer == WindowRenderer::Accelerated ? SDL_RENDERER_ACCELERATED
                                                                                          : SDL_RENDERER_SOFTWARE;
        // Not fatal: MakeOnWindow leaves no renderer behind, and the block below draws in memory
        // instead.
        if (!impl_->MakeOnWindow(window, flags)) {
            Base::Log::Warning(kLogPrefix, std::string("the window's renderer is not available, drawing in memory: ") +
                                               SDL_GetError());
        }
    }
    if (impl_->renderer == nullptr) {
        // The window shows the frame through a plain surface, not through a GL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // PixelAt takes its bytes apart by this format, so the two must change together.
        impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (impl_->surface != nullptr) {
            impl_->renderer = SDL_CreateSoftwareRenderer(impl_->surface);
        }
    }
    if (impl_->renderer == nullptr) {
        impl_->error = std::string("cannot make the frame: ") + SDL_GetError();
        return;
    }
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
    // The result is not looked at: a format that is not available fails later, when a picture in
    // it is loaded.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    impl_->ttfReady = TTF_Init() == 0;
    if (!impl_->ttfReady) {
        Base::Log::Warning(kLogPrefix, std::string("texts are not drawn: ") + TTF_GetError());
    }
}

SoftwareCanvasRenderer::~SoftwareCanvasRenderer() = default;

bool SoftwareCanvasRenderer::IsReady() const {
    return impl_->renderer != nullptr;
}
const std::string& SoftwareCanvasRenderer::Error() const {
    return impl_->error;
}
int SoftwareCanvasRenderer::Width() const {
    // Zero without a frame, which makes PixelAt reject every position.
    return impl_->surface != nullptr ? impl_->surface->w : (impl_->target != nullptr ? impl_->settings.width : 0);
}
int SoftwareCanvasRenderer::Height() const {
    return impl_->Height();
}
void* SoftwareCanvasRenderer::Surface() const {
    // Null when the frame lives on a window's renderer; DesktopWindow::Present asks OnWindow
    // first.
    return impl_->surface;
}

void SoftwareCanvasRenderer::BeginFrame(Engine::Color background) {
    // Only the list starts again. The painted frame and the shown list stay for the comparison in
    // Rasterize.
    impl_->pending.clear();
    impl_->background = background;
    impl_->dirty = true;
}

void SoftwareCanvasRenderer::Draw(const Engine::DrawPrimitive& primitive) {
    impl_->pending.push_back({false, Engine::Color::Clear(), primitive});
    impl_->dirty = true;
}

void SoftwareCanvasRenderer::Clear(Engine::Color color) {
    impl_->pending.push_back({true, color, {}});
    impl_->dirty = true;
}

bool SoftwareCanvasRenderer::EndFrame() {
    return impl_->Rasterize();
}

void SoftwareCanvasRenderer::Invalidate() {
    // Makes the next Rasterize paint even an unchanged list. Cached pictures, fonts and labels are
    // kept.
    impl_->everDrawn = false;
    impl_->dirty = true;
}

bool SoftwareCanvasRenderer::LastFrameChanged() const {
    return impl_->lastChanged;
}

Engine::Color SoftwareCanvasRenderer::PixelAt(int x, int y) const {
    // Paints what is pending first, so a pixel can be read before EndFrame.
    impl_->Rasterize();
    if (impl_->renderer == nullptr || x < 0 || y < 0 || x >= Width() || y >= Height()) {
        return Engine::Color::Clear();
    }
    SDL_RenderFlush(impl_->renderer);
    // Here y counts pixels from the bottom: on a frame 960 high, y 0 is row 959.
    const int row = Height() - 1 - y;
    std::uint32_t value = 0;
    if (impl_->surface != nullptr) {
        const auto* pixels = static_cast<const std::uint8_t*>(impl_->surface->pixels);
        // Rows are pitch bytes apart, which may be more than four times the width.
        std::memcpy(&value, pixels + static_cast<std::ptrdiff_t>(row) * impl_->surface->pitch + x * 4, sizeof value);
    } else {
        const SDL_Rect one{x, row, 1, 1};
        // This reads the bound target, which is the frame because PresentOnWindow binds it again.
        SDL_RenderReadPixels(impl_->renderer, &one, SDL_PIXELFORMAT_ARGB8888, &value, 4);
    }
    // Alpha is in the highest byte: 0xFF336699 is red 0x33, green 0x66, blue 0x99 and fully
    // opaque.
    return Engine::Color::FromBytes(static_cast<int>((value >> 16) & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                                    static_cast<int>(value & 0xFFu), static_cast<int>((value >> 24) & 0xFFu));
}

Engine::LegibilityFrame SoftwareCanvasRenderer::LegibilityFrame() const {
    Engine::LegibilityFrame frame;
    frame.width = Width();
    frame.height = Height();
    for (const Impl::Command& command : impl_->pending) {
        if (!command.clear) {
            frame.primitives.push_back(command.primitive);
        }
    }
    // Without a renderer the primitives are returned with neither of the two callbacks set.
    if (!IsReady()) {
        return frame;
    }
    Impl& impl = *impl_;
    // Kept for later calls, so its pictures stay loaded and an unchanged backdrop is not painted
    // again.
    if (impl.backdrop == nullptr) {
        Settings settings = impl.settings;
        // The second renderer draws in memory and leaves the window to this one.
        settings.window = nullptr;
        impl.backdrop = std::make_unique<SoftwareCanvasRenderer>(settings);
    }
    SoftwareCanvasRenderer& backdrop = *impl.backdrop;
    backdrop.BeginFrame(impl.background);
    for (const Impl::Command& command : impl.pending) {
        if (command.clear) {
            backdrop.Clear(command.clearColor);
        } else if (command.primitive.kind != Engine::DrawKind::Text) {
            backdrop.Draw(command.primitive);
        }
    }
    backdrop.EndFrame();
    // Both callbacks refer into this renderer, so the returned frame must not outlive it. The next
    // call gives the backdrop a new list, and an older frame would then read the newer picture.
    frame.backdrop = [&backdrop](int x, int y) { return backdrop.PixelAt(x, y); };
    frame.lineWidth = [&impl](const Engine::DrawPrimitive& text, const Engine::TextLine& line) {
        float width = 0.0f;
        for (const Engine::TextLine::Piece& piece : line.pieces) {
            const Engine::TextRun& run = text.runs[piece.run];
            const int style = (run.bold ? TTF_STYLE_BOLD : 0) | (run.italic ? TTF_STYLE_ITALIC : 0);
            TTF_Font* font = impl.Font(run.size.value_or(text.fontSize), style);
            int w = 0;
            int h = 0;
            // If one piece cannot be measured the engine's width stands for the whole line, rather
            // than a mix of two metrics. The width is the font's own, before DrawText narrows the
            // line to its bounds.
            if (font == nullptr || TTF_SizeUTF8(font, piece.text.c_str(), &w, &h) != 0) {
                return line.width;
            }
            width += static_cast<float>(w);
        }
        return width;
    };
    return frame;
}

bool SoftwareCanvasRenderer::SavePng(const std::filesystem::path& file, std::string& error) const {
    if (!IsReady()) {
        error = impl_->error;
        return false;
    }
    impl_->Rasterize();
    // The surface in memory is saved as it is; a frame on a window's renderer is first read back
    // into a surface of its own.
    SDL_Surface* picture = impl_->surface;
    SDL_Surface* read = nullptr;
    if (picture == nullptr) {
        read = SDL_CreateRGBSurfaceWithFormat(0, Width(), Height(), 32, SDL_PIXELFORMAT_ARGB8888);
        if (read == nullptr ||
            SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, read->pixels, read->pitch) != 0) {
            error = std::string("cannot read the frame: ") + SDL_GetError();
            SDL_FreeSurface(read);
            return false;
        }
        picture = read;
    }
    const bool saved = IMG_SavePNG(picture, file.string().c_str()) == 0;
    // Null when the frame was in memory, which SDL_FreeSurface accepts; the renderer's own surface
    // is not freed here.
    SDL_FreeSurface(read);
    if (!saved) {
        error = "cannot write " + file.string() + ": " + IMG_GetError();
        return false;
    }
    return true;
}

bool SoftwareCanvasRenderer::OnWindow() const {
    return impl_->target != nullptr;
}

const std::string& SoftwareCanvasRenderer::RendererName() const {
    return impl_->rendererName;
}

void SoftwareCanvasRenderer::PresentOnWindow(int left, int top, int width, int height) const {
    if (impl_->target == nullptr) {
        return;
    }
    // Must come before the target is switched, or the commands would be drawn on the window
    // instead of the frame.
    impl_->Rasterize();
    SDL_Renderer* renderer = impl_->renderer;
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    // A mask's clip would otherwise cut the bars and the frame.
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderClear(renderer);
    const SDL_Rect place{left, top, width, height};
    // The frame is copied as it stands: its alpha must not let the black behind it through.
    SDL_SetTextureBlendMode(impl_->target, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, impl_->target, nullptr, &place);
    SDL_RenderPresent(renderer);
    // The target, blending and clip go back to what Rasterize and PixelAt expect.
    SDL_SetRenderTarget(renderer, impl_->target);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    impl_->ApplyClip();
}

}  // namespace Platform
