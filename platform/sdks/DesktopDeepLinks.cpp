/*
 * A received link and a short-link answer both become closures in one queue, so handlers and
 * `done` callbacks run from that queue and not inside the call that caused them. Each request is
 * also recorded, with its link's query removed first.
 */
#include "platform/sdks/DesktopDeepLinks.h"

#include <fstream>
#include <utility>

#include "base/Log.h"

namespace Platform {

DesktopDeepLinks::DesktopDeepLinks(std::filesystem::path logFolder) : logFolder_(std::move(logFolder)) {}

void DesktopDeepLinks::ReceiveLink(std::string url) {
    queue_.Post([this, url = std::move(url)] {
        Record("LinkReceived " + LinkWithoutQuery(url));
        // The loop walks a copy, so a handler may add or remove handlers while it runs. One
        // removed during this delivery still gets the link; one added waits for the next.
        const auto handlers = handlers_;
        for (const auto& [id, handler] : handlers) {
            handler(url);
        }
    });
}

IDeepLinks::HandlerId DesktopDeepLinks::AddLinkReceived(std::function<void(const std::string&)> handler) {
    Record("AddLinkReceived");
    handlers_.emplace(nextId_, std::move(handler));
    return nextId_++;
}

void DesktopDeepLinks::RemoveLinkReceived(HandlerId id) {
    Record("RemoveLinkReceived");
    handlers_.erase(id);
}

void DesktopDeepLinks::GetShortLink(const ShortLinkRequest& request,
                                    std::function<void(ShortLinkResult)> done) {
    Record("GetShortLink " + LinkWithoutQuery(request.longLink));
    requests_.push_back(request);
    // The answer is fixed here: a later `ScriptShortLink` leaves this request's result unchanged.
    queue_.Post([result = shortLink_, done = std::move(done)] {
        if (done) {
            done(result);
        }
    });
}

void DesktopDeepLinks::Record(std::string line) {
    if (!logFolder_.empty()) {
        callLogWarning_.Report(AppendLine(logFolder_ / kLogFileName, line));
    }
    calls_.push_back(std::move(line));
}

}  // namespace Platform
