#include "support/FakeGameServer.h"

#include <ctime>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/Digest.h"

namespace TestSupport {
namespace {

// The server's own list of the protocol's exceptions, kept apart from the client's.
const std::set<std::string, std::less<>> kWithoutKey = {"user/generate_key", "social/user", "settings/info"};
const std::set<std::string, std::less<>> kUnsigned = {
    "user/generate_key",       "user/generate_salt",         "battle_event/info",
    "analytics/session/start", "analytics/session/continue", "analytics/report",
};
const std::set<std::string, std::less<>> kKeepsSalt = {
    "settings/info",           "user/tutorial_settings",     "battle_event/info",
    "analytics/session/start", "analytics/session/continue", "analytics/report",
};

std::string WithoutSlash(std::string_view path) {
    return std::string(!path.empty() && path.front() == '/' ? path.substr(1) : path);
}

bool IsDecimal(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

}  // namespace

FakeReply FakeReply::Ok(std::string data) {
    FakeReply reply;
    reply.data = std::move(data);
    return reply;
}

FakeReply FakeReply::Refusal(int code, std::string message) {
    FakeReply reply;
    reply.code = code;
    reply.message = std::move(message);
    return reply;
}

FakeReply FakeReply::HttpStatus(int status, std::string body) {
    FakeReply reply;
    reply.httpStatus = status;
    reply.body = std::move(body);
    return reply;
}

FakeReply FakeReply::RawBody(std::string body) {
    FakeReply reply;
    reply.body = std::move(body);
    return reply;
}

FakeGameServer::FakeGameServer(std::string firstSalt, LoopbackServer::Scheme scheme)
    : firstSalt_(std::move(firstSalt)), loopback_(scheme) {
    loopback_.SetFallback([this](const RecordedRequest& request) { return Answer(request); });
}

std::string FakeGameServer::ApiUrl() const {
    return loopback_.BaseUrl() + "/";
}

void FakeGameServer::ExpectHeaders(std::string osType, std::string appVersion, std::string bundleVersion) {
    std::lock_guard lock(mutex_);
    osType_ = std::move(osType);
    appVersion_ = std::move(appVersion);
    bundleVersion_ = std::move(bundleVersion);
}

void FakeGameServer::AddUserKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    userKeys_.insert(key);
}

void FakeGameServer::SetSecondSalt(const std::string& salt) {
    std::lock_guard lock(mutex_);
    issuedSalts_.push_back(salt);
}

std::optional<std::string> FakeGameServer::SecondSalt() const {
    std::lock_guard lock(mutex_);
    if (issuedSalts_.empty()) {
        return std::nullopt;
    }
    return issuedSalts_.back();
}

void FakeGameServer::SetAcceptedSaltCount(std::size_t count) {
    std::lock_guard lock(mutex_);
    acceptedSaltCount_ = count == 0 ? 1 : count;
}

void FakeGameServer::SetDate(std::string httpDate) {
    std::lock_guard lock(mutex_);
    date_ = std::move(httpDate);
}

void FakeGameServer::SetReply(const std::string& path, FakeReply reply) {
    std::lock_guard lock(mutex_);
    standing_[WithoutSlash(path)] = std::move(reply);
}

void FakeGameServer::QueueReply(const std::string& path, FakeReply reply) {
    std::lock_guard lock(mutex_);
    queued_[WithoutSlash(path)].push_back(std::move(reply));
}

std::vector<RecordedRequest> FakeGameServer::RequestsTo(std::string_view path) const {
    return loopback_.RequestsTo("/" + WithoutSlash(path));
}

std::vector<std::string> FakeGameServer::Refusals() const {
    std::lock_guard lock(mutex_);
    return refusals_;
}

std::string FakeGameServer::Sign(std::string_view first, std::string_view second, std::string_view third) {
    using Platform::Digest;
    return Digest::Md5Hex(Digest::Md5Hex(first) + Digest::Md5Hex(second) + Digest::Md5Hex(third))
        .substr(0, 12);
}

std::string FakeGameServer::HttpDateNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[64];
    std::snprintf(text, sizeof(text), "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[utc.tm_wday], utc.tm_mday,
                  kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

std::string FakeGameServer::IssueSalt() {
    issuedSalts_.push_back("salt-" + std::to_string(++issued_));
    while (issuedSalts_.size() > 64) {
        issuedSalts_.pop_front();
    }
    return issuedSalts_.back();
}

std::optional<std::string> FakeGameServer::Check(const std::string& path, const RecordedRequest& request,
                                                 int& code) {
    const auto header = [&](std::string_view name, const std::optional<std::string>& expected,
                            bool (*valid)(const std::string&)) -> std::optional<std::string> {
        const auto value = request.Header(name);
        if (!value) {
            return "missing header " + std::string(name);
        }
        if (expected ? *value != *expected : !valid(*value)) {
            return "header " + std::string(name) + " is \"" + *value + "\"";
        }
        return std::nullopt;
    };
    for (auto problem : {header("os-type", osType_.value_or("Android"), nullptr),
                         header("app-version", appVersion_, [](const std::string& v) { return !v.empty(); }),
                         header("bundle-version", bundleVersion_, IsDecimal)}) {
        if (problem) {
            code = 400;
            return problem;
        }
    }

    const Fields& fields = request.method == "GET" ? request.query : request.form;
    const auto ukey = request.method == "GET" ? request.QueryValue("ukey") : request.FormValue("ukey");
    const auto signature = request.method == "GET" ? request.QueryValue("code") : request.FormValue("code");
    if (ukey ? userKeys_.count(*ukey) == 0 : kWithoutKey.count(path) == 0) {
        code = kAbsenceKey;
        return ukey ? "unknown user key" : "no user key";
    }
    const bool bareSettings = path == "settings/info" && !ukey;
    if (kUnsigned.count(path) != 0 || bareSettings) {
        return std::nullopt;
    }
    if (!signature) {
        code = kInvalidCode;
        return "no signature";
    }
    if (issuedSalts_.empty()) {
        code = kAbsenceSession;
        return "no second salt issued";
    }
    std::string third;
    for (const auto& [name, value] : fields) {
        if (name != "ukey" && name != "code") {
            third += name + value;
        }
    }
    const std::size_t window = std::min(acceptedSaltCount_, issuedSalts_.size());
    for (std::size_t i = 0; i < window; ++i) {
        if (Sign(firstSalt_, issuedSalts_[issuedSalts_.size() - 1 - i], third) == *signature) {
            return std::nullopt;
        }
    }
    code = kInvalidCode;
    return "signature " + *signature + " does not sign \"" + third + "\"";
}

std::optional<FakeReply> FakeGameServer::TakeScript(const std::string& path) {
    if (auto queued = queued_.find(path); queued != queued_.end() && !queued->second.empty()) {
        FakeReply reply = std::move(queued->second.front());
        queued->second.pop_front();
        return reply;
    }
    if (auto standing = standing_.find(path); standing != standing_.end()) {
        return standing->second;
    }
    return std::nullopt;
}

LoopbackAnswer FakeGameServer::Envelope(const std::string& path, const FakeReply& reply) {
    std::string salt2;
    if (reply.code == 200 && kKeepsSalt.count(path) == 0) {
        salt2 = IssueSalt();
    } else {
        // What a client must not take: it is never accepted in a signature.
        salt2 = "decoy-" + std::to_string(++issued_);
    }
    if (reply.salt2) {
        salt2 = *reply.salt2;
    }
    std::string data = reply.data;
    if (data.empty() && reply.code == 200 && path == "user/generate_key") {
        const std::string key = "key-" + std::to_string(++issued_);
        userKeys_.insert(key);
        data = nlohmann::json{{"ukey", key}}.dump();
    }
    std::string body = "{\"code\":" + std::to_string(reply.code) +
                       ",\"message\":" + nlohmann::json(reply.message).dump() +
                       ",\"salt2\":" + nlohmann::json(salt2).dump();
    if (!data.empty()) {
        body += ",\"data\":" + data;
    }
    body += "}";
    return LoopbackAnswer::Reply(200, std::move(body));
}

LoopbackAnswer FakeGameServer::Answer(const RecordedRequest& request) {
    const std::string path = WithoutSlash(request.path);
    std::lock_guard lock(mutex_);
    LoopbackAnswer answer;
    int code = 0;
    if (auto problem = Check(path, request, code)) {
        refusals_.push_back(request.method + " " + path + ": " + *problem);
        if (code == 400) {
            answer = LoopbackAnswer::Reply(400, *problem);
            answer.contentType = "text/plain";
        } else {
            answer = Envelope(path, FakeReply::Refusal(code, *problem));
        }
    } else {
        const FakeReply reply = TakeScript(path).value_or(FakeReply::Ok());
        if (reply.httpStatus != 200 || reply.body) {
            answer = LoopbackAnswer::Reply(reply.httpStatus, reply.body.value_or(std::string()));
        } else {
            answer = Envelope(path, reply);
        }
        answer.delay = reply.delay;
        answer.dropConnection = reply.dropConnection;
    }
    answer.headers.emplace_back("Date", date_.empty() ? HttpDateNow() : date_);
    // The client's connection cache outlives this server; a kept-alive connection would hold a
    // server thread, and with it the server's shutdown, until the keep-alive time-out.
    answer.headers.emplace_back("Connection", "close");
    return answer;
}

}  // namespace TestSupport
