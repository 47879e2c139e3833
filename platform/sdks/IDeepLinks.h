#pragma once
// The deep-link client as the game sees it: received links, and short links built from a long
// link and its components. Answers arrive on the main thread in a frame after the call, never
// from inside it.
#include <cstdint>
#include <functional>
#include <string>

namespace Platform {

struct ShortLinkRequest {
    std::string longLink;
    std::string domain;
    std::string androidPackageName;
    std::string iosBundleId;
    std::string appStoreId;
    std::string socialTitle;
    std::string socialDescription;
    std::string socialImageUrl;
    // The short path is of the unguessable length rather than the shortest one.
    bool unguessablePath = true;
};

struct ShortLinkResult {
    enum class Outcome { Built, Cancelled, Failed };
    Outcome outcome = Outcome::Failed;
    std::string url;
    std::string error;
};

// The address without its query and fragment, for logs.
inline std::string LinkWithoutQuery(const std::string& url) {
    return url.substr(0, url.find_first_of("?#"));
}

class IDeepLinks {
public:
    using HandlerId = std::uint64_t;

    virtual ~IDeepLinks() = default;

    virtual HandlerId AddLinkReceived(std::function<void(const std::string& url)> handler) = 0;
    virtual void RemoveLinkReceived(HandlerId id) = 0;
    virtual void GetShortLink(const ShortLinkRequest& request, std::function<void(ShortLinkResult)> done) = 0;
};

}  // namespace Platform
