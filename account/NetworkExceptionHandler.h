#pragma once
// The client's one reaction to the server's error codes, beside the failed call's own caller:
// while enabled it sees every failed request (`NetworkController::onExceptionReceived`) and
// asks for a new second salt (10, 203, 600), reports a server error (500), or, one frame later,
// removes every open window and blocks the game with a message window (202, 601, 616, 665, 666)
// whose buttons quit, open the store page, reload the start scene or re-create the account.
// Every other code is left to the caller. A plain component on a scene object.
//
// The salt renewal is single-flight with a back-off: while one renewal is under way, or for a
// while after one failed (1 s, doubling up to 30 s), failures start no other; and the failure of
// a salt request itself never starts a renewal, so a server that refuses salts is not flooded.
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
    static constexpr double kFirstRenewalBackOffSeconds = 1.0;
    static constexpr double kLongestRenewalBackOffSeconds = 30.0;

    void RenewSecondSalt();
    Engine::Routine Renewing();
    Engine::Routine ShowIncorrectUserKey();
    Engine::Routine ShowApiDisabled();
    Engine::Routine ShowUserCheat();
    Engine::Routine ShowOldAppVersion(std::string message);
    Engine::Routine ShowAppBandlesOld();

    bool renewing_ = false;
    // Unscaled time before which no renewal starts, and the pause after the next failed one.
    double nextRenewalTime_ = 0.0;
    double renewalBackOff_ = kFirstRenewalBackOffSeconds;
};

}  // namespace Ornavel::Network
