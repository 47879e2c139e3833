/*
 * Declares a label with two interchangeable background sprites, chosen anew at each `SetText`.
 */
#pragma once
// A ship name on a plain or highlighted plate.
#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/assets/Sprite.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Ornavel::UI {

class ShipNameView : public Engine::Behaviour {
public:
    void SetText(const std::string& name, bool isActive);

    // Call before `SetText`, which stores nothing: a name given earlier is not shown once the
    // parts arrive.
    void SetParts(Engine::Text* nameText, Engine::Image* bgImage, std::shared_ptr<const Engine::Sprite> normalTitleSprite,
                  std::shared_ptr<const Engine::Sprite> activeTitleSprite);

private:
    Engine::Ref<Engine::Text> nameText_;
    Engine::Ref<Engine::Image> bgImage_;
    // Both sprites stay owned here, so the plate can switch either way without another lookup.
    std::shared_ptr<const Engine::Sprite> normalTitleSprite_;
    std::shared_ptr<const Engine::Sprite> activeTitleSprite_;
};

}  // namespace Ornavel::UI
