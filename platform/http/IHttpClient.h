#pragma once
// The HTTP client seen by the game: requests are sent at once and advanced by `Pump()`, which
// the frame loop calls once per frame on the main thread. Completion callbacks are delivered
// from `Pump()` only, never from inside `Send()` or `Cancel()`, so a callback may send further
// requests or cancel others.
#include <cstddef>
#include <functional>
#include <memory>

#include "platform/http/HttpRequest.h"
#include "platform/http/HttpTransfer.h"

namespace Platform {

using HttpHandle = std::shared_ptr<HttpTransfer>;

class IHttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    virtual ~IHttpClient() = default;

    virtual HttpHandle Send(HttpRequest request, Callback onDone = {}) = 0;
    // Never blocks; finishes what the network has finished and delivers callbacks.
    virtual void Pump() = 0;
    virtual std::size_t InFlight() const = 0;
};

}  // namespace Platform
