#pragma once
// The HTTP(S) client on this machine, over the libcurl multi interface: no thread of its own,
// `Pump()` advances every transfer without blocking (name lookups run in libcurl's resolver
// threads).
//
// Certificates are always validated against the system's CA store, host names included; no
// setting turns that off. `SetExtraCaFile` adds one more CA on top of the system store (how
// tests trust their own loopback HTTPS server). Redirects are followed to https addresses only
// (a redirected address keeps its query, which may carry the user key and the signature); any
// other target fails the transfer as InsecureRedirect before anything is sent there.
//
// Transfers keep their connections alive and reuse them (one connection cache for the client);
// a request marked `sendOnce` fails rather than go out a second time on a new connection when
// the reused one dies under it. TLS sessions are shared by every transfer, so a new connection
// resumes the session instead of a full handshake.
//
// Destroying the client aborts what is still running; those handles read Aborted and their
// callbacks are not called.
#include <filesystem>
#include <memory>

#include "platform/http/IHttpClient.h"

namespace Platform {

class HttpClient final : public IHttpClient {
public:
    HttpClient();
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Applies to transfers sent afterwards. False (and no change) when the file holds no PEM
    // certificate.
    bool SetExtraCaFile(const std::filesystem::path& caFile);

    HttpHandle Send(HttpRequest request, Callback onDone = {}) override;
    void Pump() override;
    std::size_t InFlight() const override;
    // Waits on the running transfers' sockets (curl_multi_poll) until `due`, advancing each
    // transfer as its socket becomes ready, so a loopback exchange started in one frame is
    // finished by the next frame's Pump rather than a few frames later.
    bool WaitUntil(std::chrono::steady_clock::time_point due) override;

    class Core;

private:
    std::shared_ptr<Core> core_;
};

}  // namespace Platform
