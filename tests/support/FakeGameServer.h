#pragma once
// A game server for end-to-end tests, on a LoopbackServer (HTTPS by default, trusted through
// TestCertificates). It speaks the envelope {code, message, salt2, data} with a "Date" header,
// and checks each request as the real server would before answering:
// - the operation: HTTP 404 for a route that is none, 405 for the wrong method, 400 when the
//   fields' names or their order differ from the operation's form (its own list, written from
//   the protocol, not the client's);
// - the three protocol headers ("os-type", "app-version", "bundle-version"): HTTP 400 when one
//   is missing or differs from what ExpectHeaders set;
// - the user key: envelope 202 when a key is required and unknown (keys come from AddUserKey or
//   are issued by "user/generate_key");
// - the signature: each parameter after `ukey` and `code`, name and value joined in order, signed with the
// first salt and the account's second salt; envelope 203 when no
//   second salt was issued yet, 600 when the code differs.
// It issues a fresh second salt with every accepted reply of a path that rotates it (a decoy
// that it never accepts on the other paths and on refusals), answers "user/generate_key" with
// a new key, and otherwise answers from scripts per path (code, data, delay, HTTP status,
// dropped or reset connection), or success without data. Connections are kept alive, as a real
// server keeps them. Every request is recorded, refused or not.
//
//   TestSupport::FakeGameServer server("first-salt");
//   server.AddUserKey("key-1");
//   server.SetSecondSalt("salt-a");
//   server.SetReply("user/info", TestSupport::FakeReply::Ok(R"({"info":{"id":7}})"));
//   ... Init(server.ApiUrl(), "first-salt", ...) ...
#include <chrono>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/LoopbackServer.h"

namespace TestSupport {

struct FakeReply {
    int code = 200;
    std::string message = "OK";
    // The JSON text of `data`; empty sends no `data` key.
    std::string data;
    // Sent instead of the salt the server would send (an accepted reply still issues it).
    std::optional<std::string> salt2;
    // Another status is sent with `body` (or nothing) in place of the envelope.
    int httpStatus = 200;
    // The whole reply body instead of the envelope.
    std::optional<std::string> body;
    std::chrono::milliseconds delay{0};
    // Status line and headers, then the connection closes without the body.
    bool dropConnection = false;
    // The request is taken (and recorded), then the connection is reset before any reply.
    bool resetConnection = false;

    static FakeReply Ok(std::string data = {});
    static FakeReply Refusal(int code, std::string message);
    static FakeReply HttpStatus(int status, std::string body = {});
    static FakeReply RawBody(std::string body);
};

class FakeGameServer {
public:
    static constexpr int kAbsenceKey = 202;
    static constexpr int kAbsenceSession = 203;
    static constexpr int kInvalidCode = 600;
    static constexpr int kSocialTokenRefused = 101;

    explicit FakeGameServer(std::string firstSalt,
                            LoopbackServer::Scheme scheme = LoopbackServer::Scheme::Https);
    FakeGameServer(const FakeGameServer&) = delete;
    FakeGameServer& operator=(const FakeGameServer&) = delete;

    // The server address as the client is configured with it: ends with "/".
    std::string ApiUrl() const;
    LoopbackServer& Loopback() { return loopback_; }

    // Exact values the headers must have; until called any "os-type" of "Android", a non-empty
    // "app-version" and a decimal "bundle-version" pass.
    void ExpectHeaders(std::string osType, std::string appVersion, std::string bundleVersion);
    void AddUserKey(const std::string& key);
    // Issues this as the account's current second salt.
    void SetSecondSalt(const std::string& salt);
    std::optional<std::string> SecondSalt() const;
    // How many of the latest issued salts a signature may use; 1 (the default) accepts only the
    // current one. Requests that overlap are signed with the salt that was current when sent.
    void SetAcceptedSaltCount(std::size_t count);
    // From now on the `social_token` of the social operations must be a game-services token made
    // with this key (DesktopGameServices::VerifyToken); any other is refused with envelope code
    // 101, as a platform check that failed.
    void RequireSocialTokens(std::string key);
    // A fixed "Date" header; empty sends the current time.
    void SetDate(std::string httpDate);

    // Paths without the leading "/". A queued reply answers once, before the standing one.
    void SetReply(const std::string& path, FakeReply reply);
    void QueueReply(const std::string& path, FakeReply reply);

    std::vector<RecordedRequest> Requests() const { return loopback_.Requests(); }
    std::vector<RecordedRequest> RequestsTo(std::string_view path) const;
    // Why each request that the server refused on its own was refused, in order.
    std::vector<std::string> Refusals() const;

    // The first 12 hex digits of MD5(MD5(first) + MD5(second) + MD5(third)).
    static std::string Sign(std::string_view first, std::string_view second, std::string_view third);
    // "Sun, 06 Nov 1994 08:49:37 GMT" for the current time.
    static std::string HttpDateNow();

private:
    LoopbackAnswer Answer(const RecordedRequest& request);
    std::optional<std::string> Check(const std::string& path, const RecordedRequest& request, int& code);
    std::optional<FakeReply> TakeScript(const std::string& path);
    std::string IssueSalt();
    LoopbackAnswer Envelope(const std::string& path, const FakeReply& reply);

    const std::string firstSalt_;

    mutable std::mutex mutex_;
    std::optional<std::string> osType_, appVersion_, bundleVersion_;
    std::set<std::string> userKeys_;
    std::deque<std::string> issuedSalts_;
    std::size_t acceptedSaltCount_ = 1;
    std::string date_;
    std::optional<std::string> socialTokenKey_;
    std::map<std::string, std::deque<FakeReply>> queued_;
    std::map<std::string, FakeReply> standing_;
    std::vector<std::string> refusals_;
    int issued_ = 0;
    // Last, so it is destroyed first: its destructor waits for the requests being answered,
    // which read the state above.
    LoopbackServer loopback_;
};

}  // namespace TestSupport
