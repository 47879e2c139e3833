#pragma once
// A label with a random gameplay tip ("tips_0" to "tips_37"), changed every 5 seconds of
// unscaled time while enabled; the same tip may come twice in a row.
#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Text;
}  // namespace Engine

namespace Ornavel::Core {
class Timer;
}  // namespace Ornavel::Core

namespace Ornavel::UI {

class TipsView : public Engine::Behaviour {
public:
    static constexpr int TIPS_COUNT = 38;
    static constexpr float CHANGE_TIME = 5.0f;

    TipsView();
    ~TipsView() override;

    void SetTextLabel(Engine::Text* text) { text_ = text; }
    Engine::Text* GetText() const { return text_.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowTip();

    Engine::Ref<Engine::Text> text_;
    std::unique_ptr<Core::Timer> timer_;
};

}  // namespace Ornavel::UI
