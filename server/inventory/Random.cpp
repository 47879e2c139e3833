/*
 * Serves the process's random draws from one Mersenne Twister generator, built on first use and
 * shared under one mutex, so reseeding and drawing from different threads never overlap.
 */
#include "server/inventory/Random.h"

#include <mutex>
#include <random>

namespace Ornavel::Server::Random {
namespace {

std::mutex& Lock() {
    static std::mutex mutex;
    return mutex;
}

std::mt19937_64& Generator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

}  // namespace

void Seed(std::uint64_t seed) {
    std::lock_guard lock(Lock());
    Generator().seed(seed);
}

std::int64_t Between(std::int64_t low, std::int64_t high) {
    // An empty or inverted range gives `low` and uses up no draw.
    if (high <= low)
        return low;
    std::lock_guard lock(Lock());
    return std::uniform_int_distribution<std::int64_t>(low, high)(Generator());
}

double Unit() {
    std::lock_guard lock(Lock());
    return std::uniform_real_distribution<double>(0.0, 1.0)(Generator());
}

}  // namespace Ornavel::Server::Random
