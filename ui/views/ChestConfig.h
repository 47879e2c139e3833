#pragma once
// The item positions of the chest opening, set with the content; nothing reads it yet.
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"

namespace Ornavel::UI {

class ChestConfig {
public:
    const std::vector<Engine::Vector3>& ItemPositions() const { return itemPositions_; }
    void SetItemPositions(std::vector<Engine::Vector3> positions) { itemPositions_ = std::move(positions); }

private:
    std::vector<Engine::Vector3> itemPositions_;
};

}  // namespace Ornavel::UI
