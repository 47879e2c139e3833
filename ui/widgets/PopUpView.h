#pragma once
// A floating number ("+7") that removes itself when its show animation ends.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/animation/AnimationEventReceiver.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Ornavel::UI {

class PopUpView : public Engine::Behaviour, public Engine::AnimationEventReceiver {
public:
    PopUpView();

    // Positive values with a plus; zero and losses as plain numbers.
    void Set(int value);
    // The end event of the show animation: the view goes.
    void OnEndShowAnimation();

    void SetParts(Engine::Text* text, Engine::Image* icon);
    Engine::Text* GetText() const { return text_.Get(); }

private:
    Engine::Ref<Engine::Text> text_;
    Engine::Ref<Engine::Image> icon_;
};

}  // namespace Ornavel::UI
