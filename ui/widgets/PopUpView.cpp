/*
 * Shows a signed number and destroys its own object when the animation event registered in the
 * constructor arrives.
 */
#include "ui/widgets/PopUpView.h"

#include <string>

#include "base/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/text/Text.h"

namespace Ornavel::UI {

PopUpView::PopUpView() {
    RegisterAnimationEvent("OnEndShowAnimation", [this] { OnEndShowAnimation(); });
}

void PopUpView::SetParts(Engine::Text* text, Engine::Image* icon) {
    text_ = text;
    icon_ = icon;
}

void PopUpView::Set(int value) {
    if (Engine::Text* text = text_.Get()) {
        // Only the plus needs adding: 7 gives "+7", 0 gives "0" and -3 gives "-3" with its own
        // minus.
        text->SetText(value > 0 ? Base::Format("+{0}", value) : std::to_string(value));
    }
}

void PopUpView::OnEndShowAnimation() {
    Engine::Destroy(GetGameObject());
}

}  // namespace Ornavel::UI
