#pragma once
// Presentation lookups of season ranks by rank number.
//
// Only the cup picture that the reward views show is here so far; the rank names, colours and
// views join it with the season pages.
#include <memory>

#include "engine/Sprite.h"

namespace Ornavel {

class RankResources {
public:
    static constexpr const char* kCup2IconPathPrefix = "RankCup2Icons/RankCup2Icon_";

    // The built-in cup picture of the rank; null when it is missing.
    static std::shared_ptr<const Engine::Sprite> GetCup2Icon(int rankNumber);
};

}  // namespace Ornavel
