/*
 * Keeps a time-limited list of positions, appended at the back and expired from the front, and
 * colours each by its age on the chosen clock.
 */
#include "engine/animation/TrailRenderer.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "engine/scene/Transform.h"

namespace Engine {

Color TrailRenderer::ColorAt(int index) const {
    const double age = Now() - points_.at(index).laidAt;
    const float t = time_ > 0.0f ? static_cast<float>(age / time_) : 1.0f;
    return colorGradient_.Evaluate(t);
}

void TrailRenderer::LateUpdate() {
    const double now = Now();
    // Points are stored oldest first, so everything before the first one still young enough goes.
    // With none young enough, find_if returns end() and the list empties.
    const auto expired = std::find_if(points_.begin(), points_.end(),
                                      [&](const Point& point) { return now - point.laidAt < time_; });
    points_.erase(points_.begin(), expired);
    if (!emitting_) {
        return;
    }
    const Vector3 position = GetTransform()->Position();
    if (points_.empty() || Vector3::Distance(points_.back().position, position) >= minVertexDistance_) {
        points_.push_back({position, now});
    }
}

double TrailRenderer::Now() const {
    return unscaled_ ? Engine::Time::UnscaledTime() : Engine::Time::GameTime();
}

}  // namespace Engine
