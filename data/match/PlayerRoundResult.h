#pragma once
#include <string>

#include "data/match/E_PlayerStatus.h"

namespace Ornavel {

// One side's outcome of a round. Attack and Defense are totals; the ship's and the cards'
// shares are parts of them, the rest came from the board.
struct PlayerRoundResult {
    PlayerRoundResult() = default;
    // The parameters come in this order, which differs from the field order.
    PlayerRoundResult(E_PlayerStatus playerStatus, int attack, int shipAttack, int cardsAttack, int defense,
                      int shipDefense, int cardsDefense, bool isHeartBuff, bool isOctopusBuff,
                      bool isParrotBuff, int hp, int hpLeft, int hpAdd, float rewardMultiplier)
        : PlayerStatus(playerStatus),
          Attack(attack),
          ShipAttack(shipAttack),
          CardsAttack(cardsAttack),
          Defense(defense),
          ShipDefense(shipDefense),
          CardsDefense(cardsDefense),
          Hp(hp),
          HpLeft(hpLeft),
          HpAdd(hpAdd),
          IsHeartBuff(isHeartBuff),
          IsOctopusBuff(isOctopusBuff),
          IsParrotBuff(isParrotBuff),
          RewardMultiplier(rewardMultiplier) {}

    E_PlayerStatus PlayerStatus = E_PlayerStatus::Live;
    int Attack = 0;
    int ShipAttack = 0;
    int CardsAttack = 0;
    int Defense = 0;
    int ShipDefense = 0;
    int CardsDefense = 0;
    // Hit points at the start of the round, after it, and healed in it by the Heart buff.
    int Hp = 0;
    int HpLeft = 0;
    int HpAdd = 0;
    // The side collected that buff in the round; an opponent's Octopus and Parrot become the
    // player's debuffs of the next round.
    bool IsHeartBuff = false;
    bool IsOctopusBuff = false;
    bool IsParrotBuff = false;
    // What the end-of-match ad offer multiplies the experience reward by; 0 means no offer.
    float RewardMultiplier = 0.0f;

    int BaseAttack() const { return Attack - ShipAttack - CardsAttack; }
    int BaseDefense() const { return Defense - ShipDefense - CardsDefense; }

    std::string ToString() const;
};

}  // namespace Ornavel
