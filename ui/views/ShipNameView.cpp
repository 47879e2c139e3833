/*
 * Writes a ship's name and chooses between two background sprites, both supplied beforehand
 * through `SetParts`.
 */
#include "ui/views/ShipNameView.h"

#include "engine/ui/canvas/Image.h"
#include "engine/ui/text/Text.h"

namespace Ornavel::UI {

void ShipNameView::SetParts(Engine::Text* nameText, Engine::Image* bgImage,
                            std::shared_ptr<const Engine::Sprite> normalTitleSprite,
                            std::shared_ptr<const Engine::Sprite> activeTitleSprite) {
    nameText_ = nameText;
    bgImage_ = bgImage;
    normalTitleSprite_ = std::move(normalTitleSprite);
    activeTitleSprite_ = std::move(activeTitleSprite);
}

// Plate and label are handled separately, so either may be absent. The plate is assigned on both
// branches, which lets a reused view lose its highlight.
void ShipNameView::SetText(const std::string& name, bool isActive) {
    if (Engine::Image* bg = bgImage_.Get()) {
        bg->SetSprite(isActive ? activeTitleSprite_ : normalTitleSprite_);
    }
    if (Engine::Text* text = nameText_.Get()) {
        text->SetText(name);
    }
}

}  // namespace Ornavel::UI
