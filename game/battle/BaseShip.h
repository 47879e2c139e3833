#pragma once
// The model of one ship in the battle above the board: hit points, the attack it still has to fire
// and the defence that still absorbs damage, each clamped at 0, with an event per change. The
// battle controller changes the numbers; the views (the battle ship, the event boss) override the
// show operations and report a landed shot back through `OnShootAnimationEnded`. The HUD
// subscribes the player cards and the battle panel to the events. A scene component; main
// thread only.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "data/match/E_ChipType.h"

namespace Ornavel::Game::Battle {

class BaseShip : public Engine::Behaviour {
public:
    Engine::Event<int, int> onShipBonusShowed;
    Engine::Event<E_ChipType> onBuffShowed;
    Engine::Event<E_ChipType> onBuffHided;
    Engine::Event<int> onHpChanged;
    Engine::Event<int> onAttackChanged;
    Engine::Event<int> onDefenseChanged;
    // True when the shot fell into the water.
    Engine::Event<bool> onShootAnimationEnded;

    int ShipTypeId() const { return shipTypeId_; }
    int SkinTypeId() const { return skinTypeId_; }
    int ShellTypeId() const { return shellTypeId_; }
    // True for the player's ship on the left, false for the opponent on the right.
    bool IsLeftPosition() const { return isLeftPosition_; }

    virtual int MaxHp() const { return maxHp_; }
    virtual void SetMaxHp(int value) { maxHp_ = value; }
    virtual int Hp() const { return hp_; }
    // Stores max(0, value) and raises onHpChanged, also when the value is unchanged.
    virtual void SetHp(int value);
    // Hp / MaxHp; 0 for a ship without hit points at full health.
    virtual float PercentHp() const;
    virtual bool IsFullHp() const { return Hp() == MaxHp(); }
    virtual int Attack() const { return attack_; }
    virtual void SetAttack(int value);
    virtual int Defense() const { return defense_; }
    virtual void SetDefense(int value);

    // Stores the ids and the side and starts at full health (onHpChanged(maxHp)).
    virtual void Init(int shipTypeId, int skinTypeId, int shellTypeId, int maxHp, bool isLeftPosition);
    // Spends this ship's attack.
    virtual void DealDamage(int damage);
    // Defence absorbs first; what it cannot absorb comes off the hit points. When both change,
    // onHpChanged comes before onDefenseChanged.
    virtual void ReceiveDamage(int damage);
    virtual void ShowReceiveDamage() {}
    // Raises onShipBonusShowed with the current attack and defence.
    virtual void ShowShipBonus();
    virtual void ShowHeartBuff() {}
    virtual void ShowBuff(E_ChipType chipType);
    virtual void HideBuff(E_ChipType chipType);
    virtual void ShowShoot(bool /*withMiss*/) {}
    virtual void ShowWin() {}
    virtual void ShowLose() {}
    virtual void OnShootAnimationEnded(bool isMiss);

private:
    int shipTypeId_ = 0;
    int skinTypeId_ = 0;
    int shellTypeId_ = 0;
    bool isLeftPosition_ = false;
    int hp_ = 0;
    int attack_ = 0;
    int defense_ = 0;
    int maxHp_ = 0;
};

}  // namespace Ornavel::Game::Battle
