#pragma once
// The handle of one HTTP transfer. The caller polls `IsDone()` (or takes the completion
// callback given to the client); once done, `Response()` is final. The client keeps the
// transfer alive while it runs, so dropping the handle does not stop it; `Cancel()` does, and
// completes it at once as Aborted (the callback still comes, from the next Pump).
//
// Client implementations create handles and complete them; game code only reads them.
#include <functional>
#include <string>

#include "platform/http/HttpResponse.h"

namespace Platform {

class HttpTransfer {
public:
    explicit HttpTransfer(std::string url);

    bool IsDone() const { return done_; }
    const HttpResponse& Response() const { return response_; }
    void Cancel();
    // The address without its query (which may carry the user key), safe for a log line.
    const std::string& Url() const { return url_; }

    void SetCanceller(std::function<void()> canceller) { canceller_ = std::move(canceller); }
    // The first call completes the transfer; later calls are ignored.
    void Complete(HttpResponse response);

private:
    std::string url_;
    HttpResponse response_;
    std::function<void()> canceller_;
    bool done_ = false;
};

}  // namespace Platform
