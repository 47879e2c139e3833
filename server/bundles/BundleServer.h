#pragma once
// Serves the content bundles: GET "/bundles/<path>" answers the file <folder>/<path>. Only
// regular files inside the folder are served: a path with an empty, "." or ".." segment, a
// backslash or a NUL is refused, and so is one that leads out of the folder through a symbolic
// link. Every other method is refused with 405.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace Ornavel::Server {

class BundleServer {
public:
    static constexpr std::string_view kPrefix = "/bundles/";

    explicit BundleServer(std::filesystem::path folder);
    ~BundleServer();
    BundleServer(const BundleServer&) = delete;
    BundleServer& operator=(const BundleServer&) = delete;

    // Binds 127.0.0.1:`port` (0: a free port); returns the bound port; throws on failure.
    int Listen(int port);
    void Stop();

    // The file a request path names, or nothing when it names none the server may give.
    std::optional<std::filesystem::path> Resolve(std::string_view requestPath) const;

private:
    struct State;
    std::filesystem::path folder_;
    std::unique_ptr<State> state_;
    std::thread thread_;
};

}  // namespace Ornavel::Server
