/*
 * Copies one rectangle's anchored y into another's top offset late in the frame, and leaves the
 * backdrop alone while either of the two is missing.
 */
#include "ui/widgets/BgBlackout.h"

#include "engine/ui/canvas/RectTransform.h"

namespace Ornavel::UI {

void BgBlackout::SetParts(Engine::RectTransform* selftRT, Engine::RectTransform* targetRT) {
    selftRT_ = selftRT;
    targetRT_ = targetRT;
}

void BgBlackout::LateUpdate() {
    Engine::RectTransform* self = selftRT_.Get();
    const Engine::RectTransform* target = targetRT_.Get();
    if (self == nullptr || target == nullptr) {
        return;
    }
    self->SetOffsetMax(Engine::Vector2(self->OffsetMax().x, target->AnchoredPosition().y));
}

}  // namespace Ornavel::UI
