#pragma once
#include <memory>
#include <vector>

#include "data/E_StuffTypeId.h"
#include "engine/Event.h"

namespace Ornavel {

class Ship;
class Skin;
struct Stuff;

// Ships and skins of the data store: one ship per catalogue class, built or not, with its skins.
class ShipsTopic {
public:
    static inline Engine::Event<std::shared_ptr<Ship>> onCurrentShipChanged;
    static inline Engine::Event<std::shared_ptr<Ship>> onSelectShipChanged;
    // The ship, the build price lines paid and the extra kind paid (empty and `None` for a
    // ship granted as a reward).
    static inline Engine::Event<std::shared_ptr<Ship>, const std::vector<std::shared_ptr<Stuff>>&,
                                E_StuffTypeId>
        onShipCreated;
    // As onShipCreated, and whether the level rose.
    static inline Engine::Event<std::shared_ptr<Ship>, const std::vector<std::shared_ptr<Stuff>>&,
                                E_StuffTypeId, bool>
        onShipUpgraded;
    static inline Engine::Event<std::shared_ptr<Skin>> onSkinApplied;
    // The skin and its sell price.
    static inline Engine::Event<std::shared_ptr<Skin>, const std::vector<std::shared_ptr<Stuff>>&>
        onSkinSelled;
    static inline Engine::Event<std::shared_ptr<Skin>> onNewSkinAdded;
    static inline Engine::Event<std::shared_ptr<Skin>> onNewSkinSelcted;

protected:
    ShipsTopic() = default;
    ~ShipsTopic() = default;
};

}  // namespace Ornavel
