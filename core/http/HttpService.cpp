#include "core/http/HttpService.h"

#include <memory>
#include <utility>

#include "engine/loop/Loop.h"

namespace Ornavel::Network {

namespace {

Platform::IHttpClient* replacement = nullptr;
// Held only by the registered hook: the hook list drops its hooks when the engine is reset,
// which expires this and tells the next use to register again.
std::weak_ptr<const bool> hookAlive;

}  // namespace

Platform::HttpClient& HttpService::RealClient() {
    static Platform::HttpClient client;
    return client;
}

Platform::IHttpClient& HttpService::Client() {
    EnsurePumped();
    return replacement != nullptr ? *replacement : RealClient();
}

Platform::HttpHandle HttpService::Send(Platform::HttpRequest request,
                                       Platform::IHttpClient::Callback onDone) {
    return Client().Send(std::move(request), std::move(onDone));
}

bool HttpService::SetExtraCaFile(const std::filesystem::path& caFile) {
    return RealClient().SetExtraCaFile(caFile);
}

void HttpService::SetClient(Platform::IHttpClient* client) {
    replacement = client;
}

void HttpService::EnsurePumped() {
    if (!hookAlive.expired()) {
        return;
    }
    auto alive = std::make_shared<const bool>(true);
    hookAlive = alive;
    Engine::Loop::AddFrameStartHook([alive] {
        (replacement != nullptr ? static_cast<Platform::IHttpClient&>(*replacement) : RealClient()).Pump();
    });
    // Between frames the transfers move on their sockets' activity instead of waiting for the
    // next frame's pump; what finishes is delivered by that pump. Cleared with the hooks.
    Engine::Loop::SetIdleWait([](Engine::Loop::Clock::time_point due) {
        return (replacement != nullptr ? static_cast<Platform::IHttpClient&>(*replacement) : RealClient())
            .WaitUntil(due);
    });
}

}  // namespace Ornavel::Network
