#pragma once
// The level laws of a ship class as both sides of the protocol compute them: the float stats grow
// with the level in single precision, the hit points are that growth rounded half away from zero.
#include <cmath>

namespace Ornavel::Server::Match {

inline float ShipStat(float base, int level) {
    if (level < 2) return base;
    const float l = static_cast<float>(level);
    float t = l * 0.001f;
    t = t + 0.002f;
    t = t * base;
    t = t * l;
    return t + base;
}

inline int ShipHp(int baseHp, int level) {
    return static_cast<int>(std::lround(ShipStat(static_cast<float>(baseHp), level)));
}

}  // namespace Ornavel::Server::Match
