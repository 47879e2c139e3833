/*
 * Switches a chip between its board states, setting the status and the matching look. Most
 * transitions go through ApplyNormal, which clears what a selection or hint left behind, while
 * PlaySelect alone turns the animator on. Moves are just recorded here as start, target and speed
 * factor. Deletion spawns the effect and then hands the object back to the pool.
 */
#include "game/board/Chip.h"

#include <charconv>
#include <cstdio>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/animation/Animator.h"
#include "game/board/SpriteRenderer.h"

namespace Ornavel::Game {
namespace {

// The shortest text that reads back as the same float.
std::string FloatText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminator, so the end pointer gives the length.
    return std::string(buffer, result.ptr);
}

std::string VectorText(Engine::Vector3 v) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f, %.1f)", static_cast<double>(v.x),
                  static_cast<double>(v.y), static_cast<double>(v.z));
    return buffer;
}

}  // namespace

void Chip::SetDesign(Design design) {
    design_ = std::move(design);
    if (Engine::Animator* animator = design_.animator.Get())
        animator->SetEnabled(false);
}

void Chip::Awake() {
    if (Engine::Animator* animator = design_.animator.Get())
        animator->SetEnabled(false);
}

std::string Chip::ToString() const {
    return "[Chip] ChipType: " + Game::ToString(design_.chipType) +
           ", TargetPosition: " + VectorText(targetPosition_) + ", SpeedFactor: " + FloatText(speedFactor_) +
           ", ChipStatus: " + Game::ToString(chipStatus_);
}

void Chip::Init(bool isGrayscale) {
    ApplyGrayscale(isGrayscale);
}

void Chip::ApplyNormal() {
    // The animator goes off first: left running, it could overwrite the look set below. The
    // position is left alone, which StopHint and PlaySwap rely on.
    if (Engine::Animator* animator = design_.animator.Get())
        animator->SetEnabled(false);
    if (SpriteRenderer* renderer = design_.spriteRenderer.Get())
        renderer->SetSprite(design_.normalSprite);
    Engine::Transform* transform = GetTransform();
    transform->SetLocalScale(Engine::Vector3::One());
    transform->SetLocalRotation(0.0f);
}

void Chip::PlayNormal() {
    chipStatus_ = E_ChipStatus::Normal;
    ApplyNormal();
    speedFactor_ = 0.0f;
    justNowStopped_ = true;
}

void Chip::PlayDelete() {
    chipStatus_ = E_ChipStatus::Delete;
    if (design_.deleteTemplate) {
        Engine::Transform* transform = GetTransform();
        // Spawned before the chip is recycled, while its transform still tells where it stood.
        // Using the same parent keeps the local position meaningful.
        Core::ObjectPool::Spawn(design_.deleteTemplate->GetRoot(), transform->GetParent(),
                                transform->LocalPosition());
    }
    OnEndAnimationDelete();
}

void Chip::ApplyGrayscale(bool value) {
    if (SpriteRenderer* renderer = design_.spriteRenderer.Get())
        renderer->SetSharedMaterial(value ? design_.grayscaleMaterial : design_.defaultMaterial);
}

void Chip::PlaySelect() {
    chipStatus_ = E_ChipStatus::Select;
    if (Engine::Animator* animator = design_.animator.Get()) {
        animator->SetEnabled(true);
        animator->Play(kSelectAnimation, -1, 0.0f);
        // A zero step applies the first frame now instead of at the animator's next update.
        animator->Update(0.0f);
    }
}

void Chip::PlayHint() {
    chipStatus_ = E_ChipStatus::Hint;
    ApplyNormal();
}

void Chip::StopHint() {
    chipStatus_ = E_ChipStatus::Normal;
    // Also undoes the scale that the board gave the chip while hinting.
    ApplyNormal();
}

void Chip::PlayMove(Engine::Vector3 to) {
    PlayMove(GetTransform()->LocalPosition(), to, 0.0f);
}

// Taking the speed factor as an argument lets a chip that is already falling carry its speed into
// the next move instead of starting from rest.
void Chip::PlayMove(Engine::Vector3 from, Engine::Vector3 to, float speedFactor) {
    chipStatus_ = E_ChipStatus::Move;
    ApplyNormal();
    GetTransform()->SetLocalPosition(from);
    startPosition_ = from;
    targetPosition_ = to;
    speedFactor_ = speedFactor;
}

void Chip::PlaySwap() {
    chipStatus_ = E_ChipStatus::Swap;
    ApplyNormal();
}

void Chip::OnEndAnimationDelete() {
    // The reset comes before the recycle so that the object enters the pool with its animator off
    // and its scale at 1. The status stays Delete until the next use sets it.
    ApplyNormal();
    Core::ObjectPool::Recycle(GetGameObject());
}

}  // namespace Ornavel::Game
