#pragma once
// The trail behind a moving object: the world points its object passed, each kept `time` seconds
// after it was laid and coloured by the gradient over its age (0 when laid, 1 at `time`). In this
// behaviour's LateUpdate, after the frame's movement, points older than `time` are dropped and,
// while emitting, a point is laid where the object stands when it moved at least
// `minVertexDistance` from the newest one. Ages run on scaled time unless asked otherwise.
// `Clear` forgets every point: an object moved to a new start clears its trail so that no streak
// joins the old place to the new. The points are kept for a renderer to draw; headless runs read
// them. A behaviour owned by its object.
#include <utility>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/animation/Gradient.h"
#include "engine/ui/canvas/Color.h"

namespace Engine {

class TrailRenderer : public Behaviour {
public:
    float Time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }
    float MinVertexDistance() const { return minVertexDistance_; }
    void SetMinVertexDistance(float distance) { minVertexDistance_ = distance; }
    const Gradient& ColorGradient() const { return colorGradient_; }
    void SetColorGradient(Gradient gradient) { colorGradient_ = std::move(gradient); }
    bool Emitting() const { return emitting_; }
    void SetEmitting(bool emitting) { emitting_ = emitting; }
    bool UseUnscaledTime() const { return unscaled_; }
    void SetUseUnscaledTime(bool value) { unscaled_ = value; }

    void Clear() { points_.clear(); }
    // Oldest first.
    int PositionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int index) const { return points_.at(index).position; }
    Color ColorAt(int index) const;

protected:
    void LateUpdate() override;

private:
    struct Point {
        Vector3 position;
        double laidAt = 0.0;
    };

    double Now() const;

    float time_ = 5.0f;
    float minVertexDistance_ = 0.1f;
    Gradient colorGradient_;
    bool emitting_ = true;
    bool unscaled_ = false;
    std::vector<Point> points_;
};

}  // namespace Engine
