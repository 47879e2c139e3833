/*
 * Draws a captioned tab from one style record: IsOn picks the sprite and the text colour together,
 * and an image or text that is absent is skipped without affecting the other.
 */
#include "menu/bars/StyleMenuTabButton.h"

#include "engine/ui/canvas/Image.h"
#include "engine/ui/text/Text.h"

namespace Ornavel::Menu {

void StyleCaptionTabButton::SetParts(Engine::Image* bgImage, Engine::Text* nameText,
                                     StyleMenuTabButtonData style) {
    bgImage_ = Engine::Ref<Engine::Image>(bgImage);
    nameText_ = Engine::Ref<Engine::Text>(nameText);
    style_ = std::move(style);
    ApplyState();
}

void StyleCaptionTabButton::ApplyState() {
    const bool on = IsOn();
    if (Engine::Image* image = bgImage_.Get()) {
        image->SetSprite(on ? style_.onBgSprite : style_.offBgSprite);
    }
    if (Engine::Text* text = nameText_.Get()) {
        text->SetColor(on ? style_.onColor : style_.offColor);
    }
}

void StyleMenuTabButton::ApplyData(const StyleMenuTabButtonData& data) {
    // SetStyle only stores the record, so ApplyState has to follow for the new values to show.
    SetStyle(data);
    ApplyState();
}

}  // namespace Ornavel::Menu
