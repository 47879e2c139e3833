#pragma once
// Starts the ad service once the player has accepted the privacy policy (1.5 s of game time
// later, at most once per run) and preloads the three ad units as soon as it reports ready, then
// again on every entry into the menu for the units that are not ready. Only one preload runs at a
// time.
//
// Placed in the permanent scene Main by its builder: it hears both the start-up sequence's
// consent and every menu entry.
#include "engine/scene/Behaviour.h"
#include "engine/loop/Routine.h"
#include "engine/loop/RoutineHandle.h"

namespace Ornavel::Services {

class AdsIniter : public Engine::Behaviour {
public:
    static constexpr float INIT_DELAY = 1.5f;
    static constexpr float PRELOAD_STEP_DELAY = 0.2f;

    bool IsPreloading() const { return !checkAndLoadAdsCoroutine_.IsDone(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void StartController_OnPrivacyPolicyAccepted();
    void SceneController_OnAflerSceneLoaded();
    void StartInit();
    void StartPreload();
    Engine::Routine InitRoutine();
    Engine::Routine CheckAndLoadAdsRoutine();

    Engine::RoutineHandle checkAndLoadAdsCoroutine_;
    bool initStarted_ = false;
};

}  // namespace Ornavel::Services
