#pragma once
// A real HTTP or HTTPS server on 127.0.0.1 for tests, on a free port and its own thread,
// stopped in the destructor (a delayed answer still waiting is cut short).
//
// Answers are scripted per path: a queued answer is used once, before the standing one; a
// handler computes an answer from the request (the fake game server builds on this); a path
// without a script gets 404. Every request is recorded as received, thread-safely.
//
//   TestSupport::LoopbackServer server(TestSupport::LoopbackServer::Scheme::Https);
//   server.SetAnswer("/user/info", TestSupport::LoopbackAnswer::Reply(200, R"({"code":200})"));
//   ... send to server.Url("/user/info") ...
//   server.Requests()[0].QueryValue("ukey")
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace TestSupport {

class TestCertificates;

using Fields = std::vector<std::pair<std::string, std::string>>;

struct LoopbackAnswer {
    int status = 200;
    Fields headers;
    std::string body;
    std::string contentType = "application/json";
    // Waited on the server's thread before answering.
    std::chrono::milliseconds delay{0};
    // Sends the status line and headers, then closes the connection without the body.
    bool dropConnection = false;
    // Resets the connection once the request has been read, before a byte of the reply: what a
    // client sees when a server drops a kept-alive connection under its next request.
    bool resetConnection = false;
    // Sends the body in chunks without a Content-Length, so the size is only known at the end.
    bool chunked = false;

    static LoopbackAnswer Reply(int status, std::string body, Fields headers = {}) {
        LoopbackAnswer answer;
        answer.status = status;
        answer.body = std::move(body);
        answer.headers = std::move(headers);
        return answer;
    }
};

struct RecordedRequest {
    std::string method;
    std::string path;
    // Percent-decoded, in the order sent.
    Fields query;
    // A url-encoded form body, percent-decoded, in the order sent; empty for other bodies.
    Fields form;
    // Names as sent; in the server library's order (sorted by name), not the order sent.
    Fields headers;
    std::string body;
    // The client's port: the requests of one kept-alive connection share it.
    int peerPort = 0;

    // First value of that name; nullopt when absent. Header names compare case-insensitively.
    std::optional<std::string> QueryValue(std::string_view name) const;
    std::optional<std::string> FormValue(std::string_view name) const;
    std::optional<std::string> Header(std::string_view name) const;
};

class LoopbackServer {
public:
    enum class Scheme { Http, Https };
    using Handler = std::function<LoopbackAnswer(const RecordedRequest&)>;

    // HTTPS uses TestCertificates::Shared() unless other certificates are given.
    explicit LoopbackServer(Scheme scheme = Scheme::Http);
    LoopbackServer(Scheme scheme, const TestCertificates& certificates);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:<port>" or "https://...", without a trailing slash.
    std::string BaseUrl() const;
    // BaseUrl() + path; the path begins with "/".
    std::string Url(std::string_view path) const;

    void SetAnswer(const std::string& path, LoopbackAnswer answer);
    void QueueAnswer(const std::string& path, LoopbackAnswer answer);
    void SetHandler(const std::string& path, Handler handler);
    // Answers every path that has no script of its own.
    void SetFallback(Handler handler);
    void ClearScripts();

    std::vector<RecordedRequest> Requests() const;
    std::vector<RecordedRequest> RequestsTo(std::string_view path) const;
    std::size_t RequestCount() const;
    void ClearRequests();

private:
    void Start(Scheme scheme, const TestCertificates* certificates);
    void Serve(const httplib::Request& request, httplib::Response& response);
    LoopbackAnswer Choose(const RecordedRequest& request);

    Scheme scheme_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = -1;

    mutable std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_ = false;
    std::map<std::string, std::deque<LoopbackAnswer>, std::less<>> queued_;
    std::map<std::string, LoopbackAnswer, std::less<>> standing_;
    std::map<std::string, Handler, std::less<>> handlers_;
    Handler fallback_;
    std::vector<RecordedRequest> requests_;
};

}  // namespace TestSupport
