#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "base/OrderedMap.h"
#include "data/stuff/Stuff.h"

namespace Ornavel {

// The catalogue record of one chest type.
struct ChestType {
    ChestType(int id, int sort, std::vector<std::shared_ptr<Stuff>> keys)
        : Id(id), Sort(sort), Keys(std::move(keys)) {}

    int Id;
    // Display order in the inventory, ascending.
    int Sort;
    // Keys consumed by opening one chest; empty when the chest opens for free.
    std::vector<std::shared_ptr<Stuff>> Keys;
};

using ChestTypeMap = Base::OrderedMap<int, std::shared_ptr<ChestType>>;

}  // namespace Ornavel
