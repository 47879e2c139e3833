#pragma once
// A spinner with a text: the scene preloader window, the match's battle panel and the opponent
// search show it while they wait. Showing and hiding switch its own object on and off.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace Ornavel::UI {

class PreloaderView : public Engine::Behaviour {
public:
    void Show();
    void Show(const std::string& text);
    void SetText(const std::string& value);
    void Hide();

    Engine::Text* GetText() const { return text_.Get(); }
    void SetTextLabel(Engine::Text* text);

    // A view named "PreloaderView" under `parent`: a spinner image and a label below it.
    static PreloaderView* Create(Engine::GameObject* parent);

private:
    Engine::Ref<Engine::Text> text_;
};

}  // namespace Ornavel::UI
