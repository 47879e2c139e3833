#include "server/core/HttpServer.h"

#include <atomic>
#include <cctype>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

#include <httplib.h>
#include <sys/socket.h>

namespace Ornavel::Server {

struct HttpServer::State {
    httplib::Server server;
    Serve serve;
    int listening = -1;  // the bound socket
};

namespace {

// Connections the kernel holds for the listener before it accepts them. The library listens with
// a queue of 5, which many clients connecting at once overflow: the connections beyond it wait for
// a SYN retry, a second or more.
constexpr int kBacklog = 512;

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

HttpServer::HttpServer(Serve serve, std::size_t bodyCap) : state_(std::make_unique<State>()) {
    state_->serve = std::move(serve);
    auto& server = state_->server;
    server.set_payload_max_length(bodyCap);
    server.set_read_timeout(15, 0);
    server.set_write_timeout(15, 0);
    auto handle = [state = state_.get()](const httplib::Request& request, httplib::Response& response) {
        HttpRequest in;
        in.method = request.method;
        in.path = request.path;
        in.body = request.body;
        // The raw query as sent: the router decodes it itself and keeps the fields' order.
        if (const auto mark = request.target.find('?'); mark != std::string::npos)
            in.query = request.target.substr(mark + 1);
        for (const auto& [name, value] : request.headers)
            in.headers.emplace(Lower(name), value);
        HttpReply out = state->serve(in);
        response.status = out.status;
        for (const auto& [name, value] : out.headers)
            response.set_header(name, value);
        response.set_content(out.body, out.contentType);
    };
    server.Get(".*", handle);
    server.Post(".*", handle);
    server.Put(".*", handle);
    server.Delete(".*", handle);
    server.Patch(".*", handle);
    server.Options(".*", handle);
    // The library's own socket options (address reuse), and the socket kept to widen its queue.
    server.set_socket_options([state = state_.get()](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        state->listening = static_cast<int>(sock);
    });
    server.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        response.status = 500;
        response.set_content("server error", "text/plain");
    });
}

HttpServer::~HttpServer() {
    Stop();
}

int HttpServer::Listen(int port) {
    auto& server = state_->server;
    if (port == 0)
        port_ = server.bind_to_any_port("127.0.0.1");
    else
        port_ = server.bind_to_port("127.0.0.1", port) ? port : -1;
    if (port_ <= 0)
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    // Listening again on a listening socket only sets its queue anew.
    if (state_->listening >= 0)
        ::listen(state_->listening, kBacklog);
    auto ended = std::make_shared<std::atomic<bool>>(false);
    thread_ = std::thread([this, ended] {
        state_->server.listen_after_bind();
        ended->store(true);
    });
    // A stop before the listener runs would be lost (the listener would then serve forever and
    // Stop would wait for it), so the server counts as started only once it listens.
    while (!server.is_running() && !ended->load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port_;
}

void HttpServer::Stop() {
    if (state_)
        state_->server.stop();
    if (thread_.joinable())
        thread_.join();
}

}  // namespace Ornavel::Server
