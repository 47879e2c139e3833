/*
 * Finds a rank's cup picture by number: rank 3 loads the resource "RankCup2Icons/RankCup2Icon_3".
 */
#include "data/RankResources.h"

#include <string>

#include "engine/Resources.h"

namespace Ornavel {

std::shared_ptr<const Engine::Sprite> RankResources::GetCup2Icon(int rankNumber) {
    return Engine::Resources::Load<Engine::Sprite>(kCup2IconPathPrefix + std::to_string(rankNumber));
}

}  // namespace Ornavel
