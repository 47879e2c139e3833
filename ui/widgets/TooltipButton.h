#pragma once
// On an info button: a click opens the tooltip of `hintLocalizationKey`, `hintWidth` wide, at the
// button's own position and size.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Button;
}  // namespace Engine

namespace Ornavel::UI {

class TooltipButton : public Engine::Behaviour {
public:
    void SetHint(float hintWidth, std::string hintLocalizationKey);
    float HintWidth() const { return hintWidth_; }
    const std::string& HintLocalizationKey() const { return hintLocalizationKey_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnClick();

    float hintWidth_ = 0.0f;
    std::string hintLocalizationKey_;
    Engine::Ref<Engine::Button> button_;
    Engine::EventToken clickToken_;
};

}  // namespace Ornavel::UI
