/*
 * Signs the local player in through the platform client and keeps a local copy of the achievement
 * progress. Both work through callbacks: a sign-in answer ends in `OnSignIn`, while a load fetches
 * descriptions first, then progress, and raises `onAchievementsLoaded` at its end. Progress can be
 * reported only for ids that a load has put in the map. The callbacks hold a Ref to the component
 * and do nothing once it is gone.
 */
#include "account/SocialHandler.h"

#include <cstdlib>

#include "base/Log.h"
#include "engine/loop/Application.h"
#include "engine/scene/Ref.h"
#include "platform/sdks/DesktopGameServices.h"

namespace Ornavel::Network {
namespace {

Platform::IGameServices* replacement = nullptr;

Platform::DesktopGameServices& Desktop() {
    // Never destroyed: it would outlive the engine's hook list at process exit.
    static auto* client = [] {
        // Runs once, on the first call; later changes to the environment variable or the data path
        // do not reach the client.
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
    // The desktop client is built only when this branch is reached, so a replacement set early
    // enough keeps it from being created.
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
    // Only the client current at this moment is set up here; one passed to `SetClient` later gets
    // neither call from this instance.
    Client().Configure(true);
    Client().Initialise();
}

void SocialHandler::Authenticate() {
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
        // Drops the player of an earlier successful sign-in too, so `AuthUser` holds a value
        // exactly when `IsAuthenticated` is true.
        authUser_.reset();
    }
    Base::Log::Info("SocialHandler", std::string("Authenticate: ") + (success ? "True" : "False"));
    onAuthenticated.Raise(isAuthenticated_);
}

}  // namespace Ornavel::Network

namespace Ornavel::Network {

void SocialHandler::LoadAchievements() {
    // Both maps are emptied at once: until the new answers arrive, `SetAchievementProgress` finds
    // no record and ignores its calls.
    achievements_.emplace();
    descriptions_.emplace();
    // With two loads in a row, the first captures 1 and the second 2; the first answer then finds
    // the counter at 2 and is dropped without an event.
    const int generation = ++loadGeneration_;
    Base::Log::Info("SocialHandler", "LoadAchievementDescriptions");
    Client().LoadAchievementDescriptions(
        [self = Engine::Ref<SocialHandler>(this),
         generation](std::vector<Platform::GameServicesAchievementDescription> descriptions) {
            if (self && self->loadGeneration_ == generation) {
                self->OnDescriptionsLoaded(std::move(descriptions));
            }
        });
}

void SocialHandler::OnDescriptionsLoaded(
    std::vector<Platform::GameServicesAchievementDescription> descriptions) {
    for (auto& description : descriptions) {
        (*achievements_)[description.id] = Platform::GameServicesAchievement{description.id, 0.0};
        // Copied first, because the move on the next line may leave the description's own id
        // empty.
        const std::string id = description.id;
        (*descriptions_)[id] = std::move(description);
    }
    if (descriptions_->empty()) {
        onAchievementsLoaded.Raise(false);
        return;
    }
    Base::Log::Info("SocialHandler", "LoadAchievements");
    Client().LoadAchievements([self = Engine::Ref<SocialHandler>(this), generation = loadGeneration_](
                                  std::vector<Platform::GameServicesAchievement> loaded) {
        if (self && self->loadGeneration_ == generation) {
            self->OnAchievementsLoaded(std::move(loaded));
        }
    });
}

// A progress record whose id had no description is added as well, not discarded.
void SocialHandler::OnAchievementsLoaded(std::vector<Platform::GameServicesAchievement> achievements) {
    for (auto& achievement : achievements) {
        const std::string id = achievement.id;
        (*achievements_)[id] = std::move(achievement);
    }
    onAchievementsLoaded.Raise(true);
}

void SocialHandler::SetAchievementProgress(const std::string& id, double progress) {
    if (!achievements_) {
        return;
    }
    const auto record = achievements_->find(id);
    // With 40 percent on record, a call with 40 or less sends nothing and a call with 50 is
    // reported.
    if (record == achievements_->end() || record->second.percentCompleted >= progress) {
        return;
    }
    Client().ReportProgress(
        id, progress, [self = Engine::Ref<SocialHandler>(this), id, progress](bool confirmed) {
            if (!self || !confirmed || !self->achievements_) {
                return;
            }
            // Looked up afresh because a new load may have replaced the map while the report was
            // under way, which would leave the earlier iterator dangling.
            if (const auto current = self->achievements_->find(id); current != self->achievements_->end()) {
                current->second.percentCompleted = progress;
            }
        });
}

}  // namespace Ornavel::Network
