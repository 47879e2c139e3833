/*
 * Reports reached achievement tiers to the signed-in game service, driven by four events. A
 * successful sign-in asks the social side to load its achievements; when these arrive, or when the
 * game's own achievement data is set, one bulk pass goes over the tasks. A single completed task
 * skips that pass and goes straight to the per-task report. Nothing remembers what was sent, so a
 * later bulk pass reports the reached tiers again.
 */
#include "account/AchievementSocialHandler.h"

#include "data/quests/Achievement.h"
#include "data/DataManager.h"
#include "account/SocialHandler.h"

namespace Ornavel::Network {

// Each subscription here has its match in OnDisable; a new one has to be added in both places, or
// the handler would still be called while disabled.
void AchievementSocialHandler::OnEnable() {
    SocialHandler::onAuthenticated.Subscribe(this, &AchievementSocialHandler::SocialHandler_OnAuthenticated);
    SocialHandler::onAchievementsLoaded.Subscribe(
        this, &AchievementSocialHandler::SocialHandler_OnAchievementsLoaded);
    DataManager::onAchievementsSetted.Subscribe(this,
                                                &AchievementSocialHandler::DataManager_OnAchievementsSetted);
    DataManager::onAchievementTaskCompleted.Subscribe(
        this, &AchievementSocialHandler::DataManager_OnAchievementTaskCompleted);
}

void AchievementSocialHandler::OnDisable() {
    SocialHandler::onAuthenticated.Unsubscribe(this,
                                               &AchievementSocialHandler::SocialHandler_OnAuthenticated);
    SocialHandler::onAchievementsLoaded.Unsubscribe(
        this, &AchievementSocialHandler::SocialHandler_OnAchievementsLoaded);
    DataManager::onAchievementsSetted.Unsubscribe(
        this, &AchievementSocialHandler::DataManager_OnAchievementsSetted);
    DataManager::onAchievementTaskCompleted.Unsubscribe(
        this, &AchievementSocialHandler::DataManager_OnAchievementTaskCompleted);
}

void AchievementSocialHandler::SocialHandler_OnAuthenticated(bool success) {
    if (success) {
        SocialHandler::Instance()->LoadAchievements();
    }
}

void AchievementSocialHandler::SocialHandler_OnAchievementsLoaded(bool success) {
    if (success) {
        SetAchievementsProgress();
    }
}

// Either side's data can arrive first, so this event and the loaded event run the same pass.
void AchievementSocialHandler::DataManager_OnAchievementsSetted(
    const AchievementsTopic::AchievementMap& /*achievements*/) {
    SetAchievementsProgress();
}

void AchievementSocialHandler::DataManager_OnAchievementTaskCompleted(
    std::shared_ptr<Achievement> achievement, int taskIndex) {
    // With three tasks the indexes 0 to 2 pass and 3 returns. The null test comes first because
    // Tasks() is read through the pointer.
    if (!achievement || taskIndex < 0 || static_cast<std::size_t>(taskIndex) >= achievement->Tasks().size()) {
        return;
    }
    if (const auto& task = achievement->Tasks()[static_cast<std::size_t>(taskIndex)]) {
        SetAchievementProgress(*achievement, *task);
    }
}

void AchievementSocialHandler::SetAchievementsProgress() {
    const SocialHandler* social = SocialHandler::Existing();
    // Until the platform's achievements are there the pass does nothing; the loaded event starts
    // it again.
    if (social == nullptr || !social->Achievements()) {
        return;
    }
    for (const auto& [type, achievement] : DataManager::Instance()->Achievements()) {
        if (!achievement) {
            continue;
        }
        for (const auto& task : achievement->Tasks()) {
            if (task) {
                SetAchievementProgress(*achievement, *task);
            }
        }
    }
}

void AchievementSocialHandler::SetAchievementProgress(const Achievement& achievement,
                                                      const AchievementTask& task) {
    SocialHandler* social = SocialHandler::Existing();
    // A tier counts as reached at equality: with tiers of 10, 50 and 100 and a current value of
    // 50, the first two are reported and the third returns here.
    if (social == nullptr || achievement.CurrentValue() < task.TaskValue) {
        return;
    }
    // Each service has its own id for the same tier; other social types report nothing.
    switch (social->SocialType()) {
        case E_SocialType::AppleGameCenter:
            social->SetAchievementProgress(task.AppleId, SocialHandler::ACHIEVEMENT_COMPLETE_PROGRESS);
            break;
        case E_SocialType::PlatformGameServices:
            social->SetAchievementProgress(task.GoogleId, SocialHandler::ACHIEVEMENT_COMPLETE_PROGRESS);
            break;
        default:
            break;
    }
}

}  // namespace Ornavel::Network
