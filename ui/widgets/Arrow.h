#pragma once
// The arrow of a tooltip: takes the sprite of its direction at native size and attaches itself
// to the matching edge of the panel, `Size` being the room it takes beside the panel (offset
// included).
#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/math/Vector2.h"

namespace Engine {
class Image;
class Sprite;
}  // namespace Engine

namespace Ornavel::UI {

class Arrow : public Engine::Behaviour {
public:
    enum class E_Direction { Left = 0, Right = 1, Up = 2, Down = 3 };

    void Set(E_Direction direction, Engine::Vector2 position);
    Engine::Vector2 Size() const { return size_; }

    Engine::Image* GetImage() const { return image_.Get(); }
    void SetImage(Engine::Image* image);
    void SetSprites(std::shared_ptr<const Engine::Sprite> left, std::shared_ptr<const Engine::Sprite> right,
                    std::shared_ptr<const Engine::Sprite> up, std::shared_ptr<const Engine::Sprite> down);
    void SetOffsets(float left, float right, float top, float bottom);

private:
    Engine::Ref<Engine::Image> image_;
    std::shared_ptr<const Engine::Sprite> leftSprite_;
    std::shared_ptr<const Engine::Sprite> rightSprite_;
    std::shared_ptr<const Engine::Sprite> upSprite_;
    std::shared_ptr<const Engine::Sprite> downSprite_;
    float leftOffset_ = 0.0f;
    float rightOffset_ = 0.0f;
    float topOffset_ = 0.0f;
    float bottomOffset_ = 0.0f;
    Engine::Vector2 size_;
};

}  // namespace Ornavel::UI
