#pragma once
// The platform's game-services client as the game sees it: configuration (whether the sign-in
// also asks for the player's e-mail), initialisation, the sign-in of the local player, the signed-in
// player's id, name, e-mail and a token the game server can verify, and the platform
// achievements.
//
// Answers arrive later, always on the main thread in a frame after the call (never from inside
// the call), so a caller may subscribe after calling. Callbacks must not outlive what they
// capture: capture a `Ref`, not a raw `this`.
#include <functional>
#include <string>
#include <vector>

#include "base/Secret.h"

namespace Platform {

struct GameServicesAchievementDescription {
    std::string id;
    std::string title;
};

struct GameServicesAchievement {
    std::string id;
    double percentCompleted = 0.0;
};

class IGameServices {
public:
    using DoneCallback = std::function<void(bool success)>;

    virtual ~IGameServices() = default;

    virtual void Configure(bool requestEmail) = 0;
    virtual void Initialise() = 0;
    // Signs the local player in; `done` is called once with the outcome. A sign-in may never
    // answer (the platform's own window left open): callers bound their wait.
    virtual void SignIn(DoneCallback done) = 0;

    // The local player of the latest successful sign-in; empty when none.
    virtual std::string LocalPlayerId() const = 0;
    virtual std::string LocalPlayerName() const = 0;
    virtual std::string LocalPlayerEmail() const = 0;
    // Proof of the signed-in player that the game server checks with the platform; empty when
    // none. The player id alone is no proof, so this is what is sent to the server.
    virtual Base::Secret PlayerToken() const = 0;

    virtual void LoadAchievementDescriptions(
        std::function<void(std::vector<GameServicesAchievementDescription>)> done) = 0;
    virtual void LoadAchievements(std::function<void(std::vector<GameServicesAchievement>)> done) = 0;
    virtual void ReportProgress(const std::string& id, double percent, DoneCallback done) = 0;
};

}  // namespace Platform
