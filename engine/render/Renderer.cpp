/*
 * Keeps one shared list of the renderers that exist and turns a local rectangle into screen
 * corners or a world box. The constructor appends to the list and the destructor takes the entry
 * out, so the list owns nothing and stays in creation order.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/CameraView.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

struct Registry {
    std::vector<Renderer*> renderers;
    std::uint64_t next = 0;
};

// Built on the first call, so a renderer constructed during static initialisation still finds it
// ready.
Registry& Renderers() {
    static Registry registry;
    return registry;
}

}  // namespace

Renderer::Renderer() : sequence_(++Renderers().next) {
    Renderers().renderers.push_back(this);
}

Renderer::~Renderer() {
    std::vector<Renderer*>& all = Renderers().renderers;
    // Renderers made last usually go first (pooled effects, a scene's newest objects).
    const auto found = std::find(all.rbegin(), all.rend(), this);
    if (found != all.rend()) {
        // A reverse iterator's base() is one element past it, hence the step: in A, B, C with B
        // found, found.base() is C and std::next(found).base() is B.
        all.erase(std::next(found).base());
    }
}

// This is the live list: making or destroying a renderer while looping over it invalidates the
// loop's iterators.
const std::vector<Renderer*>& Renderer::All() {
    return Renderers().renderers;
}

std::array<Vector2, 4> Renderer::ScreenQuad(const Transform& transform, Rect local, const CameraView& view) {
    const std::array<Vector3, 4> corners = {Vector3(local.XMin(), local.YMin(), 0.0f),
                                            Vector3(local.XMin(), local.YMax(), 0.0f),
                                            Vector3(local.XMax(), local.YMax(), 0.0f),
                                            Vector3(local.XMax(), local.YMin(), 0.0f)};
    std::array<Vector2, 4> quad{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        quad[i] = view.ToScreen(transform.TransformPoint(corners[i]));
    }
    return quad;
}

Rect Renderer::WorldBoundsOf(const Transform& transform, Rect local) {
    float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
    // The first corner seeds the extremes; starting from the zeros would stretch a box spanning 5
    // to 8 into 0 to 8.
    bool first = true;
    for (const Vector3 corner : {Vector3(local.XMin(), local.YMin(), 0.0f), Vector3(local.XMin(), local.YMax(), 0.0f),
                                 Vector3(local.XMax(), local.YMax(), 0.0f), Vector3(local.XMax(), local.YMin(), 0.0f)}) {
        const Vector3 world = transform.TransformPoint(corner);
        if (first) {
            minX = maxX = world.x;
            minY = maxY = world.y;
            first = false;
        } else {
            minX = std::min(minX, world.x);
            maxX = std::max(maxX, world.x);
            minY = std::min(minY, world.y);
            maxY = std::max(maxY, world.y);
        }
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace Engine
