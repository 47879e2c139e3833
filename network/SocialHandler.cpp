/*
 * Signs the player in through the platform's game services and keeps the resulting account. Awake
 * configures the client before initialising it; Authenticate then starts a sign-in that ends in
 * OnSignIn, which stores the outcome and tells listeners. Client() returns the replacement if one
 * is set, else a desktop client built on first use.
 */
#include "network/SocialHandler.h"

#include <cstdlib>

#include "base/Log.h"
#include "engine/Application.h"
#include "engine/Ref.h"
#include "platform/DesktopGameServices.h"

namespace Ornavel::Network {
namespace {

// Not owned: the pointer must stay valid while set, and null brings the desktop client back.
Platform::IGameServices* replacement = nullptr;

Platform::DesktopGameServices& Desktop() {
    // Never destroyed: it would outlive the engine's hook list at process exit.
    static auto* client = [] {
        Platform::DesktopGameServices::Settings settings;
        settings.logFolder = Engine::Application::PersistentDataPath();
        if (const char* key = std::getenv("ORNAVEL_GAME_SERVICES_TOKEN_KEY"); key != nullptr) {
            settings.tokenKey = Base::Secret(key);
        }
        return new Platform::DesktopGameServices(std::move(settings));
    }();
    return *client;
}

}  // namespace

Platform::IGameServices& SocialHandler::Client() {
    return replacement != nullptr ? *replacement : Desktop();
}

void SocialHandler::SetClient(Platform::IGameServices* client) {
    replacement = client;
}

bool SocialHandler::IsLegacyUserId(const std::string& /*userId*/) {
    return false;
}

void SocialHandler::Awake() {
    SingletonComponent::Awake();
    Client().Configure(true);
    Client().Initialise();
}

void SocialHandler::Authenticate() {
    // The reference is tested when the answer comes, as the handler may be gone by then.
    Client().SignIn([self = Engine::Ref<SocialHandler>(this)](bool success) {
        if (self) {
            self->OnSignIn(success);
        }
    });
}

void SocialHandler::OnSignIn(bool success) {
    Platform::IGameServices& client = Client();
    isAuthenticated_ = success;
    if (success) {
        authUser_ = User{client.LocalPlayerId(), client.LocalPlayerName(), client.LocalPlayerEmail(),
                         E_SocialType::PlatformGameServices, client.PlayerToken()};
    } else {
        // A failed sign-in also drops the user of an earlier one.
        authUser_.reset();
    }
    Base::Log::Info("SocialHandler", std::string("Authenticate: ") + (success ? "True" : "False"));
    // Raised last, on failure too, so listeners see the updated state.
    onAuthenticated.Raise(isAuthenticated_);
}

}  // namespace Ornavel::Network
