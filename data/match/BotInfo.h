#pragma once
#include <string>

namespace Ornavel {

// The local opponent of training and tutorial matches. Attack and defence are drawn per round
// with the upper bounds excluded.
struct BotInfo {
    BotInfo(int level, int shipTypeId, int skinTypeId, int shipLevel, int attackMin, int attackMax,
            int defenseMin, int defenseMax, float buffChance)
        : Level(level),
          ShipTypeId(shipTypeId),
          SkinTypeId(skinTypeId),
          ShipLevel(shipLevel),
          AttackMin(attackMin),
          AttackMax(attackMax),
          DefenseMin(defenseMin),
          DefenseMax(defenseMax),
          BuffChance(buffChance) {}

    int Level;
    int ShipTypeId;
    int SkinTypeId;
    int ShipLevel;
    int AttackMin;
    int AttackMax;
    int DefenseMin;
    int DefenseMax;
    // 0 to 1.
    float BuffChance;

    std::string ToString() const;
};

}  // namespace Ornavel
