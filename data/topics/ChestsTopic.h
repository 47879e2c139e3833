#pragma once
#include <memory>
#include <vector>

#include "engine/Event.h"

namespace Ornavel {

class ReceivedItem;

// Chests of the data store, counted by chest type id.
class ChestsTopic {
public:
    // The chest type id and the signed change.
    static inline Engine::Event<int, int> onChestChanged;
    // The chest type id and the contents.
    static inline Engine::Event<int, const std::vector<std::shared_ptr<ReceivedItem>>&> onChestOpened;
    static inline Engine::Event<int> onNewChestSelcted;

protected:
    ChestsTopic() = default;
    ~ChestsTopic() = default;
};

}  // namespace Ornavel
