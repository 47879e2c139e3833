#include "platform/http/HttpTransfer.h"

namespace Platform {

HttpTransfer::HttpTransfer(std::string url) : url_(url.substr(0, url.find('?'))) {}

void HttpTransfer::Cancel() {
    if (done_ || !canceller_) {
        return;
    }
    // The canceller completes this transfer; moved out first so it cannot run twice.
    auto canceller = std::move(canceller_);
    canceller_ = nullptr;
    canceller();
}

void HttpTransfer::Complete(HttpResponse response) {
    if (done_) {
        return;
    }
    response_ = std::move(response);
    done_ = true;
    canceller_ = nullptr;
}

}  // namespace Platform
