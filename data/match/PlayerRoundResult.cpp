/*
 * Writes one side's round outcome as a single log line.
 */
#include "data/match/PlayerRoundResult.h"

#include "data/match/RecordText.h"

namespace Ornavel {

std::string PlayerRoundResult::ToString() const {
    // The qualified call is needed because the member ToString hides the free functions of that
    // name. The board's own share is not printed but can be worked out: Attack 120, ShipAttack 40
    // and CardsAttack 30 leave 50.
    return "[PlayerRoundResult] PlayerStatus: " + Ornavel::ToString(PlayerStatus) +
           ", Attack: " + std::to_string(Attack) + ", ShipAttack: " + std::to_string(ShipAttack) +
           ", CardsAttack: " + std::to_string(CardsAttack) + ", Defense: " + std::to_string(Defense) +
           ", ShipDefense: " + std::to_string(ShipDefense) +
           ", CardsDefense: " + std::to_string(CardsDefense) +
           ", IsHeartBuff: " + RecordText::Bool(IsHeartBuff) +
           ", IsOctopusBuff: " + RecordText::Bool(IsOctopusBuff) +
           ", IsParrotBuff: " + RecordText::Bool(IsParrotBuff) + ", Hp: " + std::to_string(Hp) +
           ", HpLeft: " + std::to_string(HpLeft) + ", HpAdd: " + std::to_string(HpAdd) +
           ", RewardMultiplier: " + RecordText::Float(RewardMultiplier);
}

}  // namespace Ornavel
