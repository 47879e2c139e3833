#include "server/core/Router.h"

#include <charconv>
#include <chrono>
#include <functional>
#include <stdexcept>

#include "server/core/Crypto.h"
#include "server/core/Keys.h"
#include "server/core/Refusal.h"
#include "server/core/ServerLog.h"

namespace Ornavel::Server {
namespace {

constexpr std::string_view kApiPrefix = "/api/";
// How far back a request without its key (social/user) looks for the salt that signed it.
constexpr std::int64_t kKeylessSaltSeconds = 3600;
constexpr int kKeylessSaltLimit = 2000;

std::int64_t Seconds(Clock::TimePoint at) {
    return std::chrono::duration_cast<std::chrono::seconds>(at.time_since_epoch()).count();
}

HttpReply Plain(int status, std::string text) {
    HttpReply reply;
    reply.status = status;
    reply.contentType = "text/plain";
    reply.body = std::move(text);
    return reply;
}

std::string Envelope(int code, const std::string& message, const std::string& salt, const nlohmann::json& data) {
    // Texts from the store or a request may hold bytes that are not UTF-8; they are replaced
    // rather than failing the reply.
    auto text = [](const nlohmann::json& value) {
        return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    // {code, message, salt2, data} in this order, written directly: the data is not copied into
    // an envelope object first.
    std::string out = "{\"code\":" + std::to_string(code) + ",\"message\":" + text(message) +
                      ",\"salt2\":" + text(salt);
    if (!data.is_null())
        out += ",\"data\":" + text(data);
    out += '}';
    return out;
}

std::string Header(const HttpRequest& request, const std::string& name) {
    auto found = request.headers.find(name);
    return found == request.headers.end() ? std::string() : found->second;
}

// A header's integer, 0 when it is missing or no integer. Read without exceptions: most requests
// carry no bundle version, and a thrown exception takes a lock of the whole process.
int HeaderInt(const HttpRequest& request, const std::string& name) {
    const std::string text = Header(request, name);
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end ? value : 0;
}

}  // namespace

Router::Router(Store& store, const World& world, const Clock& clock, Options options)
    : store_(store), world_(world), clock_(clock), options_(std::move(options)),
      firstDigest_(Crypto::Md5Hex(options_.firstSalt)) {
    Keys::Migrate(store_);
}

void Router::Add(Route route) {
    if (!route.handler)
        throw std::logic_error("route " + route.path + " has no handler");
    if (route.readOnly && route.takesSalt)
        throw std::logic_error("route " + route.path + " reads only, yet issues salts");
    const std::string path = route.path;
    if (!routes_.emplace(path, std::move(route)).second)
        throw std::logic_error("route " + path + " is registered twice");
}

const Route* Router::Find(std::string_view path) const {
    auto found = routes_.find(path);
    return found == routes_.end() ? nullptr : &found->second;
}

std::string Router::ThirdSalt(const Route& route, const Params& params) {
    std::string third;
    for (const std::string& name : route.signedFields)
        if (auto value = params.Find(name))
            third += name + *value;
    return third;
}

HttpReply Router::Dispatch(const HttpRequest& request) {
    const std::string_view path(request.path);
    HttpReply reply;
    std::string logged;
    if (!path.starts_with(kApiPrefix)) {
        reply = Plain(404, "not found");
        logged = "HTTP 404";
    } else if (request.body.size() > options_.bodyCap) {
        reply = Plain(413, "request body too large");
        logged = "HTTP 413";
    } else if (const Route* route = Find(path.substr(kApiPrefix.size())); route == nullptr) {
        reply = Plain(404, "not found");
        logged = "HTTP 404";
    } else if ((route->method == Method::Get) != (request.method == "GET") ||
               (route->method == Method::Post) != (request.method == "POST")) {
        reply = Plain(405, "method not allowed");
        reply.headers["Allow"] = route->method == Method::Get ? "GET" : "POST";
        logged = "HTTP 405";
    } else {
        reply = Answer(*route, request, logged);
    }
    reply.headers["Date"] = Clock::HttpDate(clock_.Now());
    if (options_.log) {
        // The path alone: the query carries the key and the signature.
        std::string shown(path.substr(0, std::min<std::size_t>(path.size(), 120)));
        ServerLog::Line(request.method.substr(0, 8) + " " + shown + " -> " + logged);
    }
    return reply;
}

std::optional<Router::Signer> Router::SigningSalt(Form form, const std::string& given, const std::string& thirdDigest,
                                                  const std::string& ukey, std::int64_t now) const {
    auto signs = [&](const std::string& salt) {
        return Crypto::SameText(Crypto::SignatureCodeOfDigests(firstDigest_, salt, thirdDigest), given);
    };
    if (form == Form::NoUkey) {
        for (const auto& [key, candidate] : Keys::SaltsSince(store_, now - kKeylessSaltSeconds, kKeylessSaltLimit))
            if (signs(candidate.text))
                return Signer{key, candidate.id};
        return std::nullopt;
    }
    for (const auto& candidate : Keys::RecentSalts(store_, ukey))
        if (signs(candidate.text))
            return Signer{ukey, candidate.id};
    return std::nullopt;
}

HttpReply Router::Answer(const Route& route, const HttpRequest& request, std::string& logged) {
    const bool post = route.method == Method::Post;
    const Params params = Params::Decode(post ? std::string_view(request.body) : std::string_view(request.query), true);
    HttpReply reply;
    int code = 200;
    std::string message = "OK";
    std::string salt;
    nlohmann::json data;
    try {
        const std::int64_t now = Seconds(clock_.Now());
        Form form = route.form;
        if (form == Form::KeyOptional)
            form = params.Has("ukey") ? Form::Signed : Form::NoQuery;
        const bool keyed = form == Form::Signed || form == Form::CodeFirst || form == Form::UkeyOnly ||
                           form == Form::Unsigned;
        const bool signedForm = form == Form::Signed || form == Form::CodeFirst || form == Form::NoUkey;
        const std::string ukey = keyed ? params.Find("ukey").value_or("") : std::string();

        // What the signature check needs of the request alone is worked out here, outside the
        // store's queue.
        const std::string given = signedForm ? params.Find("code").value_or("") : std::string();
        const std::string thirdDigest = signedForm ? Crypto::Md5Hex(ThirdSalt(route, params)) : std::string();

        // A request without its key (social/user) is checked against the salts of every key, a
        // search that runs on a reading transaction, beside the writers; the salt found is looked
        // at again below, since it may have left its key's window meanwhile.
        std::optional<Signer> matched;
        if (form == Form::NoUkey) {
            Store::Transaction reading(store_, Store::Access::Read);
            matched = SigningSalt(form, given, thirdDigest, ukey, now);
            if (!matched)
                throw Refused(Code::INVALID_CODE, "invalid request signature");
        }

        // A signed POST of a route that takes the salt is carried out once: its reply is kept with
        // its signature, and the same request sent again (its reply was lost) gets that reply.
        const bool once = signedForm && post && route.takesSalt;
        const std::string digest = once ? Crypto::Sha256Hex(request.body) : std::string();
        // The salt an accepted reply will carry, drawn before the request joins the store's queue.
        std::string fresh = route.takesSalt ? Keys::NewSalt() : std::string();

        const std::string appVersion = Header(request, "app-version");
        const int bundleVersion = HeaderInt(request, "bundle-version");
        const std::string osType = Header(request, "os-type");

        // The part that may write is queued with the other requests' (`Store::Queued`).
        bool resent = false;
        const std::function<void()> carryOut = [&] {
            Store::Transaction transaction(store_, route.readOnly ? Store::Access::Read : Store::Access::Write);
            Call call{.params = params,
                      .store = store_,
                      .world = world_,
                      .clock = clock_,
                      .userId = 0,
                      .ukey = ukey,
                      .appVersion = appVersion,
                      .bundleVersion = bundleVersion,
                      .osType = osType};
            if (keyed) {
                auto user = Keys::UserOf(store_, ukey);
                if (!user)
                    throw Refused(Code::ABSENCE_KEY, "unknown user key");
                call.userId = *user;
            }
            if (form == Form::NoUkey ? !Keys::SaltIsKept(store_, matched->ukey, matched->saltId)
                                     : signedForm && !(matched = SigningSalt(form, given, thirdDigest, ukey, now)))
                throw Refused(Code::INVALID_CODE, "invalid request signature");
            if (once) {
                if (auto earlier = Keys::FindHandled(store_, matched->ukey, matched->saltId, given, route.path)) {
                    if (!earlier->reply || earlier->request != digest)
                        throw Refused(Code::INVALID_CODE, "request already handled");
                    transaction.Commit();
                    resent = true;
                    reply.body = std::move(*earlier->reply);
                    return;
                }
            }
            if (route.needsUser && keyed && call.userId == 0)
                throw Refused(Code::ABSENCE_USER, "the key has no account yet");
            if (gate_)
                gate_(route, call);
            data = route.handler(call);
            if (route.takesSalt && !call.ukey.empty())
                salt = Keys::IssueSalt(store_, call.ukey, now, std::move(fresh));
            if (once) {
                reply.body = Envelope(code, message, salt, data);
                Keys::RememberHandled(store_, matched->ukey, matched->saltId, given, route.path, digest, reply.body);
            }
            transaction.Commit();
        };
        if (route.readOnly)
            carryOut();
        else
            store_.Queued(carryOut);
        if (resent) {
            logged = "200 (sent again)";
            return reply;
        }
    } catch (const Refused& refused) {
        code = refused.code == 200 ? static_cast<int>(Code::SERVER_ERROR) : refused.code;
        message = refused.message;
        salt.clear();
        data = nullptr;
        reply.body.clear();
    } catch (const std::exception& error) {
        code = static_cast<int>(Code::SERVER_ERROR);
        message = "server error";
        salt.clear();
        data = nullptr;
        reply.body.clear();
        if (options_.log)
            ServerLog::Line(route.path + ": handler failed: " + error.what());
    }
    logged = std::to_string(code);
    if (reply.body.empty())
        reply.body = Envelope(code, message, salt, data);
    return reply;
}

}  // namespace Ornavel::Server
