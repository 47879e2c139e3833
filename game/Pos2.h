#pragma once
#include <cstdint>
#include <string>

namespace Ornavel::Game {

// A board position: x is the column (0 at the left), y the row (0 at the bottom).
struct Pos2 {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr Pos2() = default;
    constexpr Pos2(std::int32_t x, std::int32_t y) : x(x), y(y) {}

    // No position, e.g. no selection; lies on no board.
    static const Pos2 nonePos;
    static const Pos2 onePos;
    static const Pos2 zeroPos;

    // (index / column, index - column * (index / column)).
    static constexpr Pos2 Pars(std::int32_t index, std::int32_t column) {
        return {index / column, index - column * (index / column)};
    }

    constexpr bool operator==(const Pos2&) const = default;
    constexpr Pos2 operator+(Pos2 o) const { return {x + o.x, y + o.y}; }
    constexpr Pos2 operator-(Pos2 o) const { return {x - o.x, y - o.y}; }
    constexpr Pos2 operator-() const { return {-x, -y}; }
    constexpr Pos2 operator*(std::int32_t k) const { return {x * k, y * k}; }
    constexpr Pos2 operator/(std::int32_t k) const { return {x / k, y / k}; }

    std::string ToString() const;
};

inline constexpr Pos2 Pos2::nonePos{INT32_MIN, INT32_MIN};
inline constexpr Pos2 Pos2::onePos{1, 1};
inline constexpr Pos2 Pos2::zeroPos{0, 0};

}  // namespace Ornavel::Game
