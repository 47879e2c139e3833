/*
 * Stores both kinds of handler under one signature in a map keyed by name, so that dispatch is a
 * single lookup and call whichever overload registered the handler.
 */
#include "engine/animation/AnimationEventReceiver.h"

namespace Engine {

void AnimationEventReceiver::RegisterAnimationEvent(std::string name, std::function<void()> handler) {
    // The wrapper itself is never empty, so a name registered here with an empty handler still
    // counts as received, while an empty handler given to the other overload makes
    // ReceiveAnimationEvent return false.
    handlers_[std::move(name)] = [handler = std::move(handler)](const AnimationEvent&) {
        if (handler) {
            handler();
        }
    };
}

void AnimationEventReceiver::RegisterAnimationEvent(std::string name,
                                                    std::function<void(const AnimationEvent&)> handler) {
    handlers_[std::move(name)] = std::move(handler);
}

void AnimationEventReceiver::UnregisterAnimationEvent(std::string_view name) {
    if (const auto found = handlers_.find(name); found != handlers_.end()) {
        handlers_.erase(found);
    }
}

bool AnimationEventReceiver::HasAnimationEvent(std::string_view name) const {
    return handlers_.contains(name);
}

bool AnimationEventReceiver::ReceiveAnimationEvent(const AnimationEvent& event) {
    const auto found = handlers_.find(event.functionName);
    if (found == handlers_.end() || !found->second) {
        return false;
    }
    // A copy: the handler may register or unregister handlers, even its own.
    const auto handler = found->second;
    handler(event);
    return true;
}

}  // namespace Engine
