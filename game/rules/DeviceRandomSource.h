#pragma once
#include <random>

#include "game/rules/IRandomSource.h"

namespace Ornavel::Game {

// The unseeded source of the device: seeded once from the system's entropy.
class DeviceRandomSource final : public IRandomSource {
public:
    DeviceRandomSource();

    // The process-wide instance used where no source is injected (main thread only).
    static DeviceRandomSource& Shared();

    int Range(int minValue, int maxValue) override;
    float Value() override;

private:
    std::mt19937 engine_;
};

}  // namespace Ornavel::Game
