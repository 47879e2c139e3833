#pragma once
// What a `Routine` may `co_await` besides another Routine, a started routine's handle and any
// object with `bool IsDone() const` (or a pointer to one). Plain values; the scheduler keeps
// the suspended routine and checks the wait once per frame in the routine phase (EndOfFrame: in
// the end-of-frame phase). A wait that already holds when awaited does not suspend; the timed
// waits and NextFrame always suspend for at least one frame.
#include <functional>
#include <utility>

namespace Engine {

// Resumes in the routine phase of the next frame.
struct NextFrame {};

// Resumes in the end-of-frame phase of this frame (of the next one when awaited during that
// phase), after every LateUpdate and before layout.
struct EndOfFrame {};

// Resumes once this many seconds of scaled game time have passed (within 10 microseconds, so
// float rounding of frame times never costs a frame): never while the time scale is 0.
struct WaitSeconds {
    float seconds = 0.0f;
    explicit WaitSeconds(float s) : seconds(s) {}
};

// Resumes once this many seconds of unscaled time have passed.
struct WaitSecondsRealtime {
    float seconds = 0.0f;
    explicit WaitSecondsRealtime(float s) : seconds(s) {}
};

// Resumes in the first routine phase in which the predicate holds. The predicate is called
// once per frame and may read anything; it should not start or stop routines.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool IsDone() const { return !predicate || predicate(); }
};

// Resumes in the first routine phase in which the predicate no longer holds.
struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    bool IsDone() const { return !predicate || !predicate(); }
};

}  // namespace Engine
