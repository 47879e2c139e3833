#pragma once
// The server's random draws (chest contents, upgrade outcomes): one generator for the process,
// seeded from the system unless a test seeds it for repeatable draws.
#include <cstdint>

namespace Ornavel::Server::Random {

void Seed(std::uint64_t seed);
// A whole number from `low` to `high`, both included.
std::int64_t Between(std::int64_t low, std::int64_t high);
// A number in [0, 1).
double Unit();

}  // namespace Ornavel::Server::Random
