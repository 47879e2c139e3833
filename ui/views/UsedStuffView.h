#pragma once
// One running potion: its stuff's icon at native size and the matches it still covers. The
// count image is the template's.
#include "data/stuff/UsedStuff.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Ornavel::Game::UI {

class UsedStuffView : public Engine::Behaviour {
public:
    void Init(const UsedStuff& usedStuff);

    Engine::Image* IconImage() const { return iconImage_.Get(); }
    Engine::Image* CountImage() const { return countImage_.Get(); }
    Engine::Text* CountText() const { return countText_.Get(); }
    void SetParts(Engine::Image* iconImage, Engine::Image* countImage, Engine::Text* countText);

    // A view with its parts under `parent`.
    static UsedStuffView* Create(Engine::GameObject* parent);

private:
    Engine::Ref<Engine::Image> iconImage_;
    Engine::Ref<Engine::Image> countImage_;
    Engine::Ref<Engine::Text> countText_;
};

}  // namespace Ornavel::Game::UI
