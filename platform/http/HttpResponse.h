#pragma once
// How a transfer ended. `Completed` means an HTTP reply arrived, whatever its status; every
// other outcome is a failure before or during the reply, told apart so callers can react
// (a lookup failure means "no connection", a time-out has its own code, and so on).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/http/HttpHeaders.h"

namespace Platform {

enum class HttpOutcome {
    Pending,
    Completed,
    HostNotResolved,
    TimedOut,
    Aborted,
    TlsFailure,
    ConnectionRefused,
    // A redirect to an address other than https, refused before anything was sent there.
    InsecureRedirect,
    TooLarge,
    FileError,
    TransportError,
};

std::string_view ToString(HttpOutcome outcome);

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::Pending;
    // The status of the last reply received (after redirects); 0 when none arrived. It may be
    // set even when the transfer then failed (a time-out in the middle of the body).
    int status = 0;
    // The transport's error text on failure; empty when Completed.
    std::string error;
    HttpHeaders headers;
    // The reply body; empty for downloads to a file and after a failure.
    std::string body;
    // Bytes of body received (also for downloads to a file).
    std::int64_t bodyBytes = 0;

    bool IsCompleted() const { return outcome == HttpOutcome::Completed; }
    bool IsSuccessStatus() const {
        return outcome == HttpOutcome::Completed && status >= 200 && status < 300;
    }
};

}  // namespace Platform
