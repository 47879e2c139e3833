/*
 * Marks its rect for layout on enabling and disabling, since its values start or stop counting
 * then; SetDirty does so only while active and enabled.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void LayoutElement::OnEnable() {
    LayoutRebuilder::MarkLayoutForRebuild(RectTransform::Of(GetTransform()));
}

void LayoutElement::OnDisable() {
    LayoutRebuilder::MarkLayoutForRebuild(RectTransform::Of(GetTransform()));
}

void LayoutElement::SetDirty() {
    if (IsActiveAndEnabled()) {
        LayoutRebuilder::MarkLayoutForRebuild(RectTransform::Of(GetTransform()));
    }
}

}  // namespace Engine
