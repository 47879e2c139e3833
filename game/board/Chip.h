#pragma once
#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/assets/Sprite.h"
#include "engine/scene/Template.h"
#include "engine/math/Vector3.h"
#include "engine/ui/canvas/Material.h"
#include "game/board/E_ChipStatus.h"
#include "data/match/E_ChipType.h"
#include "game/board/IChip.h"

namespace Engine {
class Animator;
}

namespace Ornavel::Game {

class SpriteRenderer;

// One chip on the board. Each kind has its template ("Chips/Chip_" + the kind's number) whose
// factory sets the design below; the board takes chips from the object pool and gives them back,
// so a chip keeps no state across uses: every placement calls Init, then PlayNormal or PlayMove.
//
// Positions (StartPosition, TargetPosition) are in the chips' container space, that is the
// chip's local position. The board loop drives the status; every operation may be called in
// any status.
class Chip : public Engine::Behaviour, public IChip {
public:
    // What a chip template sets.
    struct Design {
        // The deletion effect, spawned from the pool where the chip stood; none for no effect.
        std::shared_ptr<const Engine::Template> deleteTemplate;
        Engine::Ref<SpriteRenderer> spriteRenderer;
        Engine::Ref<Engine::Animator> animator;
        std::shared_ptr<const Engine::Sprite> normalSprite;
        std::shared_ptr<Engine::Material> defaultMaterial;
        std::shared_ptr<Engine::Material> grayscaleMaterial;
        E_ChipType chipType = E_ChipType::Wheel;
        bool isDefense = false;
        bool isAttack = false;
        bool isTrigger = false;
    };

    static constexpr const char* kSelectAnimation = "SelectAnimation";

    const Design& GetDesign() const { return design_; }
    void SetDesign(Design design);

    E_ChipType ChipType() const override { return design_.chipType; }
    bool IsAttack() const { return design_.isAttack; }
    bool IsDefense() const { return design_.isDefense; }
    bool IsTrigger() const override { return design_.isTrigger; }
    E_ChipStatus ChipStatus() const override { return chipStatus_; }
    void SetChipStatus(E_ChipStatus status) { chipStatus_ = status; }

    Engine::Vector3 StartPosition() const { return startPosition_; }
    void SetStartPosition(Engine::Vector3 position) { startPosition_ = position; }
    Engine::Vector3 TargetPosition() const { return targetPosition_; }
    void SetTargetPosition(Engine::Vector3 position) { targetPosition_ = position; }
    // 0 to 1: the share of full fall speed reached.
    float SpeedFactor() const { return speedFactor_; }
    void SetSpeedFactor(float speedFactor) { speedFactor_ = speedFactor; }
    // The chip has come to rest since the board loop last looked.
    bool JustNowStopped() const { return justNowStopped_; }
    void SetJustNowStopped(bool value) { justNowStopped_ = value; }

    // Status Normal or Hint: the chip may be touched.
    bool CanSelected() const {
        return chipStatus_ == E_ChipStatus::Normal || chipStatus_ == E_ChipStatus::Hint;
    }

    virtual std::string ToString() const;
    // The grey material under the Octopus debuff, the default one otherwise.
    virtual void Init(bool isGrayscale);
    // Animator off, the normal sprite, scale 1, no rotation.
    virtual void ApplyNormal();
    // Normal: ApplyNormal, speed factor 0, JustNowStopped set.
    virtual void PlayNormal();
    // Delete: the deletion effect where the chip stands, then OnEndAnimationDelete; a plain chip
    // thus leaves the scene at once while its cell still refers to it.
    virtual void PlayDelete();
    virtual void ApplyGrayscale(bool value);

    // Select: the animator plays "SelectAnimation" from its start and applies its first frame.
    void PlaySelect();
    // Hint: ApplyNormal (the board scales a hinting chip).
    void PlayHint();
    // Normal again: ApplyNormal, JustNowStopped unchanged.
    void StopHint();
    // Move from where the chip stands, from rest.
    void PlayMove(Engine::Vector3 to);
    // Move: ApplyNormal, placed at `from`, heading for `to` at that speed factor.
    void PlayMove(Engine::Vector3 from, Engine::Vector3 to, float speedFactor);
    // Swap: ApplyNormal; the swap routine places the chip on every frame of a leg.
    void PlaySwap();

protected:
    void Awake() override;

    // ApplyNormal, then the chip goes back to its pool.
    virtual void OnEndAnimationDelete();

    Design design_;

private:
    Engine::Vector3 startPosition_;
    Engine::Vector3 targetPosition_;
    float speedFactor_ = 0.0f;
    E_ChipStatus chipStatus_ = E_ChipStatus::Normal;
    bool justNowStopped_ = false;
};

}  // namespace Ornavel::Game
