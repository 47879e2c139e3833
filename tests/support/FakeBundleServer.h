#pragma once
// A content-bundle server on 127.0.0.1 (HTTP or HTTPS, over LoopbackServer): it serves the
// files a test hands it under "/<platform>/<name>", as the real server serves the manifest
// bundle and the bundles below the configured bundle address, and records every request.
//
// The files are plain bytes, so this library needs nothing of the game: a test builds them with
// the game's bundle builder and passes them in.
//
//   TestSupport::FakeBundleServer server;
//   server.Serve("Android", built.manifest);
//   server.Serve("ship_types", shipTypes.bytes);
//   manager->Init(server.PlatformUrl(), 1, 120);
//   EXPECT_EQ(server.DownloadsOf("ship_types"), 1u);
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/LoopbackServer.h"

namespace TestSupport {

class FakeBundleServer {
public:
    explicit FakeBundleServer(LoopbackServer::Scheme scheme = LoopbackServer::Scheme::Http,
                              std::string platform = "Android");

    const std::string& Platform() const { return platform_; }
    // The configured bundle address: "http://127.0.0.1:<port>", no trailing slash.
    std::string BundleUrl() const;
    // The address the bundle manager is given: BundleUrl() + "/" + platform + "/".
    std::string PlatformUrl() const;
    // "/<platform>/<name>".
    std::string PathOf(std::string_view name) const;

    // Serves the bytes at the name's path from now on (replacing what was served there).
    void Serve(std::string_view name, const std::vector<std::uint8_t>& bytes);
    void Serve(std::string_view name, std::string bytes);
    // The next request for the name gets this answer instead, once.
    void QueueAnswer(std::string_view name, LoopbackAnswer answer);
    // The name's path answers 404 from now on.
    void Withdraw(std::string_view name);

    std::size_t DownloadsOf(std::string_view name) const;
    std::vector<RecordedRequest> Requests() const { return server_.Requests(); }
    void ClearRequests() { server_.ClearRequests(); }
    LoopbackServer& Server() { return server_; }

private:
    std::string platform_;
    LoopbackServer server_;
};

}  // namespace TestSupport
