#pragma once
// The HTTP client seen by the game: requests are sent at once and advanced by `Pump()`, which
// the frame loop calls once per frame on the main thread. Completion callbacks are delivered
// from `Pump()` only, never from inside `Send()` or `Cancel()`, so a callback may send further
// requests or cancel others.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <thread>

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
    // Between frames: returns at `due`, moving transfers along meanwhile where the client can
    // (nothing is delivered: callbacks still come from the next Pump). It returns true, before
    // `due`, as soon as a transfer has finished and waits for that Pump, so that the next frame
    // can start at once and see it. The default sleeps and returns false.
    virtual bool WaitUntil(std::chrono::steady_clock::time_point due) {
        std::this_thread::sleep_until(due);
        return false;
    }
};

}  // namespace Platform
