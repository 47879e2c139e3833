/*
 * Keeps the server settings and the rating lists in memory and the last loaded versions in the
 * preference store, and tells callers when content, ratings or data must be loaded again.
 * NeedUpdateBundle compares the held settings with the stored versions, so it can only answer
 * false after SetSettingsInfo was given a record.
 */
#include "data/topics/ApplicationTopic.h"

#include <utility>

#include "core/boot/Preferences.h"
#include "data/settings/SettingsInfo.h"
#include "core/time/TimeManager.h"
#include "data/DataManager.h"
#include "data/topics/DataPreferenceKeys.h"
#include "engine/loop/Application.h"

namespace Ornavel {
namespace {

using Keys = DataPreferenceKeys;

// How long a fetched rating is reused, in seconds of server time.
constexpr double kWorldUserPlacesCacheSeconds = 30.0;

Base::DateTime NetworkNow() {
    return Core::TimeManager::Instance()->NetworkDateTime();
}

}  // namespace

void ApplicationTopic::SetSettingsInfo(std::shared_ptr<Ornavel::SettingsInfo> value) {
    settingsInfo_ = std::move(value);
}

int ApplicationTopic::BundleVersion() const {
    return Core::Preferences::Store().GetInt(Keys::kBundleVersion, 0);
}

void ApplicationTopic::SetBundleVersion(int value) {
    Core::Preferences::Store().SetInt(Keys::kBundleVersion, value);
}

std::string ApplicationTopic::PrevLaunchAppVersion() const {
    return Core::Preferences::Store().GetString(Keys::kPrevLaunchAppVersion, "");
}

void ApplicationTopic::SetPrevLaunchAppVersion(std::string_view value) {
    Core::Preferences::Store().SetString(Keys::kPrevLaunchAppVersion, value);
}

// False needs both matches: the server's bundle version with the stored one, and the running
// application version with the stored one.
bool ApplicationTopic::NeedUpdateBundle() const {
    if (!settingsInfo_ || settingsInfo_->BundleVersion != BundleVersion()) {
        return true;
    }
    const std::string previous = PrevLaunchAppVersion();
    return previous.empty() || previous != Engine::Application::Version();
}

void ApplicationTopic::SetWorldUserPlaces(std::vector<std::shared_ptr<UserPlace>> value) {
    worldUserPlaces_ = std::move(value);
    // Both lists share this timestamp, so storing either one restarts the 30 seconds for both.
    lastUpdateWorldUserPlacesDateTime_ = NetworkNow();
}

void ApplicationTopic::SetMyRatingPlaces(std::vector<std::shared_ptr<UserPlace>> value) {
    myRatingPlaces_ = std::move(value);
    lastUpdateWorldUserPlacesDateTime_ = NetworkNow();
}

// The comparison is strict: lists stored at 12:00:00 are still reused at 12:00:30 and stale just
// after.
bool ApplicationTopic::NeedUpdateWorldUserPlaces() const {
    return lastUpdateWorldUserPlacesDateTime_ + Base::TimeSpan::FromSeconds(kWorldUserPlacesCacheSeconds) <
           NetworkNow();
}

// One ended period is enough, and the later checks are skipped once one answers true.
bool ApplicationTopic::NeedUpdateData() const {
    const DataManager& store = *DataManager::Instance();
    return store.CheckEndedDailyQuest() || store.CheckEndedSeason() || store.CheckEndedBattleSeason();
}

}  // namespace Ornavel
