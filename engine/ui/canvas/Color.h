#pragma once
// A colour with float channels in 0..1 (red, green, blue, alpha): graphic colours, tints, colour
// tables. A plain value; no owner, no frame phase. `FromBytes` reads the 0..255 form that designers
// write ("43/130/224/255").
#include <cstdint>

namespace Engine {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color FromBytes(int red, int green, int blue, int alpha = 255) {
        return {static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f,
                static_cast<float>(blue) / 255.0f, static_cast<float>(alpha) / 255.0f};
    }
    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // Channels clamped to 0..1 and rounded to the nearest byte.
    std::uint8_t RedByte() const { return ToByte(r); }
    std::uint8_t GreenByte() const { return ToByte(g); }
    std::uint8_t BlueByte() const { return ToByte(b); }
    std::uint8_t AlphaByte() const { return ToByte(a); }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // Linear blend with t clamped to 0..1.
    static constexpr Color Lerp(Color from, Color to, float t) {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }

    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr bool operator==(const Color&) const = default;

private:
    static std::uint8_t ToByte(float v) {
        const float clamped = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
        return static_cast<std::uint8_t>(clamped * 255.0f + 0.5f);
    }
};

}  // namespace Engine
