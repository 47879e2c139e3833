#pragma once
// The client's one reaction to the server's error codes, beside the failed call's own caller:
// while enabled it sees every failed request (`NetworkController::onExceptionReceived`) and
// asks for a new second salt (10, 203, 600), reports a server error (500), or, one frame later,
// removes every open window and blocks the game with a message window (202, 601, 616, 665, 666)
// whose buttons quit, open the store page, reload the start scene or re-create the account.
// Every other code is left to the caller. A plain component on a scene object; it has no state
// between failures.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/loop/Routine.h"
#include "network/NetworkController.h"

namespace Ornavel::Network {

class NetworkExceptionHandler final : public Engine::Behaviour {
public:
    void NetworkController_OnExceptionReceived(RequestPtr request);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine ShowIncorrectUserKey();
    Engine::Routine ShowApiDisabled();
    Engine::Routine ShowUserCheat();
    Engine::Routine ShowOldAppVersion(std::string message);
    Engine::Routine ShowAppBandlesOld();
};

}  // namespace Ornavel::Network
