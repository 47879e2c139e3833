#pragma once
// The data of an animator, read from our own JSON (a configuration asset under resources/):
// parameters, and layers of states with their length, loop flag, speed, events at normalized
// times, property tracks, and transitions with conditions. Shared and immutable once loaded.
//
// {
//   "parameters": [{"name": "Open", "type": "trigger"}, {"name": "Speed", "type": "float", "default": 1}],
//   "layers": [{
//     "name": "Base Layer", "defaultState": "Idle",
//     "states": [{"name": "ShowAnimation", "length": 0.5, "loop": false, "speed": 1,
//                 "events": [{"time": 1.0, "function": "OnEndShowAnimation"}],
//                 "tracks": [{"path": "Panel", "property": "position", "smooth": true,
//                             "keys": [{"time": 0, "value": [0, -300, 0]}, {"time": 1, "value": [0, 0,
//                             0]}]}]}],
//     "transitions": [{"from": "Any", "to": "ShowAnimation", "exitTime": 0.9,
//                      "conditions": [{"parameter": "Open", "mode": "if"}]}]
//   }]
// }
//
// Track properties: "position" (anchored position of a UI object, else local position), "scale",
// "alpha" (of a canvas group on the object, else of its graphic's colour) and "color"; key times
// are normalized like event times. Unknown keys are ignored; a malformed file does not load, and
// neither does one with a state length that is negative, not finite, or above 0 but below
// kMinimumLength (such a loop would turn over millions of times a frame). A length of 0 is a
// state that is over as soon as it starts.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/AnimationEventReceiver.h"

namespace Engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0.0f;
};

enum class AnimatedProperty { Position, Scale, Alpha, Color };

struct AnimatorTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    // One curve per component: x, y, z or r, g, b, a (alpha tracks use the first).
    std::vector<AnimationCurve> curves;
};

struct AnimatorState {
    std::string name;
    int hash = 0;
    float length = 1.0f;
    bool loop = false;
    float speed = 1.0f;
    std::vector<AnimationEvent> events;
    std::vector<AnimatorTrack> tracks;
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    int parameterHash = 0;
    Mode mode = Mode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    // -1 for a transition from any state.
    int fromState = -1;
    int toState = 0;
    std::optional<float> exitTime;
    std::vector<AnimatorCondition> conditions;
};

struct AnimatorLayer {
    std::string name;
    int defaultState = -1;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    int FindState(int hash) const;
};

class AnimatorController {
public:
    static constexpr float kMinimumLength = 0.001f;

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    // Reads the JSON form above; nothing (with the reason in `error`) when it does not map.
    static std::optional<AnimatorController> FromJson(const nlohmann::json& json,
                                                      std::string* error = nullptr);
    // A configuration asset by resource path ("Animators/Window"); null when missing or malformed.
    static std::shared_ptr<const AnimatorController> Load(std::string_view path);

    const AnimatorParameter* FindParameter(int hash) const;
};

}  // namespace Engine
