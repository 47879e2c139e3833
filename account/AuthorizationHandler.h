#pragma once
// Gives the device its server account: a guest account, or one bound to the platform
// game-services account (created, or recovered when the server already holds one for it), and
// later binds the platform account to the current account or switches the device to the
// account that holds it. One instance, created on first use in the active scene; it has no state
// of its own.
//
// Every flow is a step routine: the routine forms are run nested in the caller's routine, the
// `Start...` forms on the handler. Server calls are repeated behind an error window until the
// server accepts them, so the flows report no failure: the error actions of the public flows
// are never called (they exist for the callers' uniform shape), and a flow that cannot go on
// ends without calling success. An action that is not given is not called. The user key is
// handed over as a `Base::Secret`; only the account switch stores it itself.
#include <functional>
#include <string>

#include "base/Secret.h"
#include "core/scenes/SingletonComponent.h"
#include "engine/loop/Routine.h"
#include "network/NetworkController.h"
#include "account/SocialHandler.h"

namespace Ornavel::Network {

class AuthorizationHandler final : public Core::SingletonComponent<AuthorizationHandler> {
public:
    // The longest wait for the platform sign-in, in seconds of unscaled time.
    static constexpr float AUTHORIZATION_SOCIAL_TIMEOUT = 180.0f;

    using KeyAction = std::function<void(const Base::Secret& userKey)>;
    using ErrorAction = std::function<void(int code, const std::string& message)>;

    // Sign-in, then an account bound to the platform player (or the one already bound to it),
    // else a guest account; success gets the new key, which the caller stores.
    Engine::Routine SilentCreateUserBySocialOrLoadUserBySocialOrGuest(KeyAction success,
                                                                      ErrorAction error = {});
    void StartSilentCreateUserBySocialOrLoadUserBySocialOrGuest();
    // The same behind a loading window.
    Engine::Routine CreateUserBySocialOrLoadUserBySocialOrGuest(KeyAction success, ErrorAction error = {});
    void StartCreateUserBySocialOrLoadUserBySocialOrGuest(KeyAction success, ErrorAction error = {});
    // A new key and a guest account under it: exactly user/generate_key, then user/create.
    Engine::Routine SilentCreateUserGuest(KeyAction success, ErrorAction error = {});
    void StartSilentCreateUserGuest();
    // Binds the platform account to this account, or (confirmed by the player) switches to the
    // account that holds it; then a new salt, the e-mail, and a reload of the start scene.
    Engine::Routine AddSocialToUserOrRelogin(std::function<void()> success, ErrorAction error = {});
    void StartAddSocialToUserOrRelogin(std::function<void()> success = {}, ErrorAction error = {});
    // Signs in to the platform, waiting at most AUTHORIZATION_SOCIAL_TIMEOUT; error(100,
    // "Authorisation error") when that failed or ran out of time.
    Engine::Routine AuthorizationSocial(std::function<void(const SocialHandler::User&)> success,
                                        ErrorAction error);

private:
    // The outcome of one server block.
    struct Outcome {
        RequestPtr request;
        bool stopped = false;
    };
    using Send = RequestPtr (NetworkController::*)();

    // Sends until the server accepts, behind an error window with the repeat lock; a failure
    // with `stopCode` (0: none) ends it at once with `stopped` set. `errorEachFailure` calls
    // `error` before each window. With `needsKey` an accepted reply without a user key (`ukey`)
    // is a failed one, unreadable (20), and is sent again in the same way.
    static Engine::Routine Block(std::function<RequestPtr()> send, int stopCode, bool errorEachFailure,
                                 ErrorAction error, Outcome* outcome, bool needsKey = false);
    // The flows' bodies. The public forms only hand over to them: a coroutine of its own with
    // an unnamed parameter frees that parameter twice with GCC 12.
    static Engine::Routine CreateOrLoad(KeyAction success, bool withLoadingWindow);
    static Engine::Routine Guest(KeyAction success);
    static Engine::Routine LinkOrSwitch(std::function<void()> success);
    // The confirmation and the switch after 604; `switched` tells whether the account changed.
    static Engine::Routine SwitchAccount(E_SocialType type, std::string token, bool* switched);
    static Engine::Routine SignIn(std::function<void(const SocialHandler::User&)> success, ErrorAction error);
    static Engine::Routine ReceivingUserKey(Base::Secret* key);
    static Engine::Routine ReceivingCreateUserGuest();
    static Engine::Routine ReceivingSecondSalt();
    static Engine::Routine SendingUserEmail(std::string email);
    static Engine::Routine ShowError(int code, std::string message, float timeout);
};

}  // namespace Ornavel::Network
