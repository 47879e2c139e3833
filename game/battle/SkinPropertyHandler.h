#pragma once
#include <vector>

#include "data/ships/E_SkinPropertyType.h"
#include "data/match/E_ChipType.h"
#include "game/board/Grid.h"

namespace Ornavel::Game {

// Answers the board's questions about the player's ship skin: the bonus of a scored line, the
// buff chances of a round, the Heart heal, the idle hint delay and the debuffs the skin
// protects against. Built once per match from the skin's property list, which it copies; a
// property listed twice counts twice where bonuses add. A plain value; any phase.
class SkinPropertyHandler {
public:
    SkinPropertyHandler(std::vector<E_SkinPropertyType> skinPropertyTypes, float singleHintAfterTime);

    // The skin's bonus for a line of `matchCount` chips of that kind scored with that combo: the
    // sum of the bonuses of every listed property whose condition the line meets.
    int GetBonus(E_ChipType chipType, int matchCount, int combo) const;
    // Whether an idle player should see one move after `inactivityTime` seconds.
    bool CheckSingleHint(float inactivityTime) const;
    // Removes the protected debuffs from the list itself.
    void RemoveProtectionDebuffs(std::vector<E_ChipType>& chipTypes) const;
    bool IsProtectionDebuff(E_ChipType chipType) const;
    // (kind, chance) for ScatterBuff, SpyglassBuff, HeartBuff, OctopusBuff and ParrotBuff in
    // that order, the order in which the board draws their slots; 0 for kinds not offered. A
    // possible kind outside those five follows them, with its own chance (0).
    std::vector<Grid::BuffChance> GetBuffChances(const std::vector<E_ChipType>& possibleBuffs) const;
    float GetBuffChance(E_ChipType chipType) const;
    // The share of maximum hit points that a Heart buff heals.
    float GetBuffHeartHpPercent() const;

    const std::vector<E_SkinPropertyType>& SkinPropertyTypes() const { return skinPropertyTypes_; }
    float SingleHintAfterTime() const { return singleHintAfterTime_; }

private:
    bool Contains(E_SkinPropertyType type) const;

    std::vector<E_SkinPropertyType> skinPropertyTypes_;
    float singleHintAfterTime_;
};

}  // namespace Ornavel::Game
