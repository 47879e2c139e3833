#pragma once
// Draws the frame's primitives into a frame in memory, with SDL's software renderer: flat
// colours, sprites and textures (decoded from their files or bytes on first use, then copied as
// cached textures), sliced and tiled sprites from their borders, filled images, texts with a real
// font in the rectangles the engine laid out, masks as clip rectangles, and the cameras' clears.
// The frame has the engine's screen size; the desktop window scales it onto its own surface,
// tests read its pixels and a screenshot saves it. SDL stays behind this header.
//
// A frame is the list of what it shows: `BeginFrame` starts one, `Draw` and `Clear` add to it,
// and it is drawn (by `EndFrame`, or on the first read of its pixels) only when the list differs
// from the one drawn last, so a still scene costs the list and a comparison.
//
// A sprite is looked for as a picture file under the resources folder (its resource path plus
// ".png" or ".jpg"); a sprite registered in code or not found, and a placeholder the engine asks
// for, draws as its graphic's flat colour with a darker outline, so nothing on screen vanishes;
// a texture made in code or one whose bytes do not decode draws as its flat colour.
//
// Main thread only, like the UI it draws.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Legibility.h"
#include "engine/ui/canvas/Color.h"
#include "engine/ui/canvas/ICanvasRenderer.h"

namespace Platform {

class SoftwareCanvasRenderer final : public Engine::ICanvasRenderer {
public:
    enum class WindowRenderer { Accelerated, Software };

    struct Settings {
        int width = 0;
        int height = 0;
        // A TrueType font; texts are not drawn when it cannot be opened (a warning says so once).
        std::filesystem::path fontFile;
        // Where sprite files are looked for.
        std::filesystem::path resourcesFolder;
        // A window (an SDL_Window) to draw on with a renderer of its own, of the kind below; when
        // the display offers none the frame is drawn in memory as without a window.
        void* window = nullptr;
        WindowRenderer windowRenderer = WindowRenderer::Accelerated;
    };

    // The font of the "ORNAVEL_FONT" setting, else the system's DejaVu Sans.
    static std::filesystem::path DefaultFontFile();

    explicit SoftwareCanvasRenderer(Settings settings);
    ~SoftwareCanvasRenderer() override;
    SoftwareCanvasRenderer(const SoftwareCanvasRenderer&) = delete;
    SoftwareCanvasRenderer& operator=(const SoftwareCanvasRenderer&) = delete;

    // False when SDL could not make the frame; `Error` says why and drawing does nothing.
    bool IsReady() const;
    const std::string& Error() const;
    int Width() const;
    int Height() const;

    // Starts a frame on the background colour, forgetting any mask left open.
    void BeginFrame(Engine::Color background = Engine::Color::Black());
    void Draw(const Engine::DrawPrimitive& primitive) override;
    void Clear(Engine::Color color) override;
    // Draws the frame if it changed since the last one drawn; whether it did.
    bool EndFrame();
    // Whether the last frame drawn or compared differed from the one before it.
    bool LastFrameChanged() const;
    // The next frame is drawn whatever it shows (the picture was lost, or to measure drawing).
    void Invalidate();

    // The colour of a pixel, in screen pixels with the origin at the lower left as the
    // primitives give them; clear outside the frame.
    Engine::Color PixelAt(int x, int y) const;
    // The frame as the legibility check reads it: its primitives, its pixels drawn again without
    // texts (on a second frame in memory, kept for the next check) and its lines measured in the
    // font it draws with. The frame's functions refer to this renderer and its current frame:
    // use it before the next `BeginFrame`.
    Engine::LegibilityFrame LegibilityFrame() const;
    // The frame as a PNG file.
    bool SavePng(const std::filesystem::path& file, std::string& error) const;

    // The frame's surface (an SDL_Surface, ARGB8888), for the desktop window; null when the frame
    // is drawn on the window's renderer.
    void* Surface() const;
    // Whether the frame is drawn on a window's renderer, and that renderer's name ("software"
    // for a frame in memory).
    bool OnWindow() const;
    const std::string& RendererName() const;
    // On a window's renderer: shows the frame in that rectangle of the window (pixels from the
    // top left), black around it.
    void PresentOnWindow(int left, int top, int width, int height) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Platform
