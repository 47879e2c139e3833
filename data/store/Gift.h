#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/stuff/ReceivedItem.h"

namespace Ornavel {

// A gift the server keeps for the player until the menu shows and collects it.
class Gift {
public:
    Gift(int fromType, std::vector<std::shared_ptr<ReceivedItem>> receivedItems);

    // What the gift is for; the reward window titles it by this number.
    int FromType;
    std::vector<std::shared_ptr<ReceivedItem>> ReceivedItems;

    // "[Gift] FromType: {0}, ReceivedItems: {1}".
    std::string ToString() const;
};

}  // namespace Ornavel
