#include "support/LoopbackServer.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "base/Url.h"
#include "support/TestCertificates.h"

namespace TestSupport {
namespace {

bool NamesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> FindField(const Fields& fields, std::string_view name, bool caseInsensitive) {
    for (const auto& [fieldName, value] : fields) {
        if (caseInsensitive ? NamesEqual(fieldName, name) : fieldName == name) {
            return value;
        }
    }
    return std::nullopt;
}

std::optional<int> PortOf(const sockaddr_in& address) {
    return address.sin_family == AF_INET ? std::optional<int>(ntohs(address.sin_port)) : std::nullopt;
}

// Calls `visit(fd, peerPort)` for each accepted connection to `localPort` on 127.0.0.1 until it
// returns false. The server library does not hand out its sockets, so they are found among the
// process's descriptors by their address pairs.
template <class Visit>
void ForEachConnection(int localPort, Visit visit) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const int fd = std::stoi(name);
        sockaddr_in local{};
        sockaddr_in peer{};
        socklen_t localLength = sizeof(local);
        socklen_t peerLength = sizeof(peer);
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0 ||
            ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0 ||
            PortOf(local) != localPort || !PortOf(peer)) {
            continue;
        }
        if (!visit(fd, *PortOf(peer))) {
            break;
        }
    }
}

// Resets the accepted connection from `peerPort` to `localPort`. The connection's own thread is
// the caller, which keeps that descriptor from being closed meanwhile. A zero linger time makes
// the close send a reset. A null device takes the descriptor's place, so the library's later
// writes and its own close act on that instead.
void ResetConnection(int localPort, int peerPort) {
    const int placeholder = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (placeholder < 0) {
        return;
    }
    ForEachConnection(localPort, [&](int fd, int peer) {
        if (peer != peerPort) {
            return true;
        }
        const linger abortive{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abortive, sizeof(abortive));
        ::dup2(placeholder, fd);
        return false;
    });
    ::close(placeholder);
}

}  // namespace

std::optional<std::string> RecordedRequest::QueryValue(std::string_view name) const {
    return FindField(query, name, false);
}

std::optional<std::string> RecordedRequest::FormValue(std::string_view name) const {
    return FindField(form, name, false);
}

std::optional<std::string> RecordedRequest::Header(std::string_view name) const {
    return FindField(headers, name, true);
}

LoopbackServer::LoopbackServer(Scheme scheme) : scheme_(scheme) {
    Start(scheme, scheme == Scheme::Https ? &TestCertificates::Shared() : nullptr);
}

LoopbackServer::LoopbackServer(Scheme scheme, const TestCertificates& certificates) : scheme_(scheme) {
    Start(scheme, &certificates);
}

void LoopbackServer::Start(Scheme scheme, const TestCertificates* certificates) {
    if (scheme == Scheme::Https) {
        server_ = std::make_unique<httplib::SSLServer>(certificates->ServerCertificateFile().c_str(),
                                                       certificates->ServerKeyFile().c_str());
    } else {
        server_ = std::make_unique<httplib::Server>();
    }
    if (!server_->is_valid()) {
        throw std::runtime_error("LoopbackServer: server could not be set up");
    }
    const auto serve = [this](const httplib::Request& request, httplib::Response& response) {
        Serve(request, response);
    };
    // Small replies must not wait for Nagle's delay. A kept-alive connection stays open for the
    // library's default five seconds of idle time, as common servers keep it at least that long,
    // and for many requests, as real servers keep it, not for the library's default five.
    server_->set_tcp_nodelay(true);
    server_->set_keep_alive_max_count(1000);
    server_->Get(".*", serve);
    server_->Post(".*", serve);
    server_->Put(".*", serve);
    server_->Patch(".*", serve);
    server_->Delete(".*", serve);
    server_->Options(".*", serve);

    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        throw std::runtime_error("LoopbackServer: no free port on 127.0.0.1");
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() before the accept loop has started would be lost, and the destructor would wait
    // for ever.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

LoopbackServer::~LoopbackServer() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    stopping_.notify_all();
    server_->stop();
    // The library's threads wait on their idle kept-alive connections until the client closes
    // them or the idle time is up; shutting them down here ends those waits at once, so a client
    // that outlives the server does not hold the stop up.
    ForEachConnection(port_, [](int fd, int) {
        ::shutdown(fd, SHUT_RDWR);
        return true;
    });
    if (thread_.joinable()) {
        thread_.join();
    }
}

std::string LoopbackServer::BaseUrl() const {
    return std::string(scheme_ == Scheme::Https ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

std::string LoopbackServer::Url(std::string_view path) const {
    return BaseUrl() + std::string(path);
}

void LoopbackServer::SetAnswer(const std::string& path, LoopbackAnswer answer) {
    std::lock_guard lock(mutex_);
    standing_[path] = std::move(answer);
}

void LoopbackServer::QueueAnswer(const std::string& path, LoopbackAnswer answer) {
    std::lock_guard lock(mutex_);
    queued_[path].push_back(std::move(answer));
}

void LoopbackServer::SetHandler(const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_[path] = std::move(handler);
}

void LoopbackServer::SetFallback(Handler handler) {
    std::lock_guard lock(mutex_);
    fallback_ = std::move(handler);
}

void LoopbackServer::ClearScripts() {
    std::lock_guard lock(mutex_);
    queued_.clear();
    standing_.clear();
    handlers_.clear();
    fallback_ = nullptr;
}

std::vector<RecordedRequest> LoopbackServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<RecordedRequest> LoopbackServer::RequestsTo(std::string_view path) const {
    std::lock_guard lock(mutex_);
    std::vector<RecordedRequest> found;
    for (const auto& request : requests_) {
        if (request.path == path) {
            found.push_back(request);
        }
    }
    return found;
}

std::size_t LoopbackServer::RequestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

void LoopbackServer::ClearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

LoopbackAnswer LoopbackServer::Choose(const RecordedRequest& request) {
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
        if (auto queued = queued_.find(request.path); queued != queued_.end() && !queued->second.empty()) {
            LoopbackAnswer answer = std::move(queued->second.front());
            queued->second.pop_front();
            return answer;
        }
        if (auto found = handlers_.find(request.path); found != handlers_.end()) {
            handler = found->second;
        } else if (auto standing = standing_.find(request.path); standing != standing_.end()) {
            return standing->second;
        } else if (fallback_) {
            handler = fallback_;
        } else {
            LoopbackAnswer missing = LoopbackAnswer::Reply(404, "no answer scripted for " + request.path);
            missing.contentType = "text/plain";
            return missing;
        }
    }
    // Called without the lock, so a handler may look at the record or script the next answer.
    return handler(request);
}

void LoopbackServer::Serve(const httplib::Request& request, httplib::Response& response) {
    RecordedRequest record;
    record.method = request.method;
    record.path = request.path;
    if (const auto mark = request.target.find('?'); mark != std::string::npos) {
        record.query = Base::Url::DecodeQuery(std::string_view(request.target).substr(mark + 1));
    }
    for (const auto& [name, value] : request.headers) {
        record.headers.emplace_back(name, value);
    }
    record.body = request.body;
    record.peerPort = request.remote_port;
    const auto contentType = request.get_header_value("Content-Type");
    if (contentType.rfind("application/x-www-form-urlencoded", 0) == 0) {
        record.form = Base::Url::DecodeQuery(request.body);
    }

    const LoopbackAnswer answer = Choose(record);
    if (answer.delay.count() > 0) {
        std::unique_lock lock(mutex_);
        stopping_.wait_for(lock, answer.delay, [this] { return stopped_; });
    }
    if (answer.resetConnection) {
        ResetConnection(port_, request.remote_port);
        response.status = 500;
        return;
    }
    response.status = answer.status;
    for (const auto& [name, value] : answer.headers) {
        response.set_header(name, value);
    }
    if (answer.dropConnection) {
        // Promises a body and then fails to provide it: the server closes the connection.
        response.set_content_provider(answer.body.size() + 1, answer.contentType,
                                      [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
    } else if (answer.chunked) {
        response.set_chunked_content_provider(
            answer.contentType, [body = answer.body](std::size_t offset, httplib::DataSink& sink) {
                if (offset < body.size()) {
                    const std::size_t length = std::min<std::size_t>(4096, body.size() - offset);
                    return sink.write(body.data() + offset, length);
                }
                sink.done();
                return true;
            });
    } else {
        response.set_content(answer.body, answer.contentType);
    }
}

}  // namespace TestSupport
