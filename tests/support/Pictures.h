#pragma once
// Small picture files for drawing tests: each pixel's colour from a function, saved as PNG under
// a folder at a resource path, so the desktop renderer finds them as it finds sprites.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/ui/canvas/Color.h"

namespace TestSupport {

// `colour(x, y)` with x to the right and y down from the picture's top row, as files store it.
inline bool WritePicture(const std::filesystem::path& folder, const std::string& resourcePath, int width,
                         int height, const std::function<Engine::Color(int, int)>& colour) {
    const std::filesystem::path file = folder / (resourcePath + ".png");
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return false;
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Engine::Color c = colour(x, y);
            const std::uint32_t value =
                SDL_MapRGBA(surface->format, c.RedByte(), c.GreenByte(), c.BlueByte(), c.AlphaByte());
            std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4, &value, 4);
        }
    }
    const bool saved = IMG_SavePNG(surface, file.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

inline bool WriteSolidPicture(const std::filesystem::path& folder, const std::string& resourcePath, int width,
                              int height, Engine::Color colour) {
    return WritePicture(folder, resourcePath, width, height, [colour](int, int) { return colour; });
}

}  // namespace TestSupport
