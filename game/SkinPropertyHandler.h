#pragma once
#include <vector>

#include "base/OrderedMap.h"
#include "data/E_SkinPropertyType.h"
#include "game/E_ChipType.h"

namespace Ornavel::Game {

// What the properties of the player's ship skin change on the board: line bonuses, buff chances,
// the Heart heal, the idle hint delay and protection from the opponent's debuffs. Built once per
// match from the skin's property list, which it copies; a property listed twice counts twice
// where bonuses add. A plain value; any phase.
class SkinPropertyHandler {
public:
    SkinPropertyHandler(std::vector<E_SkinPropertyType> skinPropertyTypes, float singleHintAfterTime);

    // The sum of the bonuses of every listed property whose condition the line meets.
    int GetBonus(E_ChipType chipType, int matchCount, int combo) const;
    // Whether one move is hinted after this many idle seconds.
    bool CheckSingleHint(float inactivityTime) const;
    // Removes, in place, every debuff of the list this skin protects from.
    void RemoveProtectionDebuffs(std::vector<E_ChipType>& chipTypes) const;
    bool IsProtectionDebuff(E_ChipType chipType) const;
    // Every buff kind in slot-drawing order with chance 0, then each possible buff's own chance.
    Base::OrderedMap<E_ChipType, float> GetBuffChances(const std::vector<E_ChipType>& possibleBuffs) const;
    float GetBuffChance(E_ChipType chipType) const;
    float GetBuffHeartHpPercent() const;

    const std::vector<E_SkinPropertyType>& SkinPropertyTypes() const { return skinPropertyTypes_; }
    float SingleHintAfterTime() const { return singleHintAfterTime_; }

private:
    bool Contains(E_SkinPropertyType type) const;

    std::vector<E_SkinPropertyType> skinPropertyTypes_;
    float singleHintAfterTime_;
};

}  // namespace Ornavel::Game
