#pragma once
// Draws the UI's primitives into a frame in memory, with SDL's software renderer: flat colours,
// sprites and textures (decoded from their files or bytes on first use), filled images, texts
// with a real font in the rectangles the engine laid out, and masks as clip rectangles. The
// frame has the engine's screen size; the desktop window scales it onto its own surface, tests
// read its pixels and a screenshot saves it. SDL stays behind this header.
//
// A sprite is looked for as a picture file under the resources folder (its resource path plus
// ".png" or ".jpg"); a sprite registered in code or not found, a texture made in code or one
// whose bytes do not decode, draws as its graphic's flat colour, so nothing on screen vanishes.
//
// Main thread only, like the UI it draws.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/ui/canvas/Color.h"
#include "engine/ui/canvas/ICanvasRenderer.h"

namespace Platform {

class SoftwareCanvasRenderer final : public Engine::ICanvasRenderer {
public:
    struct Settings {
        int width = 0;
        int height = 0;
        // A TrueType font; texts are not drawn when it cannot be opened (a warning says so once).
        std::filesystem::path fontFile;
        // Where sprite files are looked for.
        std::filesystem::path resourcesFolder;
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

    // Clears the frame and forgets any mask left open.
    void BeginFrame(Engine::Color background = Engine::Color::Black());
    void Draw(const Engine::DrawPrimitive& primitive) override;

    // The colour of a pixel, in screen pixels with the origin at the lower left as the
    // primitives give them; clear outside the frame.
    Engine::Color PixelAt(int x, int y) const;
    // The frame as a PNG file.
    bool SavePng(const std::filesystem::path& file, std::string& error) const;

    // The frame's surface (an SDL_Surface, ARGB8888), for the desktop window.
    void* Surface() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Platform
