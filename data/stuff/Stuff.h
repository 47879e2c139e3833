#pragma once
#include <memory>
#include <string>

#include "base/OrderedMap.h"
#include "data/stuff/E_StuffTypeId.h"

namespace Ornavel {

// An amount of one stuff kind: an owned count, or one line of a price. Prices and owned counts
// hold their lines by shared pointer, because a catalogue's price lines are shared between the
// records built from it (a ship class shares its extra lines with the catalogue map).
struct Stuff {
    Stuff() = default;
    Stuff(E_StuffTypeId stuffTypeId, int count) : StuffTypeId(stuffTypeId), Count(count) {}

    E_StuffTypeId StuffTypeId = E_StuffTypeId::None;
    int Count = 0;

    // The "new" badge mark lives in the preference store under the kind, so every line of the
    // same kind shares it and it survives restarts.
    bool IsNew() const;
    void SetIsNew(bool value) const;

    // "[Stuff] StuffTypeId: {0}, Count: {1}, IsNew: {2}".
    std::string ToString() const;
};

// A price or a stock keyed by kind, in the order the server listed the kinds.
using StuffMap = Base::OrderedMap<E_StuffTypeId, std::shared_ptr<Stuff>>;

}  // namespace Ornavel
