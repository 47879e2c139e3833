#pragma once
// The component that runs the tweens of its object: one per object, added by the first tween
// made for it and destroyed with it, so a tween never outlives its target and never calls back
// into freed memory. Each frame its Update advances every tween on scaled or unscaled time, in
// the order they were made; a tween whose target component was destroyed on its own is dropped
// silently. Completion callbacks run inside that Update and may start, kill or destroy anything.
// Tweens pause while the object is inactive. Game code uses `Tween`, not this class.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/animation/Ease.h"

namespace Engine {

class TweenRunner : public Behaviour {
public:
    struct Entry {
        std::uint64_t id = 0;
        float duration = 0.0f;
        float delay = 0.0f;
        double elapsed = 0.0;
        Ease ease = Ease::OutQuad;
        bool unscaled = false;
        bool started = false;
        bool finished = false;
        // Reads the start value when the tween begins; false when the target is gone.
        std::function<bool()> begin;
        // Writes the value at eased progress; false when the target is gone.
        std::function<bool(float)> apply;
        std::function<void()> onComplete;
    };

    // The runner of an object, added when it has none.
    static TweenRunner* For(GameObject* object);

    std::shared_ptr<Entry> Add(float duration, std::function<bool()> begin, std::function<bool(float)> apply);
    std::shared_ptr<Entry> Find(std::uint64_t id) const;
    // Ends a tween; with `complete` it first jumps to the end and calls its completion.
    void Kill(std::uint64_t id, bool complete);
    void KillAll(bool complete);
    std::size_t Count() const { return entries_.size(); }

protected:
    void Update() override;

private:
    void Finish(const std::shared_ptr<Entry>& entry, bool callBack);

    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace Engine
