/*
 * Answers by walking the recorded list in drawing order. Mask brackets are skipped, so they are
 * not mistaken for a drawn graphic.
 */
#include "engine/ui/canvas/RecordingCanvasRenderer.h"

#include <string>

namespace Engine {

const DrawPrimitive* RecordingCanvasRenderer::Find(std::string_view objectName) const {
    for (const DrawPrimitive& primitive : primitives_) {
        if (primitive.objectName == objectName && primitive.kind != DrawKind::PushMask &&
            primitive.kind != DrawKind::PopMask) {
            // Points into the recording: a later Draw can reallocate the vector and Clear empties
            // it, so use it before either.
            return &primitive;
        }
    }
    return nullptr;
}

std::vector<std::string> RecordingCanvasRenderer::DrawnNames() const {
    std::vector<std::string> names;
    for (const DrawPrimitive& primitive : primitives_) {
        if (primitive.kind != DrawKind::PushMask && primitive.kind != DrawKind::PopMask) {
            names.push_back(primitive.objectName);
        }
    }
    return names;
}

}  // namespace Engine
