/*
 * Keeps the combat numbers of a ship and announces their changes. The setters for hit points,
 * attack and defence clamp at 0, store the value and only then raise the event, so a listener that
 * reads the ship back sees the new number. DealDamage and ReceiveDamage work out a result and pass
 * it through those setters.
 */
#include "game/battle/BaseShip.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Ornavel::Game::Battle {

namespace {

// Server numbers are summed in 64 bits, so no sum of two of them wraps around.
int Saturate(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void BaseShip::SetHp(int value) {
    hp_ = std::max(0, value);
    onHpChanged.Raise(hp_);
}

float BaseShip::PercentHp() const {
    const int maxHp = MaxHp();
    return maxHp > 0 ? static_cast<float>(Hp()) / static_cast<float>(maxHp) : 0.0f;
}

void BaseShip::SetAttack(int value) {
    attack_ = std::max(0, value);
    onAttackChanged.Raise(attack_);
}

void BaseShip::SetDefense(int value) {
    defense_ = std::max(0, value);
    onDefenseChanged.Raise(defense_);
}

void BaseShip::Init(int shipTypeId, int skinTypeId, int shellTypeId, int maxHp, bool isLeftPosition) {
    shipTypeId_ = shipTypeId;
    skinTypeId_ = skinTypeId;
    shellTypeId_ = shellTypeId;
    isLeftPosition_ = isLeftPosition;
    SetMaxHp(maxHp);
    // The maximum is set first, so an onHpChanged listener that asks for PercentHp divides by the
    // new one.
    SetHp(maxHp);
}

void BaseShip::DealDamage(int damage) {
    SetAttack(Saturate(std::int64_t{Attack()} - damage));
}

// With defence 3, damage 2 leaves defence 1 and the hit points untouched; damage 5 takes 2 hit
// points and leaves defence 0.
void BaseShip::ReceiveDamage(int damage) {
    const int defense = Defense();
    if (defense >= damage) {
        SetDefense(Saturate(std::int64_t{defense} - damage));
    } else if (defense <= 0) {
        SetHp(Saturate(std::int64_t{Hp()} - damage));
    } else {
        SetHp(Saturate(std::int64_t{Hp()} + defense - damage));
        SetDefense(0);
    }
}

void BaseShip::ShowShipBonus() {
    onShipBonusShowed.Raise(Attack(), Defense());
}

void BaseShip::ShowBuff(E_ChipType chipType) {
    onBuffShowed.Raise(chipType);
}

void BaseShip::HideBuff(E_ChipType chipType) {
    onBuffHided.Raise(chipType);
}

void BaseShip::OnShootAnimationEnded(bool isMiss) {
    onShootAnimationEnded.Raise(isMiss);
}

}  // namespace Ornavel::Game::Battle
