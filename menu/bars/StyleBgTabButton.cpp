/*
 * Stores a tab's background image with its two sprites and draws the one that matches IsOn, at
 * once when the parts arrive and again at each ApplyState call.
 */
#include "menu/bars/StyleBgTabButton.h"

#include "engine/ui/canvas/Image.h"

namespace Ornavel::Menu {

void StyleBgTabButton::SetParts(Engine::Image* bgImage, std::shared_ptr<const Engine::Sprite> onBgSprite,
                                std::shared_ptr<const Engine::Sprite> offBgSprite) {
    bgImage_ = Engine::Ref<Engine::Image>(bgImage);
    onBgSprite_ = std::move(onBgSprite);
    offBgSprite_ = std::move(offBgSprite);
    ApplyState();
}

void StyleBgTabButton::ApplyState() {
    if (Engine::Image* image = bgImage_.Get()) {
        image->SetSprite(IsOn() ? onBgSprite_ : offBgSprite_);
    }
}

}  // namespace Ornavel::Menu
