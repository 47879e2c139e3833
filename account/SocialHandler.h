#pragma once
// The game-services account of this platform: configures the platform client when created
// (the sign-in also asks for the e-mail address), signs the local player in and holds the
// signed-in player. One instance, created on first use in the active scene; a new instance
// starts signed out.
//
// The platform client is `Client()`: the desktop stand-in unless `SetClient` put another in
// place. The stand-in's token key comes from the environment variable
// ORNAVEL_GAME_SERVICES_TOKEN_KEY and its call log goes to the data folder.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Secret.h"
#include "core/scenes/SingletonComponent.h"
#include "engine/scene/Event.h"
#include "data/player/E_SocialType.h"
#include "platform/sdks/IGameServices.h"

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

    using AchievementMap = std::map<std::string, Platform::GameServicesAchievement>;
    using AchievementDescriptionMap = std::map<std::string, Platform::GameServicesAchievementDescription>;

    static constexpr double ACHIEVEMENT_COMPLETE_PROGRESS = 100.0;

    // Raised by every sign-in answer, after IsAuthenticated and AuthUser were set.
    static inline Engine::Event<bool> onAuthenticated;
    // Raised at the end of every achievement load; false when the platform has no descriptions.
    static inline Engine::Event<bool> onAchievementsLoaded;

    bool IsAuthenticated() const { return isAuthenticated_; }
    const std::optional<User>& AuthUser() const { return authUser_; }
    E_SocialType SocialType() const { return E_SocialType::PlatformGameServices; }

    // Asks the platform to sign the local player in; the answer comes in a later frame. The last
    // answer wins.
    void Authenticate();

    // Platform achievement id to the player's progress; none until the first load.
    const std::optional<AchievementMap>& Achievements() const { return achievements_; }
    const std::optional<AchievementDescriptionMap>& AchievementDescriptions() const { return descriptions_; }

    // Loads the descriptions, then the player's progress; every description gets a 0 percent
    // record that the player's own record replaces.
    void LoadAchievements();
    // Reports the percent of one loaded achievement unless its record already holds as much; the
    // record takes the percent once the platform confirms.
    void SetAchievementProgress(const std::string& id, double progress);

    // No platform user id of this client is of the legacy form.
    static bool IsLegacyUserId(const std::string& userId);

    static Platform::IGameServices& Client();
    // Null restores the desktop stand-in. The replacement must outlive its use.
    static void SetClient(Platform::IGameServices* client);

protected:
    void Awake() override;

private:
    void OnSignIn(bool success);
    void OnDescriptionsLoaded(std::vector<Platform::GameServicesAchievementDescription> descriptions);
    void OnAchievementsLoaded(std::vector<Platform::GameServicesAchievement> achievements);

    bool isAuthenticated_ = false;
    std::optional<User> authUser_;
    std::optional<AchievementMap> achievements_;
    std::optional<AchievementDescriptionMap> descriptions_;
    // Answers of an earlier load that arrive after a newer one started are dropped.
    int loadGeneration_ = 0;
};

}  // namespace Ornavel::Network
