#pragma once
// Receives invite links through the deep-link client once the dependency check answered
// available, and announces the invite code they carry; builds short invite links. One instance
// for the process, in the permanent scene, so it listens before the check answers.
//
// A received link is outside input: only an invite code of at most 64 letters, digits, "_" and
// "-" is announced, and logs show the link's host and path, never its query.
//
// The client is `Client()`: the desktop stand-in unless `SetClient` put another in place.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/scenes/SingletonComponent.h"
#include "engine/scene/Event.h"
#include "engine/loop/Routine.h"
#include "platform/sdks/IDeepLinks.h"
#include "platform/sdks/IPushMessaging.h"

namespace Ornavel::Network {

class DynamicLinkManager : public Core::SingletonComponent<DynamicLinkManager> {
public:
    // The long invite link; "{0}" is the invite code.
    static constexpr const char* BASE_LINK = "https://ornavel.com/invite?invite_code=user_{0}";
    static constexpr const char* DYNAMIC_LINK_DOMAIN = "https://link.ornavel.com";
    static constexpr const char* ANDROID_BUNDLE_ID = "com.ornavel.game";
    static constexpr const char* IOS_BUNDLE_ID = "com.ornavel.game";
    static constexpr const char* APP_STORE_ID = "6450000000";
    static constexpr std::size_t kMaxInviteCodeLength = 64;

    // The value of a received link's `invite_code`, passed on unchanged.
    static inline Engine::Event<std::string> onInviteCodeReceived;

    bool IsAvailable() const { return dependencyStatus_ == Platform::PushDependencyStatus::Available; }

    void Init();
    // Calls `success` with the short link for the invite code, at once when one was built for
    // that code before; a link that cannot be built calls nothing, and the next call tries again.
    Engine::Routine GetShortLink(std::string inviteCode, std::function<void(const std::string&)> success);

    // The url-decoded name and value pairs of the address's query, in order.
    static std::vector<std::pair<std::string, std::string>> ParseQuery(std::string_view url);
    static bool IsValidInviteCode(std::string_view code);

    static Platform::IDeepLinks& Client();
    // Null restores the desktop stand-in. The replacement must outlive its use.
    static void SetClient(Platform::IDeepLinks* client);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PushDependencyCheck_OnCheckAndFixed(Platform::PushDependencyStatus status);
    void OnLinkReceived(const std::string& url);

    Platform::PushDependencyStatus dependencyStatus_ = Platform::PushDependencyStatus::UnavailableOther;
    Platform::IDeepLinks::HandlerId linkHandler_ = 0;
    std::map<std::string, std::string> shortLinks_;
};

}  // namespace Ornavel::Network
