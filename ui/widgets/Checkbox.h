#pragma once
// A tick box. It does not toggle itself: the owner's click action reads `IsChecked()` and calls
// `SetState`. It starts unticked, and on destruction it removes every click listener of its
// button.
#include <functional>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Button;
class Image;
}  // namespace Engine

namespace Ornavel::UI {

class Checkbox : public Engine::Behaviour {
public:
    void SetState(bool isActive);
    // The checkmark's own active flag.
    bool IsChecked() const;
    virtual void CustomAddListener(std::function<void()> action);

    void SetParts(Engine::Image* checkmark, Engine::Button* button);
    Engine::Image* Checkmark() const { return checkmark_.Get(); }
    Engine::Button* GetButton() const { return button_.Get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Image> checkmark_;
    Engine::Ref<Engine::Button> button_;
};

}  // namespace Ornavel::UI
