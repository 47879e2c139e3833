#pragma once
// What to send: a GET with a query or a POST with a url-encoded form, extra headers, a time-out
// for the whole transfer, an optional cap on the reply body and an optional file to download
// into. Query and form values are plain texts; they are percent-encoded (Base::Url) when sent,
// in the order given.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

enum class HttpMethod { Get, Post };

struct HttpRequest {
    using Fields = std::vector<std::pair<std::string, std::string>>;

    HttpMethod method = HttpMethod::Get;
    // May already carry a query; `query` is appended after it.
    std::string url;
    Fields query;
    // Body of a POST, sent as application/x-www-form-urlencoded.
    Fields form;
    Fields headers;
    // Covers the whole transfer, from name lookup to the last body byte; zero means none.
    std::chrono::milliseconds timeout{30000};
    // A reply body longer than this fails the transfer as TooLarge; zero means no cap.
    std::int64_t maxBodyBytes = 0;
    // Never sent twice. libcurl sends a request again, unasked, when a kept-alive connection it
    // reused is closed or reset under it before the first reply byte; such a request fails
    // instead, so one that changes something on the server is never sent twice and the caller
    // decides. It still reuses kept-alive connections, but only those idle for less than
    // `kSendOnceMaxIdle`, well under the time servers keep an idle connection open, so a server
    // closing an idle connection never meets such a request; the failure takes a server going
    // away under the request, as it would on a new connection.
    bool sendOnce = false;
    static constexpr std::chrono::seconds kSendOnceMaxIdle{2};
    // When set, a reply with a 2xx status is written here atomically (a temporary file in the
    // same folder, renamed into place once complete) and the response body stays empty; any
    // other outcome leaves no file behind and an existing file untouched.
    std::filesystem::path downloadFile;
};

}  // namespace Platform
