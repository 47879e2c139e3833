#pragma once
#include <memory>
#include <string>

#include "base/OrderedMap.h"
#include "data/stuff/E_StuffTypeId.h"

namespace Ornavel {

// An active potion and the finished matches it still covers.
struct UsedStuff {
    UsedStuff(E_StuffTypeId stuffTypeId, int leftCount) : StuffTypeId(stuffTypeId), LeftCount(leftCount) {}

    E_StuffTypeId StuffTypeId;
    int LeftCount;

    void Spent() { --LeftCount; }

    // "[UsedStuff] StuffTypeId: {0}, LeftCount: {1}".
    std::string ToString() const;
};

using UsedStuffMap = Base::OrderedMap<E_StuffTypeId, std::shared_ptr<UsedStuff>>;

}  // namespace Ornavel
