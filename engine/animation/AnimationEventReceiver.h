#pragma once
// Named handlers that animation events call. A behaviour that wants them inherits this next to
// Behaviour and registers its handlers, usually in its constructor or Awake:
//
//   class Panel : public Engine::Behaviour, public Engine::AnimationEventReceiver {
//       Panel() { RegisterAnimationEvent("OnEndShowAnimation", [this] { OnEndShowAnimation(); }); }
//   };
//
// The animator on the same object calls the handler of an event's function name on every such
// component of its object; the handlers are owned by the component, so they never outlive it.
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Engine {

struct AnimationEvent {
    std::string functionName;
    // Normalized time in the state (or seconds in a skeletal clip) at which it fired.
    float time = 0.0f;
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;
};

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;

    // A later registration under the same name replaces the earlier one.
    void RegisterAnimationEvent(std::string name, std::function<void()> handler);
    void RegisterAnimationEvent(std::string name, std::function<void(const AnimationEvent&)> handler);
    void UnregisterAnimationEvent(std::string_view name);
    bool HasAnimationEvent(std::string_view name) const;
    // Runs the handler of the event's name; false when there is none.
    bool ReceiveAnimationEvent(const AnimationEvent& event);

private:
    std::map<std::string, std::function<void(const AnimationEvent&)>, std::less<>> handlers_;
};

}  // namespace Engine
