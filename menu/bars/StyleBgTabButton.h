#pragma once
// A tab whose background sprite tells on from off. Availability leaves the look alone.
#include <memory>

#include "engine/scene/Ref.h"
#include "ui/pages/TabButton.h"

namespace Engine {
class Image;
class Sprite;
}  // namespace Engine

namespace Ornavel::Menu {

class StyleBgTabButton : public UI::TabButton {
public:
    Engine::Image* BgImage() const { return bgImage_.Get(); }
    const std::shared_ptr<const Engine::Sprite>& OnBgSprite() const { return onBgSprite_; }
    const std::shared_ptr<const Engine::Sprite>& OffBgSprite() const { return offBgSprite_; }
    void SetParts(Engine::Image* bgImage, std::shared_ptr<const Engine::Sprite> onBgSprite,
                  std::shared_ptr<const Engine::Sprite> offBgSprite);

    void ApplyState() override;

private:
    Engine::Ref<Engine::Image> bgImage_;
    std::shared_ptr<const Engine::Sprite> onBgSprite_;
    std::shared_ptr<const Engine::Sprite> offBgSprite_;
};

}  // namespace Ornavel::Menu
