/*
 * Marks the object's rectangle for layout on enabling, disabling and changed values; a value
 * changed while inactive or disabled is only stored, as enabling marks the rectangle anyway.
 */
#include "engine/ui/layout/LayoutElement.h"

#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/canvas/RectTransform.h"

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
