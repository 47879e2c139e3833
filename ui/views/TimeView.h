#pragma once
// A remaining-time label of the store and the offer windows: whoever runs the countdown writes
// the finished text into it.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Text;
}  // namespace Engine

namespace Ornavel::UI {

class TimeView : public Engine::Behaviour {
public:
    // Nothing without a text wired.
    void SetTime(const std::string& value);

    Engine::Text* GetText() const { return text_.Get(); }
    void SetText(Engine::Text* text);

private:
    Engine::Ref<Engine::Text> text_;
};

}  // namespace Ornavel::UI
