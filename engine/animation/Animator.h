#pragma once
// Plays the states of an AnimatorController on its object. Each layer is in one state at a time
// and advances its time in this behaviour's Update by the frame time (scaled, or unscaled in the
// unscaled update mode) times the animator's and the state's speed. While advancing it fires the
// state's events whose normalized time it passes (a looping state on every loop, a non-looping
// state once: its normalized time keeps growing past 1 while it holds its last pose), applies the
// state's property tracks, and takes the first transition whose conditions hold (consuming the
// triggers it used).
//
// `Play` switches a layer's state at once; `Update(0)` then applies the first frame and fires
// events at the start time, so a window shows its first animation frame before it is drawn.
// Events call the handlers registered under their function names on the AnimationEventReceiver
// components of this object. A handler may play another state, disable or destroy the animator:
// the rest of that state's events in this step are then skipped. A disabled animator does not
// advance by itself; `Update(dt)` from code still evaluates it. In playback mode it holds its time.
//
// A behaviour owned by its object; the controller is shared data.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/animation/AnimatorController.h"

namespace Engine {

struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;
    float normalizedTime = 0.0f;
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;

    bool IsName(std::string_view name) const;
};

class Animator : public Behaviour {
public:
    enum class UpdateMode { Normal, UnscaledTime };

    // A stable 32-bit number for a state or parameter name, the same in every run.
    static int StringToHash(std::string_view name);

    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }
    // Every layer starts in its default state at time 0; parameters take their defaults.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    int LayerCount() const { return static_cast<int>(layers_.size()); }
    bool HasState(int layer, int stateHash) const;

    // From `normalizedTime`; without one, from the start when switching state and from the
    // current time when it is already the state. A layer of -1 means the first layer that has
    // the state. An unknown state is refused with a warning.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
    // Advances every layer by `deltaSeconds` now (0 applies the current frame).
    void Update(float deltaSeconds);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int hash);
    void SetBool(std::string_view name, bool value) { SetParameter(StringToHash(name), value ? 1.0f : 0.0f); }
    bool GetBool(std::string_view name) const { return GetParameter(StringToHash(name)) != 0.0f; }
    void SetInteger(std::string_view name, int value) {
        SetParameter(StringToHash(name), static_cast<float>(value));
    }
    int GetInteger(std::string_view name) const { return static_cast<int>(GetParameter(StringToHash(name))); }
    void SetFloat(std::string_view name, float value) { SetParameter(StringToHash(name), value); }
    float GetFloat(std::string_view name) const { return GetParameter(StringToHash(name)); }

    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    UpdateMode GetUpdateMode() const { return updateMode_; }
    void SetUpdateMode(UpdateMode mode) { updateMode_ = mode; }

    // Playback mode: time stands still at the playback time (seconds into the current states).
    void StartPlayback() { playback_ = true; }
    void StopPlayback() { playback_ = false; }
    bool IsInPlayback() const { return playback_; }
    float PlaybackTime() const { return playbackTime_; }
    void SetPlaybackTime(float seconds) { playbackTime_ = seconds; }

    static constexpr float kKeepTime = -1.0e30f;

protected:
    void Update() override;

private:
    struct LayerState {
        int state = -1;
        double time = 0.0;
        // Fire events at exactly the start time on the next step (after Play or a transition).
        bool fresh = true;
        // Changes whenever the state is switched, so a step can tell a handler switched it.
        std::uint64_t serial = 0;
    };

    void SetParameter(int hash, float value);
    float GetParameter(int hash) const;
    void Enter(int layer, int state, float normalizedTime);
    void Step(int layer, float deltaSeconds);
    void FireEvents(int layer, double fromNormalized, double toNormalized, bool inclusive);
    void ApplyTracks(const AnimatorState& state, float normalized);
    bool TryTransition(int layer, double fromNormalized, double toNormalized);
    bool ConditionsHold(const AnimatorTransition& transition) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<LayerState> layers_;
    std::map<int, float> parameters_;
    std::set<std::string> warnedEvents_;
    float speed_ = 1.0f;
    UpdateMode updateMode_ = UpdateMode::Normal;
    bool playback_ = false;
    float playbackTime_ = 0.0f;
    std::uint64_t nextSerial_ = 1;
};

}  // namespace Engine
