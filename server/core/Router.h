#pragma once
// The protocol's front door: every operation is a `Route` under "/api/", and the router does for
// each what the protocol asks before and after its handler runs:
//
//   - the method of the route, else HTTP 405; a path no route has, HTTP 404; a body over the cap,
//     HTTP 413;
//   - the user key: a key the server never issued is refused with 202 (ABSENCE_KEY);
//   - the signature: `code` must be the first 12 hex digits of
//     MD5(MD5(first salt) + MD5(second salt) + MD5(third salt)), the third salt being name and
//     value of each signed field in the route's order, made with one of the last 8 second salts
//     issued to the key; otherwise 600 (INVALID_CODE). A signed POST of a route that takes the salt
//     is carried out once: the same request again (the client sends it anew when its reply was
//     lost) gets the reply of the first time and changes nothing; another request with the same
//     signature on the same path is refused with 600;
//   - the handler runs inside one store transaction, committed only when it returns; a handler
//     that throws `Refused` is answered with that code, anything else with 500, and in both cases
//     nothing it changed is kept;
//   - the envelope {code, message, salt2, data}, "OK" with 200, a fresh second salt in every
//     accepted reply of a route that takes the salt, and the "Date" header.
//
// The log gets the method, the path and the code of each request, never its fields.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/core/Clock.h"
#include "server/core/Params.h"
#include "server/core/Store.h"
#include "server/core/World.h"

namespace Ornavel::Server {

enum class Method { Get, Post };

// The request shapes of the protocol.
enum class Form {
    Signed,       // ukey, code, then the fields (query of a GET, form of a POST)
    CodeFirst,    // code, ukey, then the fields; checked as Signed
    NoQuery,      // nothing at all (user/generate_key)
    UkeyOnly,     // the key and no signature (user/generate_salt)
    NoUkey,       // code and the fields, no key: the signature is checked against the recent salts
                  // of every key (social/user)
    Unsigned,     // the key and the fields, no signature (analytics, battle_event/info)
    KeyOptional,  // nothing while the client has no key, else Signed (settings/info)
};

// What a handler is given. `userId` is 0 when the route needs no account or the key has none yet;
// a handler that issues or finds a key (user/generate_key, social/user) sets `ukey`, and the reply's
// fresh salt is issued to that key.
struct Call {
    const Params& params;
    Store& store;
    const World& world;
    const Clock& clock;
    std::int64_t userId = 0;
    std::string ukey{};
    // The client's "app-version", "bundle-version" and "os-type" headers; empty or 0 when absent.
    std::string appVersion{};
    int bundleVersion = 0;
    std::string osType{};
};

// Returns the reply's `data`; null for a reply without data.
using Handler = std::function<nlohmann::json(Call&)>;

struct Route {
    Method method = Method::Get;
    std::string path{};  // below "/api/", e.g. "user/info"
    std::vector<std::string> signedFields{};
    Form form = Form::Signed;
    bool takesSalt = true;
    Handler handler{};
    // The route needs the key's account: a key without one is refused with 662 (ABSENCE_USER).
    bool needsUser = true;
    // The handler only reads and the route takes no salt: it runs on a reading transaction,
    // beside the writers (a change it tried would fail the request with 500).
    bool readOnly = false;
};

struct HttpRequest {
    std::string method;  // "GET", "POST", ...
    std::string path;    // "/api/user/info"
    std::string query;   // raw, without "?"
    std::string body;
    std::map<std::string, std::string> headers{};  // names in lower case
};

struct HttpReply {
    int status = 200;
    std::string body{};
    std::string contentType = "application/json";
    std::map<std::string, std::string> headers{};
};

class Router {
public:
    struct Options {
        std::string firstSalt = "development-first-salt-not-for-deployment";
        std::size_t bodyCap = 256 * 1024;
        bool log = true;
        // The key that signs the game-services stand-in's player tokens; empty: platform
        // accounts are refused.
        std::string gameServicesKey{};
    };

    // Runs before every handler (after the key and signature checks); may throw `Refused`, e.g.
    // while the service is switched off.
    using Gate = std::function<void(const Route&, Call&)>;

    Router(Store& store, const World& world, const Clock& clock, Options options);

    // Throws std::logic_error on a second route of the same path.
    void Add(Route route);
    void SetGate(Gate gate) { gate_ = std::move(gate); }

    const Route* Find(std::string_view path) const;
    const Options& Settings() const { return options_; }
    Store& GetStore() { return store_; }
    const World& GetWorld() const { return world_; }
    const Clock& GetClock() const { return clock_; }

    // Never throws.
    HttpReply Dispatch(const HttpRequest& request);

    // The third salt of a route's signed fields as they came. A field that is missing adds nothing,
    // so the request passes the signature check and is refused with 404 naming the field.
    static std::string ThirdSalt(const Route& route, const Params& params);

private:
    HttpReply Answer(const Route& route, const HttpRequest& request, std::string& codeForLog);
    // The salt that signed a request: its key and its id.
    struct Signer {
        std::string ukey;
        std::int64_t saltId = 0;
    };
    // The salt among the key's window (social/user: among every key's of the last hour) that the
    // request's code was made with; `thirdDigest` is the MD5 of the request's third salt.
    std::optional<Signer> SigningSalt(Form form, const std::string& given, const std::string& thirdDigest,
                                      const std::string& ukey, std::int64_t now) const;

    Store& store_;
    const World& world_;
    const Clock& clock_;
    Options options_;
    std::string firstDigest_;  // MD5 of the first salt
    Gate gate_;
    std::map<std::string, Route, std::less<>> routes_;
};

}  // namespace Ornavel::Server
