/*
 * On waking, looks up a label only if none was set; without one, does nothing.
 */
#include "core/boot/FontsLoader.h"

#include "engine/ui/text/Text.h"

namespace Ornavel::Core {

void FontsLoader::Awake() {
    if (!text_) {
        text_ = GetComponent<Engine::Text>();
    }
    if (Engine::Text* label = text_.Get()) {
        label->SetFont(fontName_);
    }
}

}  // namespace Ornavel::Core
