/*
 * Turns a JSON description of parameters, layers, states and transitions into an
 * AnimatorController, or refuses it as a whole. The helpers throw Failure for missing or unknown
 * entries, the JSON library throws for wrong types, and FromJson catches both and hands back the
 * reason. Parse works through a layer in order: states first, then the default state and
 * transitions, because those name states that must already be in the layer. Names are hashed on
 * the way in, and FindState and FindParameter look things up by that hash. Load wraps FromJson for
 * assets and reports one that could not be loaded.
 */
#include "engine/animation/AnimatorController.h"

#include <cmath>
#include <string>

#include "base/Log.h"
#include "engine/assets/MissingAssetObserver.h"
#include "engine/assets/Resources.h"
#include "engine/animation/Animator.h"

namespace Engine {

namespace {

// Thrown by the parsing helpers to abandon the whole parse from any depth. FromJson catches it, so
// it does not reach the callers of FromJson.
struct Failure {
    std::string reason;
};

// Returns a reference into the given object, so the JSON must outlive the result. Only presence is
// checked here: a null or a value of the wrong type passes and makes the caller's get throw a JSON
// exception instead.
const nlohmann::json& Required(const nlohmann::json& object, const char* key) {
    if (!object.is_object() || !object.contains(key)) {
        throw Failure{std::string("missing \"") + key + "\""};
    }
    return object.at(key);
}

// An explicit null counts as absent and gives the fallback. A value that is present but of the
// wrong type does not fall back: get throws, and the file is refused.
template <class T>
T Optional(const nlohmann::json& object, const char* key, T fallback) {
    if (!object.is_object() || !object.contains(key) || object.at(key).is_null()) {
        return fallback;
    }
    return object.at(key).get<T>();
}

// Matching is exact and case-sensitive, so "Position" is refused. A new property also needs its
// component count set in ParseTrack.
AnimatedProperty ParseProperty(const std::string& name) {
    if (name == "position") {
        return AnimatedProperty::Position;
    }
    if (name == "scale") {
        return AnimatedProperty::Scale;
    }
    if (name == "alpha") {
        return AnimatedProperty::Alpha;
    }
    if (name == "color") {
        return AnimatedProperty::Color;
    }
    throw Failure{"unknown track property \"" + name + "\""};
}

// Splits the keys into one list per component and builds a curve from each, so curves[0] of a
// position track holds x over time and curves[1] holds y. The tangents are worked out here, as the
// JSON has none.
AnimatorTrack ParseTrack(const nlohmann::json& json) {
    AnimatorTrack track;
    track.path = Optional<std::string>(json, "path", "");
    track.property = ParseProperty(Required(json, "property").get<std::string>());
    const bool smooth = Optional<bool>(json, "smooth", false);
    // Alpha has one component, colour four, position and scale three.
    const std::size_t components =
        track.property == AnimatedProperty::Alpha ? 1 : (track.property == AnimatedProperty::Color ? 4 : 3);
    std::vector<std::vector<std::pair<float, float>>> points(components);
    for (const nlohmann::json& key : Required(json, "keys")) {
        const float time = Required(key, "time").get<float>();
        const nlohmann::json& value = Required(key, "value");
        // A plain number is spread over all components: a scale value of 2 gives 2, 2, 2. A short
        // array leaves the rest at 0, so a position of [5, 6] gets z 0, except that a colour
        // without a fourth entry gets alpha 1 and stays opaque.
        for (std::size_t c = 0; c < components; ++c) {
            float v = 0.0f;
            if (value.is_number()) {
                v = value.get<float>();
            } else if (value.is_array() && c < value.size()) {
                v = value.at(c).get<float>();
            } else if (value.is_array() && track.property == AnimatedProperty::Color && c == 3) {
                v = 1.0f;
            }
            points[c].emplace_back(time, v);
        }
    }
    for (const auto& list : points) {
        std::vector<Keyframe> keys;
        for (const auto& [time, value] : list) {
            keys.push_back(Keyframe{time, value, 0.0f, 0.0f});
        }
        // Slopes as Linear or Smooth would give them, from the same points.
        AnimationCurve straight(keys);
        // The slopes need neighbours in the curve's own key order, so the keys are read back from
        // the curve rather than taken from the list in file order.
        std::vector<Keyframe> sorted = straight.Keys();
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            auto slope = [&sorted](std::size_t a, std::size_t b) {
                // Two keys at one time form a step. Their slope is set to 0, which avoids a
                // division by zero.
                const float dt = sorted[b].time - sorted[a].time;
                return dt != 0.0f ? (sorted[b].value - sorted[a].value) / dt : 0.0f;
            };
            // The first key has no incoming slope and the last no outgoing one; both count as 0,
            // and a lone key is flat on both sides.
            const float in = i > 0 ? slope(i - 1, i) : 0.0f;
            const float out = i + 1 < sorted.size() ? slope(i, i + 1) : 0.0f;
            if (smooth) {
                // A smooth key gets one tangent for both sides, the mean of its neighbouring
                // slopes: 2 before and 4 after give 3. An end key takes the only slope it has,
                // since averaging with the missing 0 would halve it.
                const float both = i > 0 && i + 1 < sorted.size() ? (in + out) * 0.5f : (i > 0 ? in : out);
                sorted[i].inTangent = both;
                sorted[i].outTangent = both;
            } else {
                sorted[i].inTangent = in;
                sorted[i].outTangent = out;
            }
        }
        track.curves.emplace_back(std::move(sorted));
    }
    return track;
}

// Only the spelling is checked here; whether a mode suits the type of its parameter is not looked
// at.
AnimatorCondition::Mode ParseMode(const std::string& mode) {
    if (mode == "if") {
        return AnimatorCondition::Mode::If;
    }
    if (mode == "ifNot") {
        return AnimatorCondition::Mode::IfNot;
    }
    if (mode == "greater") {
        return AnimatorCondition::Mode::Greater;
    }
    if (mode == "less") {
        return AnimatorCondition::Mode::Less;
    }
    if (mode == "equals") {
        return AnimatorCondition::Mode::Equals;
    }
    if (mode == "notEqual") {
        return AnimatorCondition::Mode::NotEqual;
    }
    throw Failure{"unknown condition mode \"" + mode + "\""};
}

AnimatorParameterType ParseType(const std::string& type) {
    if (type == "float") {
        return AnimatorParameterType::Float;
    }
    if (type == "int") {
        return AnimatorParameterType::Int;
    }
    if (type == "bool") {
        return AnimatorParameterType::Bool;
    }
    if (type == "trigger") {
        return AnimatorParameterType::Trigger;
    }
    throw Failure{"unknown parameter type \"" + type + "\""};
}

// Resolves a state name to its index within one layer, so transitions cannot reach into another
// layer. It sees only states already pushed, and throws where FindState would return -1.
int StateIndex(const AnimatorLayer& layer, const std::string& name) {
    const int index = layer.FindState(Animator::StringToHash(name));
    if (index < 0) {
        throw Failure{"no state \"" + name + "\" in layer \"" + layer.name + "\""};
    }
    return index;
}

// Builds the controller from top to bottom and throws at the first problem, so a half-filled
// controller is never returned.
AnimatorController Parse(const nlohmann::json& json) {
    AnimatorController controller;
    if (!json.is_object()) {
        throw Failure{"not an object"};
    }
    if (json.contains("parameters")) {
        for (const nlohmann::json& item : json.at("parameters")) {
            AnimatorParameter parameter;
            parameter.name = Required(item, "name").get<std::string>();
            parameter.hash = Animator::StringToHash(parameter.name);
            parameter.type = ParseType(Optional<std::string>(item, "type", "float"));
            // Default values of every type share one float field, so true is stored as 1 and false
            // as 0.
            if (item.contains("default") && item.at("default").is_boolean()) {
                parameter.defaultValue = item.at("default").get<bool>() ? 1.0f : 0.0f;
            } else {
                parameter.defaultValue = Optional<float>(item, "default", 0.0f);
            }
            controller.parameters.push_back(std::move(parameter));
        }
    }
    for (const nlohmann::json& item : Required(json, "layers")) {
        AnimatorLayer layer;
        layer.name = Optional<std::string>(item, "name", "Base Layer");
        for (const nlohmann::json& stateJson : Required(item, "states")) {
            AnimatorState state;
            state.name = Required(stateJson, "name").get<std::string>();
            state.hash = Animator::StringToHash(state.name);
            state.length = Optional<float>(stateJson, "length", 1.0f);
            // Zero is let through on purpose, while 0.0005 is refused and 0.001 is accepted. The
            // finite test comes in because NaN would pass both comparisons.
            if (!std::isfinite(state.length) || state.length < 0.0f ||
                (state.length > 0.0f && state.length < AnimatorController::kMinimumLength)) {
                throw Failure{"state \"" + state.name + "\" has a length of " + std::to_string(state.length) +
                              " seconds; a state lasts 0 or at least " +
                              std::to_string(AnimatorController::kMinimumLength) + " seconds"};
            }
            state.loop = Optional<bool>(stateJson, "loop", false);
            state.speed = Optional<float>(stateJson, "speed", 1.0f);
            if (stateJson.contains("events")) {
                for (const nlohmann::json& eventJson : stateJson.at("events")) {
                    AnimationEvent event;
                    event.time = Required(eventJson, "time").get<float>();
                    event.functionName = Required(eventJson, "function").get<std::string>();
                    event.intParameter = Optional<int>(eventJson, "int", 0);
                    event.floatParameter = Optional<float>(eventJson, "float", 0.0f);
                    event.stringParameter = Optional<std::string>(eventJson, "string", "");
                    state.events.push_back(std::move(event));
                }
                // Events end up in time order whatever their order in the file. The sort is
                // stable, so events at the same time keep their file order.
                std::stable_sort(
                    state.events.begin(), state.events.end(),
                    [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
            }
            if (stateJson.contains("tracks")) {
                for (const nlohmann::json& trackJson : stateJson.at("tracks")) {
                    state.tracks.push_back(ParseTrack(trackJson));
                }
            }
            layer.states.push_back(std::move(state));
        }
        // Without a named default the first state is used; a layer with no states keeps the -1 of
        // its declaration.
        if (item.contains("defaultState")) {
            layer.defaultState = StateIndex(layer, item.at("defaultState").get<std::string>());
        } else if (!layer.states.empty()) {
            layer.defaultState = 0;
        }
        if (item.contains("transitions")) {
            for (const nlohmann::json& transitionJson : item.at("transitions")) {
                AnimatorTransition transition;
                const std::string from = Optional<std::string>(transitionJson, "from", "Any");
                // "Any" is a reserved word in "from", and a missing "from" means the same. Both
                // are stored as -1, which StateIndex cannot return because it throws instead.
                transition.fromState = from == "Any" ? -1 : StateIndex(layer, from);
                transition.toState = StateIndex(layer, Required(transitionJson, "to").get<std::string>());
                // The optional stays empty when the key is absent, which keeps "no exit time"
                // apart from an exit time of 0.
                if (transitionJson.contains("exitTime")) {
                    transition.exitTime = transitionJson.at("exitTime").get<float>();
                }
                if (transitionJson.contains("conditions")) {
                    for (const nlohmann::json& conditionJson : transitionJson.at("conditions")) {
                        AnimatorCondition condition;
                        // Stored as a hash made the same way as AnimatorParameter::hash, so the
                        // two can be matched through FindParameter.
                        condition.parameterHash =
                            Animator::StringToHash(Required(conditionJson, "parameter").get<std::string>());
                        condition.mode = ParseMode(Optional<std::string>(conditionJson, "mode", "if"));
                        condition.threshold = Optional<float>(conditionJson, "threshold", 0.0f);
                        transition.conditions.push_back(condition);
                    }
                }
                layer.transitions.push_back(std::move(transition));
            }
        }
        controller.layers.push_back(std::move(layer));
    }
    return controller;
}

}  // namespace

// A linear search that returns an index into states, or -1. If two states share a hash, the
// earlier one wins.
int AnimatorLayer::FindState(int hash) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].hash == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Turns both kinds of exception into an empty result. The error string is written only on failure
// and left as it was on success, and a null pointer is accepted when the reason is not wanted.
std::optional<AnimatorController> AnimatorController::FromJson(const nlohmann::json& json,
                                                               std::string* error) {
    try {
        return Parse(json);
    } catch (const Failure& failure) {
        if (error != nullptr) {
            *error = failure.reason;
        }
    } catch (const nlohmann::json::exception& e) {
        if (error != nullptr) {
            *error = e.what();
        }
    }
    return std::nullopt;
}

// A refused file logs its reason inside the callback. The missing-asset report then covers any
// null result, so a malformed file is reported like an absent one.
std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path) {
    std::shared_ptr<const AnimatorController> loaded = Resources::LoadConfig<AnimatorController>(
        path,
        [path](const nlohmann::json& json) {
            std::string error;
            std::optional<AnimatorController> controller = FromJson(json, &error);
            if (!controller) {
                Base::Log::Warning("AnimatorController", "refused " + std::string(path) + ": " + error);
            }
            return controller;
        },
        Resources::Keep::Mapped);
    if (!loaded) {
        Resources::TellMissingAsset(MissingAssetKind::Animation, path);
    }
    return loaded;
}

// The result points into the parameters vector: it is valid only while the controller lives and
// that vector is not changed. Null means no parameter has this hash.
const AnimatorParameter* AnimatorController::FindParameter(int hash) const {
    for (const AnimatorParameter& parameter : parameters) {
        if (parameter.hash == hash) {
            return &parameter;
        }
    }
    return nullptr;
}

}  // namespace Engine
