#pragma once
// Gives a label the built-in font named `fontName` when it wakes; the label is its own
// object's Text unless one was set. Placed on labels by the scenes and templates.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Text;
}

namespace Ornavel::Core {

class FontsLoader : public Engine::Behaviour {
public:
    const std::string& FontName() const { return fontName_; }
    void SetFontName(std::string name) { fontName_ = std::move(name); }
    void SetLabel(Engine::Text* text) { text_ = text; }

protected:
    void Awake() override;

private:
    std::string fontName_;
    Engine::Ref<Engine::Text> text_;
};

}  // namespace Ornavel::Core
