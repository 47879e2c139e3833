#pragma once
// A renderer that keeps every primitive it was handed, in order: rendering tested as a list.
// Owned by the test or tool that made it; not tied to a frame phase.
#include <string_view>
#include <vector>

#include "engine/ui/canvas/ICanvasRenderer.h"

namespace Engine {

class RecordingCanvasRenderer : public ICanvasRenderer {
public:
    void Draw(const DrawPrimitive& primitive) override { primitives_.push_back(primitive); }
    // A camera's clear is not a primitive of the recording.
    using ICanvasRenderer::Clear;

    const std::vector<DrawPrimitive>& Primitives() const { return primitives_; }
    // The first primitive drawn by the object of that name, or null.
    const DrawPrimitive* Find(std::string_view objectName) const;
    // The object names in drawing order, mask brackets left out.
    std::vector<std::string> DrawnNames() const;
    void Clear() { primitives_.clear(); }

private:
    std::vector<DrawPrimitive> primitives_;
};

}  // namespace Engine
