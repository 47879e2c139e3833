#pragma once
#include <memory>
#include <string>
#include <utility>

#include "base/OrderedMap.h"
#include "data/stuff/ChestType.h"

namespace Ornavel {

// The chests of one type the player holds; the count may be 0.
class Chest {
public:
    // `chestType` must not be null; it is shared with the catalogue.
    Chest(std::shared_ptr<ChestType> chestType, int count) : Count(count), chestType_(std::move(chestType)) {}

    // How many chests of this type the player holds.
    int Count;

    int Key() const { return chestType_->Id; }
    const std::shared_ptr<Ornavel::ChestType>& Type() const { return chestType_; }

    // The "new" badge mark belongs to the type and lives in the preference store, so it
    // survives restarts.
    bool IsNew() const;
    void SetIsNew(bool value) const;

    // "[Chest] Key: {0}, Count: {1}, IsNew: {2}".
    std::string ToString() const;

private:
    std::shared_ptr<ChestType> chestType_;
};

using ChestMap = Base::OrderedMap<int, std::shared_ptr<Chest>>;

}  // namespace Ornavel
