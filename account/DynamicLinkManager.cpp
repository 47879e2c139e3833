/*
 * Turns incoming deep links into invite codes and builds short links for outgoing invites. The
 * dependency check's event opens the receiving side: once it reports available, a single handler
 * is registered with the client, and each link then passes through query parsing, decoding and the
 * invite code check before the code is announced. The outgoing side is a coroutine that asks the
 * same client for a short link, waits frame by frame for the callback and remembers the result per
 * invite code.
 */
#include "account/DynamicLinkManager.h"

#include <memory>

#include "base/Log.h"
#include "core/localization/Localization.h"
#include "engine/loop/Application.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Waits.h"
#include "platform/sdks/DesktopDeepLinks.h"
#include "account/PushDependencyCheck.h"

namespace Ornavel::Network {
namespace {

constexpr std::string_view kLogPrefix = "DynamicLinkManager";

Platform::IDeepLinks* replacement = nullptr;

// Returns -1 for a character that is no hex digit, so a caller has to test for that before
// calculating with the result.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// "+" is a space and "%XY" a byte; a "%" not followed by two hex digits stays as it is.
std::string UrlDecode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            decoded += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter A. Adding 2 here, plus the loop's own step,
            // moves past all three characters.
            decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            decoded += c;
        }
    }
    return decoded;
}

}  // namespace

Platform::IDeepLinks& DynamicLinkManager::Client() {
    if (replacement != nullptr) {
        return *replacement;
    }
    // Never destroyed: it would outlive the engine's hook list at process exit.
    static auto* desktop = new Platform::DesktopDeepLinks(Engine::Application::PersistentDataPath());
    return *desktop;
}

void DynamicLinkManager::SetClient(Platform::IDeepLinks* client) {
    replacement = client;
}

// For "?a=1&&b=x+y#top" the fragment is cut off, the empty part between the two "&" is skipped,
// and the result is (a, "1") and (b, "x y"). A name that occurs twice gives two pairs.
std::vector<std::pair<std::string, std::string>> DynamicLinkManager::ParseQuery(std::string_view url) {
    std::vector<std::pair<std::string, std::string>> pairs;
    const std::size_t mark = url.find('?');
    if (mark == std::string_view::npos) {
        return pairs;
    }
    std::string_view query = url.substr(mark + 1);
    query = query.substr(0, query.find('#'));
    while (!query.empty()) {
        const std::size_t end = query.find('&');
        const std::string_view part = query.substr(0, end);
        if (!part.empty()) {
            const std::size_t equals = part.find('=');
            // Names and values are split before they are decoded, so an encoded "%26" or "%3D"
            // stays part of its value. A part without "=" becomes a name with an empty value.
            pairs.emplace_back(UrlDecode(part.substr(0, equals)), equals == std::string_view::npos
                                                                      ? std::string()
                                                                      : UrlDecode(part.substr(equals + 1)));
        }
        if (end == std::string_view::npos) {
            break;
        }
        query.remove_prefix(end + 1);
    }
    return pairs;
}

// Expects the decoded value: "user_42" passes, while an empty code, one of 65 characters or one
// with a space is refused.
bool DynamicLinkManager::IsValidInviteCode(std::string_view code) {
    if (code.empty() || code.size() > kMaxInviteCodeLength) {
        return false;
    }
    for (const char c : code) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '_' || c == '-';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

void DynamicLinkManager::OnEnable() {
    Services::PushDependencyCheck::onCheckAndFixed.Subscribe(
        this, &DynamicLinkManager::PushDependencyCheck_OnCheckAndFixed);
}

void DynamicLinkManager::OnDisable() {
    Services::PushDependencyCheck::onCheckAndFixed.Unsubscribe(
        this, &DynamicLinkManager::PushDependencyCheck_OnCheckAndFixed);
}

void DynamicLinkManager::OnDestroy() {
    SingletonComponent::OnDestroy();
    // The client is looked up again here, so the one that issued the id at Init should still be in
    // place for the id to match.
    if (IsAvailable() && linkHandler_ != 0) {
        Client().RemoveLinkReceived(linkHandler_);
        linkHandler_ = 0;
    }
}

void DynamicLinkManager::PushDependencyCheck_OnCheckAndFixed(Platform::PushDependencyStatus status) {
    dependencyStatus_ = status;
    if (IsAvailable()) {
        Init();
    }
}

void DynamicLinkManager::Init() {
    // An id of 0 stands for no handler. The test keeps a repeated check result from registering a
    // second one, which would announce each code twice.
    if (linkHandler_ != 0) {
        return;
    }
    linkHandler_ =
        Client().AddLinkReceived([self = Engine::Ref<DynamicLinkManager>(this)](const std::string& url) {
            if (self) {
                self->OnLinkReceived(url);
            }
        });
}

void DynamicLinkManager::OnLinkReceived(const std::string& url) {
    Base::Log::Info(kLogPrefix, "Received dynamic link " + Platform::LinkWithoutQuery(url));
    std::string code;
    // The first "invite_code" decides, even when it is empty: "?invite_code=&invite_code=abc" ends
    // as a wrong format.
    for (auto& [name, value] : ParseQuery(url)) {
        if (name == "invite_code") {
            code = std::move(value);
            break;
        }
    }
    if (code.empty()) {
        Base::Log::Warning(kLogPrefix, "Dynamic link wrong format");
        return;
    }
    // Checked after decoding, so a character hidden as "%2F" is seen as "/" and refused. The
    // refused code itself is not logged.
    if (!IsValidInviteCode(code)) {
        Base::Log::Warning(kLogPrefix, "Dynamic link invite code refused");
        return;
    }
    onInviteCodeReceived.Raise(code);
}

// A link is remembered only once it has been built, so two calls for the same code that overlap
// both ask the client.
Engine::Routine DynamicLinkManager::GetShortLink(std::string inviteCode,
                                                 std::function<void(const std::string&)> success) {
    // The routine may be run by another behaviour and outlive this component.
    const Engine::Ref<DynamicLinkManager> self(this);
    if (const auto known = shortLinks_.find(inviteCode); known != shortLinks_.end()) {
        if (success) {
            success(known->second);
        }
        co_return;
    }
    const Core::Localization& texts = *Core::Localization::Instance();
    Platform::ShortLinkRequest request;
    request.longLink = BASE_LINK;
    // The code "42" turns the end of the link into "invite_code=user_42". The placeholder has to
    // stay in BASE_LINK: if find came back without a position, replace would throw.
    request.longLink.replace(request.longLink.find("{0}"), 3, inviteCode);
    request.domain = DYNAMIC_LINK_DOMAIN;
    request.androidPackageName = ANDROID_BUNDLE_ID;
    request.iosBundleId = IOS_BUNDLE_ID;
    request.appStoreId = APP_STORE_ID;
    request.socialTitle = texts.Get("dynamic_link_meta_title");
    request.socialDescription = texts.Get("dynamic_link_meta_description");
    request.socialImageUrl = texts.Get("dynamic_link_meta_image_url");
    request.unguessablePath = true;

    struct Answer {
        bool complete = false;
        std::string link;
    };
    // Shared with the callback, which may still run after this routine has been stopped and its
    // frame is gone.
    const auto answer = std::make_shared<Answer>();
    Client().GetShortLink(request, [answer](const Platform::ShortLinkResult& result) {
        switch (result.outcome) {
            case Platform::ShortLinkResult::Outcome::Cancelled:
                Base::Log::Warning(kLogPrefix, "Short link creation canceled");
                break;
            case Platform::ShortLinkResult::Outcome::Failed:
                Base::Log::Warning(kLogPrefix, "Short link creation failed " + result.error);
                break;
            case Platform::ShortLinkResult::Outcome::Built:
                answer->link = result.url;
                break;
        }
        // Set for every outcome, including cancelled and failed; otherwise the loop below would
        // wait forever.
        answer->complete = true;
    });
    while (!answer->complete) {
        co_await Engine::NextFrame{};
    }
    // An empty link covers cancelled and failed requests as well as a built result without a url;
    // none of them is stored.
    if (answer->link.empty()) {
        co_return;
    }
    if (self) {
        self->shortLinks_[inviteCode] = answer->link;
    }
    if (success) {
        success(answer->link);
    }
}

}  // namespace Ornavel::Network
