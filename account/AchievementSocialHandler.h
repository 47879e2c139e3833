#pragma once
// Mirrors the game's achievements into the platform's game services: every tier the player has
// reached is reported as complete, once the platform sign-in succeeded and its achievements are
// loaded. Acts only while enabled.
#include <memory>

#include "data/topics/AchievementsTopic.h"
#include "engine/scene/Behaviour.h"

namespace Ornavel {
class Achievement;
struct AchievementTask;
}  // namespace Ornavel

namespace Ornavel::Network {

class AchievementSocialHandler final : public Engine::Behaviour {
public:
    void SetAchievementsProgress();
    void SetAchievementProgress(const Achievement& achievement, const AchievementTask& task);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SocialHandler_OnAuthenticated(bool success);
    void SocialHandler_OnAchievementsLoaded(bool success);
    void DataManager_OnAchievementsSetted(const AchievementsTopic::AchievementMap& achievements);
    void DataManager_OnAchievementTaskCompleted(std::shared_ptr<Achievement> achievement, int taskIndex);
};

}  // namespace Ornavel::Network
