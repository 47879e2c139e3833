#pragma once
// Decides when each part of the tutorial starts and keeps the player's tutorial status in step
// with the server. After every scene switch it starts the match script when the Game scene holds
// a tutorial match (whatever the status says), or the menu script when the Menu scene loads while
// the status is InProcess; before an account is loaded it starts nothing. Each status the step
// machine announces is stored in the player's record at once and posted to the server once; the
// outcome is not examined (no window, no retry), since the next start-up follows whatever the
// server kept.
//
// A single-instance component that lives in the tutorial layer of the permanent scene Main,
// placed there by Main's builder and wired to the step machine beside it; nothing reaches it
// through Instance(). It listens while active.
#include "core/scenes/SingletonComponent.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "data/player/E_TutorialStatus.h"
#include "data/player/TutorialSettings.h"

namespace Ornavel::Tutorial {

class TutorialProcess;

class TutorialController : public Core::SingletonComponent<TutorialController> {
public:
    TutorialProcess* GetTutorialProcess() const { return tutorialProcess_.Get(); }
    void SetTutorialProcess(TutorialProcess* tutorialProcess);

    // Logs the status's name, posts the record and waits, once per frame, until the request is
    // done.
    Engine::Routine SendingTutorialSettings(TutorialSettings tutorialSettings);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SceneController_OnAflerSceneLoaded();
    void TutorialProcess_OnTutorialStatusChanged(E_TutorialStatus tutorialStatus);

    Engine::Ref<TutorialProcess> tutorialProcess_;
};

}  // namespace Ornavel::Tutorial
