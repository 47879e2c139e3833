/*
 * Shows an already formatted time in the text object that `SetText` wires beforehand.
 */
#include "ui/views/TimeView.h"

#include "engine/ui/text/Text.h"

namespace Ornavel::UI {

void TimeView::SetTime(const std::string& value) {
    if (Engine::Text* text = text_.Get()) {
        text->SetText(value);
    }
}

void TimeView::SetText(Engine::Text* text) {
    text_ = text;
}

}  // namespace Ornavel::UI
