/*
 * Places a tooltip's arrow on one edge of its panel and measures the room it takes there. The
 * setters only store the image, sprites and offsets; a later call of Set reads them, so a change
 * shows from the next Set on. Set picks one placement for the direction, applies it to the image,
 * then records the size that Size returns.
 */
#include "ui/widgets/Arrow.h"

#include "engine/assets/Sprite.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Ornavel::UI {

void Arrow::SetSprites(std::shared_ptr<const Engine::Sprite> left,
                       std::shared_ptr<const Engine::Sprite> right, std::shared_ptr<const Engine::Sprite> up,
                       std::shared_ptr<const Engine::Sprite> down) {
    leftSprite_ = std::move(left);
    rightSprite_ = std::move(right);
    upSprite_ = std::move(up);
    downSprite_ = std::move(down);
}

void Arrow::SetImage(Engine::Image* image) {
    image_ = image;
}

void Arrow::SetOffsets(float left, float right, float top, float bottom) {
    leftOffset_ = left;
    rightOffset_ = right;
    topOffset_ = top;
    bottomOffset_ = bottom;
}

void Arrow::Set(E_Direction direction, Engine::Vector2 position) {
    Engine::Image* image = image_.Get();
    // Without an image the last measured size stays as it was.
    if (image == nullptr) {
        return;
    }
    struct Placement {
        const std::shared_ptr<const Engine::Sprite>* sprite;
        Engine::Vector2 anchor;
        Engine::Vector2 pivot;
        Engine::Vector2 anchored;
        Engine::Vector2 extra;
    };
    // Both anchors go to the middle of the chosen edge and the pivot to the arrow's opposite side;
    // only the coordinate of position that runs along the edge is used.
    const Placement placement = [&]() -> Placement {
        switch (direction) {
            case E_Direction::Left:
                return {
                    &leftSprite_, {0.0f, 0.5f}, {1.0f, 0.5f}, {leftOffset_, position.y}, {leftOffset_, 0.0f}};
            case E_Direction::Right:
                return {&rightSprite_,
                        {1.0f, 0.5f},
                        {0.0f, 0.5f},
                        {rightOffset_, position.y},
                        {rightOffset_, 0.0f}};
            case E_Direction::Up:
                // With position.x 30, a top offset of 4 and a 20 by 10 sprite, the arrow sits at
                // (30, 4) and the size becomes 20 by 14.
                return {&upSprite_, {0.5f, 1.0f}, {0.5f, 0.0f}, {position.x, topOffset_}, {0.0f, topOffset_}};
            case E_Direction::Down:
            default:
                return {&downSprite_,
                        {0.5f, 0.0f},
                        {0.5f, 1.0f},
                        {position.x, -bottomOffset_},
                        {0.0f, bottomOffset_}};
        }
    }();
    image->SetSprite(*placement.sprite);
    // The native size comes from the sprite, so this must follow SetSprite and precede the reading
    // of Size below.
    image->SetNativeSize();
    Engine::RectTransform* rect = image->GetRectTransform();
    rect->SetAnchors(placement.anchor, placement.anchor);
    rect->SetPivot(placement.pivot);
    rect->SetAnchoredPosition(placement.anchored);
    const Engine::Vector2 imageSize = rect->Size();
    size_ = {imageSize.x + placement.extra.x, imageSize.y + placement.extra.y};
}

}  // namespace Ornavel::UI
