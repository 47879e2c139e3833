#pragma once
// The engine's random source for effects and choices that need no agreement between devices
// (the shared board stream is the game's own generator). Process-wide, main thread only.
// Deterministic: the same seed gives the same sequence; it starts from a fixed seed so headless
// runs repeat, and the real-time runner seeds it from the clock.
#include <array>
#include <cstdint>

#include "engine/math/Vector2.h"

namespace Engine {

class Random {
public:
    static void InitState(std::uint32_t seed);

    // An integer in [min, max); min when max <= min.
    static int Range(int min, int max);
    // A float in [min, max], both ends included; the bounds may come in either order.
    static float Range(float min, float max);
    // A float in [0, 1], both ends included.
    static float Value();
    // A point inside the circle of radius 1 around the origin, uniform over its area.
    static Vector2 InsideUnitCircle();

private:
    friend class Loop;
    static void Reset() { InitState(kDefaultSeed); }
    static std::uint32_t Next();

    static constexpr std::uint32_t kDefaultSeed = 0x2545F491u;

    // Spreads a 32-bit seed over the generator state (splitmix64); no state word may be zero.
    static constexpr std::array<std::uint32_t, 4> SeedState(std::uint32_t seed) {
        std::array<std::uint32_t, 4> state{};
        std::uint64_t x = seed;
        for (std::uint32_t& word : state) {
            do {
                x += 0x9E3779B97F4A7C15ull;
                std::uint64_t z = x;
                z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
                z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
                word = static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
            } while (word == 0);
        }
        return state;
    }

    static inline std::array<std::uint32_t, 4> state_ = SeedState(kDefaultSeed);
};

}  // namespace Engine
