#pragma once
// An HTTP listener on the loopback address that hands every request to a function. Runs its own
// threads; `Listen` returns once the socket is bound.
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "server/core/Router.h"

namespace Ornavel::Server {

class HttpServer {
public:
    using Serve = std::function<HttpReply(const HttpRequest&)>;

    // `bodyCap`: bodies over it are answered 413 before they are read whole.
    HttpServer(Serve serve, std::size_t bodyCap);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds 127.0.0.1:`port` (0: a free port) and starts serving; returns the bound port. Throws
    // std::runtime_error when the port cannot be bound.
    int Listen(int port);
    void Stop();
    int Port() const { return port_; }

private:
    struct State;
    std::unique_ptr<State> state_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace Ornavel::Server
