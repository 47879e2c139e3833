#pragma once
// The deep-link client of this machine: a link "opened" with `ReceiveLink` (from any thread)
// reaches the handlers in the next frame, and short links answer as scripted. Every call is
// written, one line each, to "deep_links.log" in the given folder; a link is logged by its host
// and path only, never its query.
//
// Construct, call and destroy on the main thread (`ReceiveLink` excepted).
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/sdks/IDeepLinks.h"
#include "platform/NextFrameQueue.h"
#include "platform/sdks/OnceWarning.h"

namespace Platform {

class DesktopDeepLinks final : public IDeepLinks {
public:
    static constexpr const char* kLogFileName = "deep_links.log";

    explicit DesktopDeepLinks(std::filesystem::path logFolder = {});

    // How the next short-link requests answer; at first they fail.
    void ScriptShortLink(ShortLinkResult result) { shortLink_ = std::move(result); }
    void ReceiveLink(std::string url);

    const std::vector<ShortLinkRequest>& ShortLinkRequests() const { return requests_; }
    std::size_t HandlerCount() const { return handlers_.size(); }
    const std::vector<std::string>& Calls() const { return calls_; }

    HandlerId AddLinkReceived(std::function<void(const std::string& url)> handler) override;
    void RemoveLinkReceived(HandlerId id) override;
    void GetShortLink(const ShortLinkRequest& request, std::function<void(ShortLinkResult)> done) override;

private:
    void Record(std::string line);

    std::filesystem::path logFolder_;
    ShortLinkResult shortLink_{ShortLinkResult::Outcome::Failed, "", "not scripted"};
    HandlerId nextId_ = 1;
    std::map<HandlerId, std::function<void(const std::string&)>> handlers_;
    std::vector<ShortLinkRequest> requests_;
    std::vector<std::string> calls_;
    NextFrameQueue queue_;
    OnceWarning callLogWarning_{"DeepLinks", "the call log could not be written"};
};

}  // namespace Platform
