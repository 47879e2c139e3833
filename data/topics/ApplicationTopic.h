#pragma once
// The application data of the data store: the server settings slot, the content-bundle version
// the device last finished loading, the cache of the world rating, and the tests that the loaded
// content or data has gone stale. Time rules compare with the server clock.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "data/settings/SettingsInfo.h"

namespace Ornavel {

class UserPlace;

class ApplicationTopic {
public:
    // The server settings; null until start-up stored them. Replaced at start-up and at every
    // entry into the menu; no event.
    const std::shared_ptr<Ornavel::SettingsInfo>& SettingsInfo() const { return settingsInfo_; }
    void SetSettingsInfo(std::shared_ptr<Ornavel::SettingsInfo> value);

    // Preference-backed; the setters do not force the store to disk.
    int BundleVersion() const;
    void SetBundleVersion(int value);
    // The application version of the last launch that finished loading the bundles.
    std::string PrevLaunchAppVersion() const;
    void SetPrevLaunchAppVersion(std::string_view value);

    // True when the server's content version differs from the one loaded last, on the first
    // launch, or after the application was updated. Without server settings the content cannot
    // be confirmed current, so it reads true.
    bool NeedUpdateBundle() const;

    // The top of the world rating and the rows around the player, as last fetched.
    const std::vector<std::shared_ptr<UserPlace>>& WorldUserPlaces() const { return worldUserPlaces_; }
    const std::vector<std::shared_ptr<UserPlace>>& MyRatingPlaces() const { return myRatingPlaces_; }
    // Server time of the last store of either list; unset before the first.
    Base::DateTime LastUpdateWorldUserPlacesDateTime() const { return lastUpdateWorldUserPlacesDateTime_; }
    void SetWorldUserPlaces(std::vector<std::shared_ptr<UserPlace>> value);
    void SetMyRatingPlaces(std::vector<std::shared_ptr<UserPlace>> value);
    // True once more than 30 seconds of server time passed since the last store.
    bool NeedUpdateWorldUserPlaces() const;

    // True when the data loaded at start-up describes a quest day, rank season or battle pass
    // that has ended; the menu then goes back through start-up.
    bool NeedUpdateData() const;

protected:
    ApplicationTopic() = default;
    ~ApplicationTopic() = default;

    std::shared_ptr<Ornavel::SettingsInfo> settingsInfo_;
    std::vector<std::shared_ptr<UserPlace>> worldUserPlaces_;
    std::vector<std::shared_ptr<UserPlace>> myRatingPlaces_;
    Base::DateTime lastUpdateWorldUserPlacesDateTime_;
};

}  // namespace Ornavel
