/*
 * Runs an HTTP server for the bundle files on a thread of its own. The constructor fixes the
 * folder and installs the handlers, Listen binds the port and starts the thread, and Stop ends the
 * loop and joins it. A GET goes through Resolve, which turns the request path into a file inside
 * the folder or into nothing, answered with 404.
 */
#include "server/bundles/BundleServer.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <system_error>

#include <httplib.h>


namespace Ornavel::Server {

struct BundleServer::State {
    httplib::Server server;
    // Set once the listening loop has returned, so that Listen does not wait forever for a loop
    // that ended at once.
    std::atomic<bool> ended{false};
};

BundleServer::BundleServer(std::filesystem::path folder) : state_(std::make_unique<State>()) {
    std::error_code error;
    // Resolve compares canonical paths part by part, so the folder must be stored in the same
    // form, with links and relative parts worked out.
    folder_ = std::filesystem::canonical(folder, error);
    if (error)
        throw std::runtime_error("the bundle folder " + folder.string() + " cannot be read: " + error.message());
    auto& server = state_->server;
    server.set_payload_max_length(4096);
    server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        const auto file = Resolve(request.path);
        std::optional<std::string> content;
        if (file) {
            std::ifstream in(*file, std::ios::binary);
            if (in) {
                std::ostringstream text;
                text << in.rdbuf();
                content = text.str();
            }
        }
        if (!content) {
            response.status = 404;
            response.set_content("not found", "text/plain");
            return;
        }
        response.status = 200;
        response.set_content(std::move(*content), "application/octet-stream");
    });
    auto refuse = [](const httplib::Request&, httplib::Response& response) {
        response.status = 405;
        response.set_header("Allow", "GET");
        response.set_content("method not allowed", "text/plain");
    };
    server.Post(".*", refuse);
    server.Put(".*", refuse);
    server.Delete(".*", refuse);
    server.Patch(".*", refuse);
    server.Options(".*", refuse);
}

BundleServer::~BundleServer() {
    // The thread uses this object, and destroying a std::thread that is still joinable ends the
    // program.
    Stop();
}

std::optional<std::filesystem::path> BundleServer::Resolve(std::string_view requestPath) const {
    if (!requestPath.starts_with(kPrefix))
        return std::nullopt;
    const std::string_view relative = requestPath.substr(kPrefix.size());
    if (relative.empty())
        return std::nullopt;
    std::size_t start = 0;
    // `<=` lets the loop see the empty segment after a final slash: for "a/" the second pass
    // starts at 2, the size, and refuses the path. For "a/b" the start ends at 4, past the size of
    // 3.
    while (start <= relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string_view::npos)
            end = relative.size();
        const std::string_view segment = relative.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..")
            return std::nullopt;
        start = end + 1;
    }
    if (relative.find('\\') != std::string_view::npos || relative.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::error_code error;
    const std::filesystem::path file = std::filesystem::canonical(folder_ / std::string(relative), error);
    if (error || !std::filesystem::is_regular_file(file, error))
        return std::nullopt;
    // A symbolic link inside the folder may point anywhere: what counts is where it leads.
    const auto [folderEnd, fileAt] = std::mismatch(folder_.begin(), folder_.end(), file.begin(), file.end());
    // The file is inside when all parts of the folder lead its path. Comparing parts, not text,
    // keeps /data/b from matching /data/bc/x.
    if (folderEnd != folder_.end())
        return std::nullopt;
    return file;
}

int BundleServer::Listen(int port) {
    auto& server = state_->server;
    // Bound here and not in the thread, so a failure reaches the caller as an exception and the
    // port is known on return.
    const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1") : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0)
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    thread_ = std::thread([this] {
        state_->server.listen_after_bind();
        state_->ended = true;
    });
    // A stop that came before the loop runs would be lost, and the loop would never end.
    while (!state_->server.is_running() && !state_->ended)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return bound;
}

void BundleServer::Stop() {
    if (state_)
        state_->server.stop();
    // After a join the thread is no longer joinable, so a second Stop, such as the destructor's,
    // skips this.
    if (thread_.joinable())
        thread_.join();
}

}  // namespace Ornavel::Server
