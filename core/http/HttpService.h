#pragma once
// The one HTTP client of the process, shared by the server operations and the downloads of
// content bundles and pictures. The frame loop pumps it once per frame from a frame-start hook,
// so a transfer that finished is seen by the routines of the same frame; the hook is registered
// on first use and again after an engine reset has cleared the hooks. With it goes the loop's
// idle wait: between paced frames the client waits on its transfers' sockets.
//
// Certificates are always validated. `SetExtraCaFile` trusts one more authority on top of the
// system store (the `caFile` setting, applied at boot; tests use it for their loopback HTTPS
// servers); `SetClient` puts another client
// in place of the real one (a recording client in tests). Main thread only.
#include <filesystem>

#include "platform/http/HttpClient.h"
#include "platform/http/IHttpClient.h"

namespace Ornavel::Network {

class HttpService {
public:
    static Platform::IHttpClient& Client();
    static Platform::HttpHandle Send(Platform::HttpRequest request,
                                     Platform::IHttpClient::Callback onDone = {});

    // Applies to transfers sent afterwards by the real client; false when the file holds no
    // PEM certificate.
    static bool SetExtraCaFile(const std::filesystem::path& caFile);
    // Null restores the real client. The replacement must outlive its use.
    static void SetClient(Platform::IHttpClient* client);

private:
    static Platform::HttpClient& RealClient();
    static void EnsurePumped();
};

}  // namespace Ornavel::Network
