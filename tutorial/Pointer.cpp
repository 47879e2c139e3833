#include "tutorial/Pointer.h"

#include "engine/scene/GameObject.h"
#include "engine/animation/Animator.h"

namespace Ornavel::Tutorial {

namespace {

// The swap animation a state plays; empty for the states that play none of them.
std::string_view SwapAnimation(E_PointerState pointerState) {
    switch (pointerState) {
        case E_PointerState::SwapChipToLeft:
            return Pointer::kSwapChipToLeftAnimation;
        case E_PointerState::SwapChipToRight:
            return Pointer::kSwapChipToRightAnimation;
        case E_PointerState::SwapChipToUp:
            return Pointer::kSwapChipToUpAnimation;
        case E_PointerState::SwapChipToDown:
            return Pointer::kSwapChipToDownAnimation;
        default:
            return {};
    }
}

}  // namespace

void Pointer::SetAnimator(Engine::Animator* animator) {
    animator_ = animator;
}

void Pointer::OnEnable() {
    ApplyState(pointerState_);
}

void Pointer::ApplyState(E_PointerState pointerState) {
    if (pointerState == E_PointerState::Hide) {
        GetGameObject()->SetActive(false);
        return;
    }
    Engine::Animator* animator = animator_.Get();
    if (animator == nullptr) {
        return;
    }
    if (pointerState == E_PointerState::Indicate) {
        animator->Play(kIndicateAnimation, -1, 0.0f);
    } else if (const std::string_view swap = SwapAnimation(pointerState); !swap.empty()) {
        // Played as a swap hand is: a swap already under way goes on where it is.
        animator->Play(swap);
    }
}

}  // namespace Ornavel::Tutorial
