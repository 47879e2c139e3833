#pragma once
#include <cstddef>
#include <deque>
#include <random>
#include <utility>
#include <vector>

#include "game/rules/IRandomSource.h"

// A device random source that answers from scripts and remembers what it was asked. When a
// script runs dry it answers the lowest value (Range) or 1 (Value, so that no buff is planned).
class ScriptedRandom final : public Ornavel::Game::IRandomSource {
public:
    std::deque<int> ranges;
    std::deque<float> values;
    std::vector<std::pair<int, int>> rangeCalls;
    int valueCalls = 0;

    int Range(int minValue, int maxValue) override {
        rangeCalls.emplace_back(minValue, maxValue);
        if (ranges.empty())
            return minValue;
        const int value = ranges.front();
        ranges.pop_front();
        return value;
    }

    float Value() override {
        ++valueCalls;
        if (values.empty())
            return 1.0f;
        const float value = values.front();
        values.pop_front();
        return value;
    }
};

// A uniform device source with a fixed seed, standing for one device's own random numbers.
class SeededRandom final : public Ornavel::Game::IRandomSource {
public:
    explicit SeededRandom(unsigned seed) : engine_(seed) {}

    int Range(int minValue, int maxValue) override {
        return maxValue <= minValue ? minValue
                                    : std::uniform_int_distribution<int>(minValue, maxValue - 1)(engine_);
    }
    float Value() override { return std::uniform_real_distribution<float>(0.0f, 1.0f)(engine_); }

private:
    std::mt19937 engine_;
};
