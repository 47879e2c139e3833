/*
 * Drives each layer through the controller's states. Update steps the layers in order; a step
 * advances the time, fires the events passed, applies the pose and then looks for a transition,
 * repeating with zero time when one is taken. Play, transitions and default states all go through
 * Enter, which gives the layer a new serial. Event handlers can call back into the animator in the
 * middle of a step, so the code compares serials after each call and stops once the state it was
 * working on is gone. All layers share one parameter map.
 */
#include "engine/animation/Animator.h"

#include <cmath>
#include <cstdint>

#include "base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/MissingAssetObserver.h"
#include "engine/assets/Resources.h"
#include "engine/loop/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Engine {

namespace {

// Bounds the work of one step on a looping state given an absurd frame time.
constexpr int kMaxLoopsPerStep = 1000;
// Transitions taken back to back within one step (a chain of states with exit time 0).
constexpr int kMaxTransitionsPerStep = 8;

// Whole cycles after `firstCycle` up to `to`, at most kMaxLoopsPerStep; 0 when `to` is not a number.
int CyclesBetween(double firstCycle, double to) {
    const double cycles = std::floor(to) - firstCycle;
    // Written as a negation so that a NaN also ends here.
    if (!(cycles > 0.0)) {
        return 0;
    }
    // Compared as a double before the cast, since converting a value too large for int is
    // undefined. From cycle 2 up to 4.3 the result is 4 - 2 = 2.
    return cycles < kMaxLoopsPerStep ? static_cast<int>(cycles) : kMaxLoopsPerStep;
}

// Not wrapped or clamped: 3 seconds into a 2 second state is 1.5. A state without length counts as
// finished.
double Normalized(const AnimatorState& state, double time) {
    return state.length > 0.0f ? time / state.length : 1.0;
}

}  // namespace

int Animator::StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        // Without the cast, bytes above 127 would be sign-extended where char is signed, and the
        // hash would differ between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int hash = Animator::StringToHash(name);
    // The full path is the layer name, a dot and the state name, as GetCurrentAnimatorStateInfo
    // builds it.
    return hash == shortNameHash || hash == fullPathHash;
}

// Discards all layer and parameter state. nextSerial_ is deliberately left running: were it reset,
// a step interrupted by this call could find its old serial on a new layer and carry on with the
// wrong state.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    layers_.clear();
    parameters_.clear();
    if (!controller_) {
        return;
    }
    for (const AnimatorParameter& parameter : controller_->parameters) {
        // Triggers start unset whatever default the data gives them.
        parameters_[parameter.hash] =
            parameter.type == AnimatorParameterType::Trigger ? 0.0f : parameter.defaultValue;
    }
    layers_.resize(controller_->layers.size());
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const int state = controller_->layers[i].defaultState;
        // A layer without a default state stays at -1, and Step passes over it until Play picks a
        // state.
        if (state >= 0) {
            Enter(static_cast<int>(i), state, 0.0f);
        }
    }
}

bool Animator::HasState(int layer, int stateHash) const {
    return controller_ && layer >= 0 && layer < static_cast<int>(controller_->layers.size()) &&
           controller_->layers[static_cast<std::size_t>(layer)].FindState(stateHash) >= 0;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    const int hash = StringToHash(stateName);
    if (controller_) {
        bool known = false;
        for (int i = 0; i < LayerCount() && !known; ++i) {
            known = (layer < 0 || layer == i) && HasState(i, hash);
        }
        // Reports the name, which the hash overload no longer has; that overload still runs and
        // logs its own warning.
        if (!known) {
            Resources::TellMissingAsset(MissingAssetKind::Animation,
                                        (GetGameObject() ? GetGameObject()->Name() : "") + "/" +
                                            std::string(stateName));
        }
    }
    Play(hash, layer, normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (!controller_) {
        Base::Log::Warning("Animator",
                           "Play: no controller on " + (GetGameObject() ? GetGameObject()->Name() : ""));
        return;
    }
    if (layer < 0) {
        for (int i = 0; i < LayerCount(); ++i) {
            if (HasState(i, stateHash)) {
                layer = i;
                break;
            }
        }
    }
    if (layer < 0 || !HasState(layer, stateHash)) {
        Base::Log::Warning("Animator",
                           "Play: no such state on " + (GetGameObject() ? GetGameObject()->Name() : ""));
        return;
    }
    const int state = controller_->layers[static_cast<std::size_t>(layer)].FindState(stateHash);
    // The exact comparison works because the default argument arrives unchanged. When the state is
    // already playing, nothing is touched, so its start events do not fire again; any other time
    // re-enters even the current state.
    if (normalizedTime == kKeepTime) {
        if (layers_[static_cast<std::size_t>(layer)].state == state) {
            return;
        }
        normalizedTime = 0.0f;
    }
    Enter(layer, state, normalizedTime);
}

// Only records the switch; pose and events follow in the next Step. Callers must pass valid layer
// and state indices.
void Animator::Enter(int layer, int state, float normalizedTime) {
    LayerState& current = layers_[static_cast<std::size_t>(layer)];
    const AnimatorState& data =
        controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
    current.state = state;
    // Stored in seconds: 0.5 of a 2 second state becomes 1.0.
    current.time = static_cast<double>(normalizedTime) * data.length;
    current.fresh = true;
    current.serial = nextSerial_++;
}

void Animator::Update() {
    Update(updateMode_ == UpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void Animator::Update(float deltaSeconds) {
    if (!controller_) {
        return;
    }
    // Hold the controller: a handler may replace it during the step.
    const std::shared_ptr<const AnimatorController> held = controller_;
    for (int layer = 0; layer < LayerCount(); ++layer) {
        Step(layer, deltaSeconds);
        // Checked after every layer, because a handler run by the step may have destroyed this
        // animator or swapped the controller whose layers are being walked.
        if (IsDestroyed() || controller_ != held) {
            return;
        }
    }
}

void Animator::Step(int layer, float deltaSeconds) {
    for (int transitions = 0; transitions <= kMaxTransitionsPerStep; ++transitions) {
        if (layer >= LayerCount() || layers_[static_cast<std::size_t>(layer)].state < 0) {
            return;
        }
        LayerState& current = layers_[static_cast<std::size_t>(layer)];
        const AnimatorState& state = controller_->layers[static_cast<std::size_t>(layer)]
                                         .states[static_cast<std::size_t>(current.state)];
        // Playback bypasses events and transitions and overwrites the layer's time, so after
        // StopPlayback the state continues from the playback time.
        if (playback_) {
            current.time = playbackTime_;
            ApplyTracks(state, static_cast<float>(std::min(Normalized(state, current.time), 1.0)));
            return;
        }
        const bool inclusive = current.fresh;
        // Cleared before events fire: a handler that calls Play sets it again, and clearing it
        // later would lose the new state's start events.
        current.fresh = false;
        double from = Normalized(state, current.time);
        current.time += static_cast<double>(deltaSeconds) * speed_ * state.speed;
        const double to = Normalized(state, current.time);
        // Without a length both ends are 1.0. Starting at 0 on the first step lets all events from
        // 0 to 1 fire then; starting at 1 afterwards lets none fire.
        if (state.length <= 0.0f) {
            from = inclusive ? 0.0 : 1.0;
        }
        const std::uint64_t serial = current.serial;
        FireEvents(layer, from, to, inclusive);
        // Reads layers_ again instead of `current`, since a handler that replaced the controller
        // has left that reference dangling.
        if (IsDestroyed() || layer >= LayerCount() ||
            layers_[static_cast<std::size_t>(layer)].serial != serial) {
            return;
        }
        double pose = to;
        if (state.loop) {
            // 2.25 shows the pose at 0.25, and -0.25 during reverse play shows 0.75. Non-looping
            // states are held at their ends by the clamp below.
            pose = to - std::floor(to);
        }
        ApplyTracks(state, static_cast<float>(std::clamp(pose, 0.0, 1.0)));
        if (!TryTransition(layer, from, to)) {
            return;
        }
        // The new state shows its first frame (and fires its start events) in this same step.
        deltaSeconds = 0.0f;
    }
}

// Fires the events between two normalized times. Time running backwards fires none.
void Animator::FireEvents(int layer, double from, double to, bool inclusive) {
    if (to < from) {
        return;
    }
    const std::uint64_t serial = layers_[static_cast<std::size_t>(layer)].serial;
    const std::size_t stateIndex = static_cast<std::size_t>(layers_[static_cast<std::size_t>(layer)].state);
    // A copy: a handler may replace the controller and with it this state's data.
    const std::vector<AnimationEvent> events =
        controller_->layers[static_cast<std::size_t>(layer)].states[stateIndex].events;
    const bool loop = controller_->layers[static_cast<std::size_t>(layer)].states[stateIndex].loop;
    if (events.empty()) {
        return;
    }
    // Cycles are counted in whole numbers: past 2^53 adding 1 to a double no longer changes it.
    const double firstCycle = loop ? std::floor(from) : 0.0;
    // With a looping state going from 0.9 to 2.2, cycles 0, 1 and 2 are tried; an event at 0.5
    // fires once, at 1.5, as 0.5 is already past and 2.5 is still ahead.
    const int cycles = loop ? CyclesBetween(firstCycle, to) : 0;
    for (int i = 0; i <= cycles; ++i) {
        const double cycle = firstCycle + i;
        for (const AnimationEvent& event : events) {
            const double at = cycle + event.time;
            // The start is normally excluded because the previous step ended there and already
            // fired it; a fresh state has no previous step, so it includes its start.
            if (!(inclusive ? at >= from : at > from) || at > to) {
                continue;
            }
            bool handled = false;
            for (AnimationEventReceiver* receiver :
                 GetGameObject()->GetComponents<AnimationEventReceiver>()) {
                // The call stands left of the || so that every receiver gets the event even after
                // one has handled it.
                handled = receiver->ReceiveAnimationEvent(event) || handled;
                if (IsDestroyed() || layer >= LayerCount() ||
                    layers_[static_cast<std::size_t>(layer)].serial != serial) {
                    return;
                }
            }
            // insert reports true only for a new name, which limits the warning to one per
            // function name on this animator.
            if (!handled && warnedEvents_.insert(event.functionName).second) {
                Base::Log::Warning("Animator", "event " + event.functionName + " on " +
                                                   GetGameObject()->Name() + " has no receiver");
            }
        }
    }
}

// Evaluates the curves at normalized time, not seconds. Tracks whose target is not found are
// skipped.
void Animator::ApplyTracks(const AnimatorState& state, float t) {
    GameObject* root = GetGameObject();
    for (const AnimatorTrack& track : state.tracks) {
        GameObject* target = track.path.empty() ? root : root->FindChild(track.path);
        if (target == nullptr || track.curves.empty()) {
            continue;
        }
        // Components without a curve read as 0, so a scale track with a single curve flattens y
        // and z, and a colour track with three curves sets alpha to 0.
        auto value = [&track, t](std::size_t c) {
            return c < track.curves.size() ? track.curves[c].Evaluate(t) : 0.0f;
        };
        switch (track.property) {
            case AnimatedProperty::Position:
                if (auto* rect = dynamic_cast<RectTransform*>(target->GetTransform())) {
                    rect->SetAnchoredPosition({value(0), value(1)});
                } else {
                    target->GetTransform()->SetLocalPosition({value(0), value(1), value(2)});
                }
                break;
            case AnimatedProperty::Scale:
                target->GetTransform()->SetLocalScale({value(0), value(1), value(2)});
                break;
            case AnimatedProperty::Alpha:
                // A CanvasGroup takes precedence; a Graphic's own alpha is changed only when the
                // target has no group.
                if (auto* group = target->GetComponent<CanvasGroup>()) {
                    group->SetAlpha(value(0));
                } else if (auto* graphic = target->GetComponent<Graphic>()) {
                    graphic->SetColor(graphic->GetColor().WithAlpha(value(0)));
                }
                break;
            case AnimatedProperty::Color:
                if (auto* graphic = target->GetComponent<Graphic>()) {
                    graphic->SetColor(Color(value(0), value(1), value(2), value(3)));
                }
                break;
        }
    }
}

// All conditions must hold, and an empty list holds. Parameters that were never set read as 0, so
// IfNot is true for them.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& condition : transition.conditions) {
        const float v = GetParameter(condition.parameterHash);
        bool holds = false;
        switch (condition.mode) {
            case AnimatorCondition::Mode::If:
                holds = v != 0.0f;
                break;
            case AnimatorCondition::Mode::IfNot:
                holds = v == 0.0f;
                break;
            case AnimatorCondition::Mode::Greater:
                holds = v > condition.threshold;
                break;
            case AnimatorCondition::Mode::Less:
                holds = v < condition.threshold;
                break;
            case AnimatorCondition::Mode::Equals:
                // An exact float comparison, reliable for integer parameters up to 2^24, beyond
                // which float skips whole numbers.
                holds = v == condition.threshold;
                break;
            case AnimatorCondition::Mode::NotEqual:
                holds = v != condition.threshold;
                break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// Takes the first match in data order, so earlier transitions have priority.
bool Animator::TryTransition(int layer, double from, double to) {
    const AnimatorLayer& data = controller_->layers[static_cast<std::size_t>(layer)];
    const int state = layers_[static_cast<std::size_t>(layer)].state;
    const bool loop = data.states[static_cast<std::size_t>(state)].loop;
    for (const AnimatorTransition& transition : data.transitions) {
        if (transition.fromState != -1 && transition.fromState != state) {
            continue;
        }
        // A transition needs something to wait for, or it would fire on every step.
        if (transition.conditions.empty() && !transition.exitTime) {
            continue;
        }
        // A transition from any state (-1) back into the current one would restart it on exit time
        // alone; with conditions such a restart is allowed.
        if (transition.fromState == -1 && transition.toState == state && transition.conditions.empty()) {
            continue;
        }
        if (transition.exitTime) {
            const double exit = *transition.exitTime;
            // A looping state reaches the exit only on the step that crosses it: for exit 0.75,
            // going from 1.6 to 1.8 changes the floor from 0 to 1, while 1.8 to 1.9 leaves it at
            // 1. Conditions must hold on that very step. A non-looping state stays past its exit,
            // so conditions may come true later.
            const bool reached =
                loop ? (std::floor(to - exit) >= 0.0 && std::floor(to - exit) != std::floor(from - exit))
                     : to >= exit;
            if (!reached) {
                continue;
            }
        }
        if (!ConditionsHold(transition)) {
            continue;
        }
        // Triggers are consumed only once the transition is certain, so one set before the exit
        // time stays set until then. Layers stepped later in the same update no longer see it.
        for (const AnimatorCondition& condition : transition.conditions) {
            const AnimatorParameter* parameter = controller_->FindParameter(condition.parameterHash);
            if (parameter != nullptr && parameter->type == AnimatorParameterType::Trigger) {
                parameters_[condition.parameterHash] = 0.0f;
            }
        }
        Enter(layer, transition.toState, 0.0f);
        return true;
    }
    return false;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!controller_ || layer < 0 || layer >= LayerCount() ||
        layers_[static_cast<std::size_t>(layer)].state < 0) {
        // The default info has hashes of 0 and length 0.
        return info;
    }
    const AnimatorLayer& data = controller_->layers[static_cast<std::size_t>(layer)];
    const LayerState& current = layers_[static_cast<std::size_t>(layer)];
    const AnimatorState& state = data.states[static_cast<std::size_t>(current.state)];
    info.shortNameHash = state.hash;
    info.fullPathHash = StringToHash(data.name + "." + state.name);
    // Keeps the completed loops: 2.5 means halfway through the third.
    info.normalizedTime = static_cast<float>(Normalized(state, current.time));
    info.length = state.length;
    info.speed = state.speed;
    info.loop = state.loop;
    return info;
}

void Animator::SetTrigger(int hash) {
    // Stays set until a transition uses it, ResetTrigger clears it or SetController rebuilds the
    // parameters.
    parameters_[hash] = 1.0f;
}
void Animator::ResetTrigger(int hash) {
    parameters_[hash] = 0.0f;
}
void Animator::SetParameter(int hash, float value) {
    parameters_[hash] = value;
}

float Animator::GetParameter(int hash) const {
    // Uses find because operator[] would insert missing parameters and cannot be used in a const
    // method.
    const auto found = parameters_.find(hash);
    return found != parameters_.end() ? found->second : 0.0f;
}

}  // namespace Engine
