/*
 * Reads the shared routine state; a stop counts even before the routine's frame is destroyed.
 */
#include "engine/loop/RoutineHandle.h"

#include "engine/loop/RoutineScheduler.h"

namespace Engine {

bool RoutineHandle::IsDone() const {
    return !state_ || state_->done || state_->stopped;
}

}  // namespace Engine
