/*
 * Connects two static events to tutorial progress: a finished scene load picks the step to start
 * on the step machine, and a status announced by that machine goes into the player's record and on
 * to the server. The two paths meet in that record, since the next menu load reads the status back
 * to decide whether the menu part runs. The machine has to be wired in before the first load that
 * should start a step.
 */
#include "tutorial/TutorialController.h"

#include <memory>

#include "base/Log.h"
#include "ui/scenes/SceneController.h"
#include "data/DataExtensions.h"
#include "data/DataManager.h"
#include "data/match/Match.h"
#include "network/NetworkController.h"
#include "tutorial/TutorialProcess.h"

namespace Ornavel::Tutorial {

namespace {

constexpr const char* kLogPrefix = "TutorialController";

}  // namespace

void TutorialController::SetTutorialProcess(TutorialProcess* tutorialProcess) {
    tutorialProcess_ = tutorialProcess;
}

void TutorialController::OnEnable() {
    Core::SceneController::onAflerSceneLoaded.Subscribe(
        this, &TutorialController::SceneController_OnAflerSceneLoaded);
    TutorialProcess::onTutorialStatusChanged.Subscribe(
        this, &TutorialController::TutorialProcess_OnTutorialStatusChanged);
}

// Both events are static and outlive this object, so each subscription made in OnEnable needs its
// matching removal here.
void TutorialController::OnDisable() {
    Core::SceneController::onAflerSceneLoaded.Unsubscribe(
        this, &TutorialController::SceneController_OnAflerSceneLoaded);
    TutorialProcess::onTutorialStatusChanged.Unsubscribe(
        this, &TutorialController::TutorialProcess_OnTutorialStatusChanged);
}

void TutorialController::SceneController_OnAflerSceneLoaded() {
    const DataManager& store = *DataManager::Instance();
    const std::shared_ptr<UserInfo>& user = store.UserInfo();
    if (!user || !user->TutorialSettings) {
        return;
    }
    TutorialProcess* process = tutorialProcess_.Get();
    // Tested after the account, so a load without one returns quietly even when no machine is
    // wired.
    if (process == nullptr) {
        Base::Log::Error(kLogPrefix, "No tutorial process");
        return;
    }
    const Core::E_SceneBuildIndex scene = Core::SceneController::Instance()->CurrSceneBuildIndex();
    const std::shared_ptr<Match>& match = store.Match();
    if (scene == Core::E_SceneBuildIndex::Game && match && match->MatchType == E_MatchType::Tutorial) {
        process->ShowStep(E_StepType::BeforeTaskGame);
    } else if (scene == Core::E_SceneBuildIndex::Menu &&
               user->TutorialSettings->Status == E_TutorialStatus::InProcess) {
        process->ShowStep(E_StepType::BeforeShipUpgradeMainPage);
    }
}

void TutorialController::TutorialProcess_OnTutorialStatusChanged(E_TutorialStatus tutorialStatus) {
    const std::shared_ptr<UserInfo>& user = DataManager::Instance()->UserInfo();
    if (!user || !user->TutorialSettings) {
        // Nothing to keep in step: without an account there is neither a record nor a user key.
        Base::Log::Warning(kLogPrefix, "Tutorial status without an account: " + ToString(tutorialStatus));
        return;
    }
    // The record changes before the routine is started, because the routine gets a copy of it: the
    // other order would post the previous status. The posting runs on this component, so the
    // machine's StopAllRoutines does not cut it off.
    user->TutorialSettings->SetStatus(tutorialStatus);
    StartRoutine(SendingTutorialSettings(*user->TutorialSettings));
}

// The settings are taken by value because the routine outlives the call that starts it; a later
// status change then cannot alter what this run logs and sends.
Engine::Routine TutorialController::SendingTutorialSettings(TutorialSettings tutorialSettings) {
    Base::Log::Info(kLogPrefix, "SendingTutorialSettings " + ToString(tutorialSettings.Status));
    const Network::RequestPtr request = Network::NetworkController::Instance()->SetTutorialSettings(
        DataExtensions::ToTutorialSettings(tutorialSettings));
    co_await request;
}

}  // namespace Ornavel::Tutorial
