#pragma once
// The game-services account of this platform: configures the platform client when created
// (the sign-in also asks for the e-mail address), signs the local player in and holds the
// signed-in player. One instance, created on first use in the active scene; a new instance
// starts signed out.
//
// The platform client is `Client()`: the desktop stand-in unless `SetClient` put another in
// place. The stand-in's token key comes from the environment variable
// ORNAVEL_GAME_SERVICES_TOKEN_KEY and its call log goes to the data folder.
#include <optional>
#include <string>

#include "base/Secret.h"
#include "core/scenes/SingletonComponent.h"
#include "engine/Event.h"
#include "network/E_SocialType.h"
#include "platform/IGameServices.h"

namespace Ornavel::Network {

class SocialHandler final : public Core::SingletonComponent<SocialHandler> {
public:
    struct User {
        std::string Id;
        std::string Name;
        // Empty when the platform gives none.
        std::string Email;
        E_SocialType SocialType = E_SocialType::PlatformGameServices;
        // What the game server is sent as `social_token`: proof of the player, never the id.
        Base::Secret Token;
    };

    // Raised by every sign-in answer, after IsAuthenticated and AuthUser were set.
    static inline Engine::Event<bool> onAuthenticated;

    bool IsAuthenticated() const { return isAuthenticated_; }
    const std::optional<User>& AuthUser() const { return authUser_; }
    E_SocialType SocialType() const { return E_SocialType::PlatformGameServices; }

    // Asks the platform to sign the local player in; the answer comes in a later frame. The last
    // answer wins.
    void Authenticate();

    // No platform user id of this client is of the legacy form.
    static bool IsLegacyUserId(const std::string& userId);

    static Platform::IGameServices& Client();
    // Null restores the desktop stand-in. The replacement must outlive its use.
    static void SetClient(Platform::IGameServices* client);

protected:
    void Awake() override;

private:
    void OnSignIn(bool success);

    bool isAuthenticated_ = false;
    std::optional<User> authUser_;
};

}  // namespace Ornavel::Network
