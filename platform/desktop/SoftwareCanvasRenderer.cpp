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
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Rendered labels kept for later frames; past this many the cache starts again.
constexpr std::size_t kTextCacheLimit = 1024;

// The image type and fill method numbers of the UI's images.
constexpr int kImageTypeFilled = 3;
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
        const float from = origin == 1 ? 1.0f - amount : 0.0f;
        const float to = origin == 1 ? 1.0f : amount;
        if (method == kHorizontal) {
            return {{from, 0.0f}, {from, 1.0f}, {to, 1.0f}, {to, 0.0f}};
        }
        return {{0.0f, from}, {0.0f, to}, {1.0f, to}, {1.0f, from}};
    }
    // Radial fills sweep around a centre: a corner (90), an edge's middle (180) or the middle.
    UnitPoint centre{0.5f, 0.5f};
    float sweep = 360.0f;
    float start = 0.0f;
    origin &= 3;
    if (method == kRadial90) {
        static constexpr std::array<UnitPoint, 4> corners = {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
        static constexpr std::array<float, 4> lows = {0.0f, -90.0f, 180.0f, 90.0f};
        centre = corners[origin];
        sweep = 90.0f;
        start = clockwise ? lows[origin] + sweep : lows[origin];
    } else if (method == kRadial180) {
        static constexpr std::array<UnitPoint, 4> edges = {{{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}}};
        static constexpr std::array<float, 4> lows = {0.0f, -90.0f, 180.0f, 90.0f};
        centre = edges[origin];
        sweep = 180.0f;
        start = clockwise ? lows[origin] + sweep : lows[origin];
    } else {
        static constexpr std::array<float, 4> starts = {-90.0f, 0.0f, 90.0f, 180.0f};
        start = starts[origin];
    }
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
        if (du == 0.0f && dv == 0.0f) {
            continue;
        }
        const float base = std::atan2(dv, du) * 180.0f / std::numbers::pi_v<float>;
        for (float turn = -720.0f; turn <= 720.0f; turn += 360.0f) {
            if (base + turn > low && base + turn < high) {
                angles.push_back(base + turn);
            }
        }
    }
    std::sort(angles.begin(), angles.end());
    std::vector<UnitPoint> polygon = {centre};
    for (const float angle : angles) {
        const float radians = angle * std::numbers::pi_v<float> / 180.0f;
        const float du = std::cos(radians);
        const float dv = std::sin(radians);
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

}  // namespace

struct SoftwareCanvasRenderer::Impl {
    Settings settings;
    std::string error;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool ttfReady = false;
    bool fontWarned = false;
    std::vector<SDL_Rect> clips;
    // Null for a sprite known to have no picture file.
    std::unordered_map<std::string, SDL_Texture*> sprites;
    struct TextureEntry {
        std::weak_ptr<const Engine::Texture2D> owner;
        SDL_Texture* texture = nullptr;
    };
    std::map<const Engine::Texture2D*, TextureEntry> textures;
    std::map<std::pair<int, int>, TTF_Font*> fonts;
    struct Label {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    std::unordered_map<std::string, Label> labels;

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
        if (renderer != nullptr)
            SDL_DestroyRenderer(renderer);
        if (surface != nullptr)
            SDL_FreeSurface(surface);
        if (ttfReady)
            TTF_Quit();
    }

    void ClearLabels() {
        for (auto& [key, label] : labels) {
            SDL_DestroyTexture(label.texture);
        }
        labels.clear();
    }

    int Height() const { return surface != nullptr ? surface->h : 0; }
    SDL_FPoint ToFrame(Engine::Vector2 point) const {
        return {point.x, static_cast<float>(Height()) - point.y};
    }

    SDL_Texture* FromSurface(SDL_Surface* picture) {
        if (picture == nullptr) {
            return nullptr;
        }
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
        SDL_FreeSurface(picture);
        if (texture != nullptr) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
        return texture;
    }

    SDL_Texture* SpriteTexture(const Engine::Sprite& sprite) {
        const auto found = sprites.find(sprite.Path());
        if (found != sprites.end()) {
            return found->second;
        }
        SDL_Texture* texture = nullptr;
        if (!settings.resourcesFolder.empty()) {
            for (const char* extension : {".png", ".jpg", ".jpeg", ".svg"}) {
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
        if (found != textures.end() && found->second.owner.lock() == texture) {
            return found->second.texture;
        }
        if (found != textures.end()) {
            // The address belongs to a newer texture now.
            if (found->second.texture != nullptr)
                SDL_DestroyTexture(found->second.texture);
            textures.erase(found);
        }
        SDL_Texture* made = nullptr;
        const auto& bytes = texture->Encoded();
        if (!bytes.empty()) {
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
        const int pixels = std::max(1, static_cast<int>(std::lround(size)));
        const auto key = std::make_pair(pixels, style);
        const auto found = fonts.find(key);
        if (found != fonts.end()) {
            return found->second;
        }
        TTF_Font* font = TTF_OpenFont(settings.fontFile.string().c_str(), pixels);
        if (font == nullptr && !fontWarned) {
            fontWarned = true;
            Base::Log::Warning(kLogPrefix,
                               "texts are not drawn: cannot open the font " + settings.fontFile.string());
        }
        if (font != nullptr) {
            TTF_SetFontStyle(font, style);
        }
        fonts.emplace(key, font);
        return font;
    }

    const Label* LabelOf(TTF_Font* font, int style, int pixels, const std::string& text) {
        std::string key = std::to_string(pixels) + "/" + std::to_string(style) + "/" + text;
        const auto found = labels.find(key);
        if (found != labels.end()) {
            return &found->second;
        }
        if (labels.size() >= kTextCacheLimit) {
            ClearLabels();
        }
        SDL_Texture* texture =
            FromSurface(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
        if (texture == nullptr) {
            return nullptr;
        }
        Label label{texture, 0, 0};
        SDL_QueryTexture(texture, nullptr, nullptr, &label.width, &label.height);
        return &labels.emplace(std::move(key), label).first->second;
    }

    // The unit square's polygon mapped onto the quad, drawn as a fan.
    void DrawPolygon(const Engine::DrawPrimitive& primitive, const std::vector<UnitPoint>& polygon,
                     SDL_Texture* texture, Engine::Rect uv) {
        if (polygon.size() < 3) {
            return;
        }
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
        for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
            indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
        }
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
    }

    void DrawSprite(const Engine::DrawPrimitive& primitive) {
        SDL_Texture* texture = primitive.sprite ? SpriteTexture(*primitive.sprite) : nullptr;
        const std::vector<UnitPoint> polygon =
            primitive.imageType == kImageTypeFilled
                ? FilledPolygon(primitive.fillMethod, primitive.fillAmount, primitive.fillOrigin,
                                primitive.fillClockwise)
                : std::vector<UnitPoint>{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        DrawPolygon(primitive, polygon, texture, {0, 0, 1, 1});
    }

    void DrawText(const Engine::DrawPrimitive& primitive) {
        const Engine::Rect bounds = primitive.Bounds();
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
                if (font == nullptr) {
                    return;
                }
                const Label* label =
                    LabelOf(font, style, std::max(1, static_cast<int>(std::lround(size))), piece.text);
                if (label == nullptr) {
                    continue;
                }
                Engine::Color color = run.color.value_or(primitive.color);
                if (run.color) {
                    color.a *= primitive.color.a;
                }
                pieces.push_back({label, ToSdl(color), TTF_FontAscent(font)});
                width += static_cast<float>(label->width);
                ascent = std::max(ascent, TTF_FontAscent(font));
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

    void PushClip(const Engine::DrawPrimitive& primitive) {
        const Engine::Rect bounds = primitive.Bounds();
        const SDL_FPoint topLeft = ToFrame({bounds.x, bounds.YMax()});
        SDL_Rect rect{static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)),
                      static_cast<int>(std::lround(bounds.width)),
                      static_cast<int>(std::lround(bounds.height))};
        if (!clips.empty()) {
            SDL_Rect inside{};
            if (!SDL_IntersectRect(&clips.back(), &rect, &inside)) {
                inside = SDL_Rect{0, 0, 0, 0};
            }
            rect = inside;
        }
        clips.push_back(rect);
        ApplyClip();
    }
    void PopClip() {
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
    return setting != nullptr && *setting != '\0' ? std::filesystem::path(setting)
                                                  : std::filesystem::path(kSystemFont);
}

SoftwareCanvasRenderer::SoftwareCanvasRenderer(Settings settings) : impl_(std::make_unique<Impl>()) {
    impl_->settings = std::move(settings);
    const int width = impl_->settings.width;
    const int height = impl_->settings.height;
    if (width < 1 || height < 1) {
        impl_->error = "the frame needs a size of at least 1 by 1";
        return;
    }
    impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (impl_->surface != nullptr) {
        impl_->renderer = SDL_CreateSoftwareRenderer(impl_->surface);
    }
    if (impl_->renderer == nullptr) {
        impl_->error = std::string("cannot make the frame: ") + SDL_GetError();
        return;
    }
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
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
    return impl_->surface != nullptr ? impl_->surface->w : 0;
}
int SoftwareCanvasRenderer::Height() const {
    return impl_->Height();
}
void* SoftwareCanvasRenderer::Surface() const {
    return impl_->surface;
}

void SoftwareCanvasRenderer::BeginFrame(Engine::Color background) {
    if (!IsReady()) {
        return;
    }
    impl_->clips.clear();
    impl_->ApplyClip();
    const SDL_Color color = ToSdl(background);
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(impl_->renderer, color.r, color.g, color.b, color.a);
    SDL_RenderClear(impl_->renderer);
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
}

void SoftwareCanvasRenderer::Draw(const Engine::DrawPrimitive& primitive) {
    if (!IsReady()) {
        return;
    }
    switch (primitive.kind) {
        // An image without a sprite is a flat colour, filled as its image type says.
        case Engine::DrawKind::Rect:
        case Engine::DrawKind::Sprite:
            impl_->DrawSprite(primitive);
            break;
        case Engine::DrawKind::Texture:
            impl_->DrawPolygon(primitive, {{0, 0}, {0, 1}, {1, 1}, {1, 0}},
                               primitive.texture ? impl_->TextureOf(primitive.texture) : nullptr,
                               primitive.uvRect);
            break;
        case Engine::DrawKind::Text:
            impl_->DrawText(primitive);
            break;
        case Engine::DrawKind::PushMask:
            impl_->PushClip(primitive);
            break;
        case Engine::DrawKind::PopMask:
            impl_->PopClip();
            break;
        case Engine::DrawKind::Skeleton:
            // Skeletal animations have no desktop player; their place stays as it is.
            break;
    }
}

Engine::Color SoftwareCanvasRenderer::PixelAt(int x, int y) const {
    SDL_Surface* surface = impl_->surface;
    if (surface == nullptr || x < 0 || y < 0 || x >= surface->w || y >= surface->h) {
        return Engine::Color::Clear();
    }
    SDL_RenderFlush(impl_->renderer);
    const int row = surface->h - 1 - y;
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    std::uint32_t value = 0;
    std::memcpy(&value, pixels + static_cast<std::ptrdiff_t>(row) * surface->pitch + x * 4, sizeof value);
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(value, surface->format, &r, &g, &b, &a);
    return Engine::Color::FromBytes(r, g, b, a);
}

bool SoftwareCanvasRenderer::SavePng(const std::filesystem::path& file, std::string& error) const {
    if (!IsReady()) {
        error = impl_->error;
        return false;
    }
    SDL_RenderFlush(impl_->renderer);
    if (IMG_SavePNG(impl_->surface, file.string().c_str()) != 0) {
        error = "cannot write " + file.string() + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace Platform
