#include "server/core/HttpServer.h"

#include <cctype>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include <httplib.h>

namespace Ornavel::Server {

struct HttpServer::State {
    httplib::Server server;
    std::atomic<bool> ended{false};
    Serve serve;
};

namespace {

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
    thread_ = std::thread([this] {
        state_->server.listen_after_bind();
        state_->ended = true;
    });
    // A stop that came before the loop runs would be lost, and the loop would never end.
    while (!state_->server.is_running() && !state_->ended)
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
