#pragma once
#include "data/E_StuffTypeId.h"
#include "engine/Event.h"
#include "game/E_BoostType.h"

namespace Ornavel {

// Stuff, potions and boosts of the data store: the counted item kinds the player owns.
class StuffTopic {
public:
    static inline Engine::Event<> onStuffsInited;
    // The kind and the signed change; raised once per changed count, by every mutator.
    static inline Engine::Event<E_StuffTypeId, int> onStuffChanged;
    // The kind and the count bought or sold.
    static inline Engine::Event<E_StuffTypeId, int> onStuffBuy;
    static inline Engine::Event<E_StuffTypeId, int> onStuffSales;
    static inline Engine::Event<E_StuffTypeId> onStuffUsed;
    static inline Engine::Event<E_StuffTypeId> onNewStuffSelcted;
    static inline Engine::Event<Game::E_BoostType> onBoostUsed;

protected:
    StuffTopic() = default;
    ~StuffTopic() = default;
};

}  // namespace Ornavel
