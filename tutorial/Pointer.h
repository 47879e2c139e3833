#pragma once
// The animated pointing hand of a hint view. Whenever its object becomes active it applies the
// state set in its view's layout: it plays that state's animation, stays still (MoveChest) or
// hides itself (Hide). A behaviour owned by its object.
#include <string_view>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "tutorial/E_PointerState.h"

namespace Engine {
class Animator;
}

namespace Ornavel::Tutorial {

class Pointer : public Engine::Behaviour {
public:
    static constexpr std::string_view kIndicateAnimation = "IndicateAnimation";
    static constexpr std::string_view kSwapChipToLeftAnimation = "SwapChipToLeftAnimation";
    static constexpr std::string_view kSwapChipToRightAnimation = "SwapChipToRightAnimation";
    static constexpr std::string_view kSwapChipToUpAnimation = "SwapChipToUpAnimation";
    static constexpr std::string_view kSwapChipToDownAnimation = "SwapChipToDownAnimation";

    void ApplyState(E_PointerState pointerState);

    E_PointerState PointerState() const { return pointerState_; }
    void SetPointerState(E_PointerState value) { pointerState_ = value; }
    Engine::Animator* GetAnimator() const { return animator_.Get(); }
    void SetAnimator(Engine::Animator* animator);

protected:
    void OnEnable() override;

private:
    Engine::Ref<Engine::Animator> animator_;
    E_PointerState pointerState_ = E_PointerState::Indicate;
};

}  // namespace Ornavel::Tutorial
