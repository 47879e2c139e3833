#pragma once
#include <cstdint>
#include <stdexcept>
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
        const std::int32_t q = Divide(index, column);
        return {q, Wrap(U(index) - U(column) * U(q))};
    }

    // The arithmetic wraps around 32 bits, as two's-complement hardware does, so that it is
    // defined for every value: nonePos plus or minus any offset on a board still lies on no
    // board, and -nonePos is nonePos. Division by 0 throws std::domain_error.
    constexpr bool operator==(const Pos2&) const = default;
    constexpr Pos2 operator+(Pos2 o) const { return {Wrap(U(x) + U(o.x)), Wrap(U(y) + U(o.y))}; }
    constexpr Pos2 operator-(Pos2 o) const { return {Wrap(U(x) - U(o.x)), Wrap(U(y) - U(o.y))}; }
    constexpr Pos2 operator-() const { return {Wrap(0u - U(x)), Wrap(0u - U(y))}; }
    constexpr Pos2 operator*(std::int32_t k) const { return {Wrap(U(x) * U(k)), Wrap(U(y) * U(k))}; }
    constexpr Pos2 operator/(std::int32_t k) const { return {Divide(x, k), Divide(y, k)}; }

    std::string ToString() const;

private:
    static constexpr std::uint32_t U(std::int32_t v) { return static_cast<std::uint32_t>(v); }
    static constexpr std::int32_t Wrap(std::uint32_t v) { return static_cast<std::int32_t>(v); }
    static constexpr std::int32_t Divide(std::int32_t v, std::int32_t k) {
        if (k == 0)
            throw std::domain_error("Pos2: division by 0");
        // INT32_MIN / -1 is the one quotient that does not fit; it wraps like the negation.
        return k == -1 ? Wrap(0u - U(v)) : v / k;
    }
};

inline constexpr Pos2 Pos2::nonePos{INT32_MIN, INT32_MIN};
inline constexpr Pos2 Pos2::onePos{1, 1};
inline constexpr Pos2 Pos2::zeroPos{0, 0};

}  // namespace Ornavel::Game
