/*
 * Plays the game's API for tests: the loopback server's fallback passes a request to Answer, which
 * has Check compare it with the operation table, the headers, the known keys and the recent salts.
 * A request that passes takes a scripted reply or an empty success, and Envelope wraps it in JSON
 * with the next salt. Keys, salts, scripts and refusals are shared between the test and the
 * request handler, so mutex_ guards them; Check, TakeScript, Envelope and IssueSalt take no lock
 * and rely on Answer holding it. A signature can pass only after a salt exists, from an earlier
 * accepted reply or from SetSecondSalt.
 */
#include "support/FakeGameServer.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/sdks/DesktopGameServices.h"
#include "platform/Digest.h"

namespace TestSupport {
namespace {

// The server's own list of its operations, written from the protocol and kept apart from the
// client's table: a client that sends a wrong method, route or parameter list is refused here as
// it would be by the real server.
enum class Form {
    // `ukey`, `code`, then the parameters, signed.
    Signed,
    // As Signed, or nothing at all before the device has a key.
    SettingsInfo,
    // No fields (a key is being issued).
    Bare,
    // `ukey`, then the parameters, not signed.
    KeyOnly,
    // `code`, then the parameters: the account is found by its platform account.
    WithoutKey,
    // `code`, `ukey`, then the parameters (the round form).
    CodeFirst,
};

// One row of the protocol table. The form settles which fields lead the list and whether a key and
// a signature are checked; a row that leaves out the last member rotates the salt.
struct ServerOperation {
    const char* method;
    Form form;
    // In send order; names after '|' may be left off at the end.
    const char* parameters;
    // An accepted reply issues the next second salt.
    bool rotatesSalt = true;
};

// The order is part of the contract: the names are compared as a list, and the signature is taken
// over them in the order sent.
constexpr const char* kRoundFields =
    "match_id,lucky_chip_type,no_more_steps,round_number,attack,defense,buff_heart,buff_octopus,buff_parrot,"
    "buff_scatter,buff_spyglass,boost_catch,boost_clean,boost_shuffle,boost_hint,combo_max,combo_5x,combo_7x,"
    "collect_four_in_row,collect_five_in_row,chip_wheel,chip_bomb,chip_blades,chip_cannon,chip_barrel,"
    "chip_revolver,chip_shield,chip_parrot";

// clang-format off
const std::map<std::string, ServerOperation, std::less<>> kOperations = {
    {"settings/info", {"GET", Form::SettingsInfo, "", false}},
    {"user/generate_key", {"GET", Form::Bare, ""}},
    {"user/generate_salt", {"GET", Form::KeyOnly, ""}},
    {"user/create", {"POST", Form::Signed, ""}},
    {"user/info", {"GET", Form::Signed, ""}},
    {"user/set_info", {"POST", Form::Signed, "app_version,bundle_version,language,device_identifier,os_type,notice_token,timezone"}},
    {"user/gallery", {"GET", Form::Signed, ""}},
    {"user/gifts", {"GET", Form::Signed, ""}},
    {"user/tutorial_settings", {"POST", Form::Signed, "tutorial_settings", false}},
    {"user/email", {"POST", Form::Signed, "email"}},
    {"user/nickname", {"POST", Form::Signed, "nickname"}},
    {"user/invite_code", {"POST", Form::Signed, "invite_code"}},
    {"user/profile", {"GET", Form::Signed, "alias"}},
    {"user/complain", {"POST", Form::Signed, "alias"}},
    {"user/ads_watched", {"POST", Form::Signed, "type,id"}},
    {"user/rate_app", {"POST", Form::Signed, "status,reason,extra_reason"}},
    {"social/create_user", {"POST", Form::Signed, "social_type,social_token"}},
    {"social/add", {"POST", Form::Signed, "social_type,social_token"}},
    {"social/user", {"GET", Form::WithoutKey, "social_type,social_token"}},
    {"social/update_social_user_id", {"POST", Form::Signed, "social_user_id"}},
    {"analytics/session/start", {"POST", Form::KeyOnly, "", false}},
    {"analytics/session/continue", {"POST", Form::KeyOnly, "session_id", false}},
    {"analytics/report", {"POST", Form::KeyOnly, "code,message", false}},

    {"match/new", {"GET", Form::Signed, "type|params"}},
    {"match/cancel", {"POST", Form::Signed, "match_id"}},
    {"match/finish", {"POST", Form::Signed, "|match_id"}},
    {"match/opponent", {"GET", Form::Signed, "match_id"}},
    {"match/round", {"POST", Form::CodeFirst, kRoundFields}},
    {"match/round/result", {"GET", Form::Signed, "match_id,round_number"}},
    {"match/double_reward", {"POST", Form::Signed, "match_id"}},
    {"user/captcha/create", {"POST", Form::Signed, "action"}},
    {"user/captcha/answer", {"POST", Form::Signed, "captcha_id,answer"}},

    {"ship/type_list", {"GET", Form::Signed, ""}},
    {"ship/create", {"POST", Form::Signed, "ship_type_id"}},
    {"ship/current", {"POST", Form::Signed, "ship_id"}},
    {"ship/upgrade", {"POST", Form::Signed, "ship_id,extra_id"}},
    {"ship/skin/current", {"POST", Form::Signed, "ship_id,skin_id"}},
    {"skin/type_list", {"GET", Form::Signed, ""}},
    {"skin/sell", {"POST", Form::Signed, "skin_id"}},
    {"stuff/type_list", {"GET", Form::Signed, ""}},
    {"user/stuffs", {"GET", Form::Signed, ""}},
    {"stuff/buy", {"POST", Form::Signed, "stuff_type_id,count"}},
    {"stuff/sell", {"POST", Form::Signed, "stuff_type_id,count"}},
    {"stuff/use", {"POST", Form::Signed, "stuff_type_id"}},
    {"stuff/choice", {"POST", Form::Signed, "stuff_type_id,select_id"}},
    {"chest/type_list", {"GET", Form::Signed, ""}},
    {"user/chests", {"GET", Form::Signed, ""}},
    {"user/chest/open", {"POST", Form::Signed, "chest_type_id"}},
    {"emotion/type_list", {"GET", Form::Signed, ""}},
    {"user/emotion/current", {"POST", Form::Signed, "emotion_id"}},
    {"frame/type_list", {"GET", Form::Signed, ""}},
    {"user/frame/current", {"POST", Form::Signed, "frame_id"}},
    {"shell/type_list", {"GET", Form::Signed, ""}},
    {"user/shell/current", {"POST", Form::Signed, "shell_id"}},
    {"location/type_list", {"GET", Form::Signed, ""}},
    {"user/location/current", {"POST", Form::Signed, "location_id"}},
    {"product/list", {"GET", Form::Signed, ""}},
    {"product/buy", {"POST", Form::Signed, "store_type,product_id,count,recipe"}},
    {"user/piggy_bank/type_list", {"GET", Form::Signed, ""}},
    {"user/piggy_bank/current", {"GET", Form::Signed, ""}},

    {"season/current", {"GET", Form::Signed, ""}},
    {"season/info", {"GET", Form::Signed, "season_id"}},
    {"season/reward", {"GET", Form::Signed, ""}},
    {"user/battle_season/current", {"GET", Form::Signed, ""}},
    {"battle_season/info", {"GET", Form::Signed, "battle_season_id"}},
    {"user/battle_season/reward", {"GET", Form::Signed, "battle_season_id,reward_id"}},
    {"user/battle_season/finish", {"POST", Form::Signed, ""}},
    {"user/battle_season/last_chance", {"GET", Form::Signed, ""}},
    {"user/battle_event/current", {"GET", Form::Signed, ""}},
    {"battle_event/type", {"GET", Form::Signed, "battle_event_type_id"}},
    {"battle_event/info", {"GET", Form::KeyOnly, "battle_event_id", false}},
    {"user/battle_event/registration", {"POST", Form::Signed, "battle_event_id"}},
    {"user/battle_event/reward", {"GET", Form::Signed, "battle_event_id,reward_ids"}},
    {"user/battle_event/attack_buy", {"POST", Form::Signed, "battle_event_id"}},
    {"user/battle_event/attack_ads", {"POST", Form::Signed, "battle_event_id"}},
    {"user/battle_event/finish", {"POST", Form::Signed, ""}},
    {"battle_event/world_user_places", {"GET", Form::Signed, "battle_event_id"}},
    {"ranking/world_user_places", {"GET", Form::Signed, ""}},
    {"user/daily_quests", {"GET", Form::Signed, ""}},
    {"user/daily_quests/change", {"POST", Form::Signed, "daily_quest_id"}},
    {"user/daily_quests/reward", {"GET", Form::Signed, "daily_quest_id"}},
    {"daily_wons/type_list", {"GET", Form::Signed, ""}},
    {"user/daily_wons/current", {"GET", Form::Signed, ""}},
    {"user/daily_wons/reward", {"GET", Form::Signed, ""}},
    {"daily_login/type_list", {"GET", Form::Signed, ""}},
    {"user/daily_login/current", {"GET", Form::Signed, ""}},
    {"user/daily_login/reward", {"GET", Form::Signed, "reward_id,is_ads"}},
    {"user/holiday_event/current", {"GET", Form::Signed, ""}},
    {"user/holiday_event/reward", {"GET", Form::Signed, "holiday_event_id"}},
    {"achievements/type_list", {"GET", Form::Signed, ""}},
    {"user/achievements", {"GET", Form::Signed, ""}},
    {"user/achievements/reward", {"GET", Form::Signed, "achievement_id"}},
};
// clang-format on

std::vector<std::string> Split(std::string_view text) {
    // Empty text gives no names rather than one empty name, so an operation without parameters
    // adds nothing to its list.
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < text.size()) {
        // The last name has no comma after it: find gives npos, which min cuts to the text's size.
        // For "type,id" the commas are taken at 4 and 7, and start then becomes 8 and ends the
        // loop.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        names.emplace_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return names;
}

// The field lists the operation accepts: its leading fields, then its parameters, with and
// without the optional ones at the end.
std::vector<std::vector<std::string>> AcceptedFields(const ServerOperation& operation, bool withKey) {
    std::vector<std::string> leading;
    switch (operation.form) {
        case Form::Signed:
            leading = {"ukey", "code"};
            break;
        case Form::SettingsInfo:
            // Without a key the list stays empty, so a `code` sent alone is refused.
            if (withKey) {
                leading = {"ukey", "code"};
            }
            break;
        case Form::Bare:
            break;
        case Form::KeyOnly:
            leading = {"ukey"};
            break;
        case Form::WithoutKey:
            leading = {"code"};
            break;
        case Form::CodeFirst:
            leading = {"code", "ukey"};
            break;
    }
    const std::string_view parameters = operation.parameters;
    const std::size_t bar = parameters.find('|');
    std::vector<std::string> required = leading;
    // Without a bar the position is npos and substr takes the whole text. With "|match_id" this
    // part is empty and only the leading fields are required.
    for (auto& name : Split(parameters.substr(0, bar))) {
        required.push_back(std::move(name));
    }
    std::vector<std::vector<std::string>> accepted{required};
    if (bar != std::string_view::npos) {
        for (auto& name : Split(parameters.substr(bar + 1))) {
            // Each optional name extends the list before it, so names can be missing only from the
            // end. "type|params" on a signed operation accepts ukey,code,type and
            // ukey,code,type,params.
            accepted.push_back(accepted.back());
            accepted.back().push_back(std::move(name));
        }
    }
    return accepted;
}

// Used for refusal texts; an empty list reads as "nothing" so that the sentence stays readable.
std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) {
        text += (text.empty() ? "" : ",") + name;
    }
    return text.empty() ? "nothing" : text;
}

// Lets tests name an operation with or without the leading slash: "/user/info" and "user/info"
// reach the same table row and the same script. Only one slash is dropped.
std::string WithoutSlash(std::string_view path) {
    return std::string(!path.empty() && path.front() == '/' ? path.substr(1) : path);
}

// Takes ASCII digits only, so a sign, a space, a dot or an empty text fails. The size of the
// number is not limited.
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

// The code travels inside the envelope of an HTTP 200 answer; for a failure of HTTP itself use
// HttpStatus.
FakeReply FakeReply::Refusal(int code, std::string message) {
    FakeReply reply;
    reply.code = code;
    reply.message = std::move(message);
    return reply;
}

// A status other than 200 makes Answer send the body as it is, with no envelope and no salt.
FakeReply FakeReply::HttpStatus(int status, std::string body) {
    FakeReply reply;
    reply.httpStatus = status;
    reply.body = std::move(body);
    return reply;
}

// A body that is set, even to an empty text, is enough for Answer to skip the envelope, so a test
// can send broken JSON.
FakeReply FakeReply::RawBody(std::string body) {
    FakeReply reply;
    reply.body = std::move(body);
    return reply;
}

FakeGameServer::FakeGameServer(std::string firstSalt, LoopbackServer::Scheme scheme)
    : firstSalt_(std::move(firstSalt)), loopback_(scheme) {
    // The handler keeps a pointer to this object, which must therefore stay at its address for as
    // long as loopback_ can call it.
    loopback_.SetFallback([this](const RecordedRequest& request) { return Answer(request); });
}

std::string FakeGameServer::ApiUrl() const {
    return loopback_.BaseUrl() + "/";
}

// Values set here must match exactly. Check has looser rules for those that are unset.
void FakeGameServer::ExpectHeaders(std::string osType, std::string appVersion, std::string bundleVersion) {
    std::lock_guard lock(mutex_);
    osType_ = std::move(osType);
    appVersion_ = std::move(appVersion);
    bundleVersion_ = std::move(bundleVersion);
}

// Makes a key valid without a call to user/generate_key, for a client that starts with a stored
// key or gets one from a scripted reply.
void FakeGameServer::AddUserKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    userKeys_.insert(key);
}

// Adds the salt as the newest one and does not remove the earlier ones: they still sign if the
// accepted count reaches back to them.
void FakeGameServer::SetSecondSalt(const std::string& salt) {
    std::lock_guard lock(mutex_);
    issuedSalts_.push_back(salt);
}

// Empty until a salt is issued or set. The decoys and the overrides that Envelope sends do not
// show up here.
std::optional<std::string> FakeGameServer::SecondSalt() const {
    std::lock_guard lock(mutex_);
    if (issuedSalts_.empty()) {
        return std::nullopt;
    }
    return issuedSalts_.back();
}

void FakeGameServer::SetAcceptedSaltCount(std::size_t count) {
    std::lock_guard lock(mutex_);
    // A count of 0 would leave no salt to compare with and refuse every signature, so it is raised
    // to 1.
    acceptedSaltCount_ = count == 0 ? 1 : count;
}

void FakeGameServer::RequireSocialTokens(std::string key) {
    std::lock_guard lock(mutex_);
    socialTokenKey_ = std::move(key);
}

void FakeGameServer::SetDate(std::string httpDate) {
    std::lock_guard lock(mutex_);
    date_ = std::move(httpDate);
}

void FakeGameServer::SetReply(const std::string& path, FakeReply reply) {
    std::lock_guard lock(mutex_);
    // A standing reply answers again and again, but only when no queued reply is left for the
    // path; a second call replaces it.
    standing_[WithoutSlash(path)] = std::move(reply);
}

void FakeGameServer::QueueReply(const std::string& path, FakeReply reply) {
    std::lock_guard lock(mutex_);
    // Queued replies go out in the order they were added, one for each request that passes Check.
    queued_[WithoutSlash(path)].push_back(std::move(reply));
}

std::vector<RecordedRequest> FakeGameServer::RequestsTo(std::string_view path) const {
    // Appending, not "/" + text: GCC 12 at -O3 reports a false overlap for the latter.
    std::string route = "/";
    route += WithoutSlash(path);
    return loopback_.RequestsTo(route);
}

std::vector<std::string> FakeGameServer::Paths() const {
    std::vector<std::string> paths;
    for (const auto& request : Requests()) {
        paths.push_back(request.path.substr(1));
    }
    return paths;
}

std::vector<std::string> FakeGameServer::Refusals() const {
    std::lock_guard lock(mutex_);
    return refusals_;
}

// Each part is hashed by itself, so moving a character from one part to the next changes the
// result. The three hex digests of 32 characters make a text of 96, which is hashed again; its
// first 12 hex characters are the signature.
std::string FakeGameServer::Sign(std::string_view first, std::string_view second, std::string_view third) {
    using Platform::Digest;
    return Digest::Md5Hex(Digest::Md5Hex(first) + Digest::Md5Hex(second) + Digest::Md5Hex(third))
        .substr(0, 12);
}

std::string FakeGameServer::HttpDateNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // Writes into the local struct; plain gmtime returns shared storage that another thread could
    // overwrite.
    gmtime_r(&now, &utc);
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[64];
    // The names come from the tables, so the locale does not change them. tm_year counts from 1900
    // and tm_mon from 0: 124 and 0 give "Jan" and 2024.
    std::snprintf(text, sizeof(text), "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[utc.tm_wday], utc.tm_mday,
                  kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

// The caller holds mutex_. The counter is shared with decoys and generated keys, so salt numbers
// can have gaps but a number is not used twice.
std::string FakeGameServer::IssueSalt() {
    issuedSalts_.push_back("salt-" + std::to_string(++issued_));
    // Bounds the memory of a long run. It is a loop because SetSecondSalt adds salts without
    // trimming. After a rotation, an accepted count above 64 reaches no further than these 64.
    while (issuedSalts_.size() > 64) {
        issuedSalts_.pop_front();
    }
    return issuedSalts_.back();
}

// Returns nothing for a request that passes; otherwise the problem's text, with `code` set to
// match. The first problem ends the check, and the later steps lean on the earlier ones: the
// signature is read only after the field list has shown that it is there. The caller holds mutex_.
std::optional<std::string> FakeGameServer::Check(const std::string& path, const RecordedRequest& request,
                                                 int& code) {
    const auto header = [&](std::string_view name, const std::optional<std::string>& expected,
                            bool (*valid)(const std::string&)) -> std::optional<std::string> {
        const auto value = request.Header(name);
        if (!value) {
            return "missing header " + std::string(name);
        }
        // A given value is compared exactly and `valid` is not called. That is why os-type, which
        // falls back to "Android", can pass a null function.
        if (expected ? *value != *expected : !valid(*value)) {
            return "header " + std::string(name) + " is \"" + *value + "\"";
        }
        return std::nullopt;
    };
    // All three headers are examined before the loop starts, and the first problem in this order
    // is the one reported.
    for (auto problem : {header("os-type", osType_.value_or("Android"), nullptr),
                         header("app-version", appVersion_, [](const std::string& v) { return !v.empty(); }),
                         header("bundle-version", bundleVersion_, IsDecimal)}) {
        if (problem) {
            code = 400;
            return problem;
        }
    }

    const auto found = kOperations.find(path);
    if (found == kOperations.end()) {
        code = 404;
        return "no such operation";
    }
    const ServerOperation& operation = found->second;
    if (request.method != operation.method) {
        code = 405;
        return "wants " + std::string(operation.method);
    }
    const Fields& fields = request.method == "GET" ? request.query : request.form;
    // A POST carries its fields in the body only, a GET in the query only.
    if (!(request.method == "GET" ? request.form : request.query).empty()) {
        // A field in the wrong place would otherwise go unnoticed, because the checks below read
        // only one of the two lists.
        code = 400;
        return request.method == "GET" ? "a form on a GET" : "a query on a POST";
    }
    std::vector<std::string> names;
    for (const auto& field : fields) {
        names.push_back(field.first);
    }
    // Whether a key was sent picks the accepted list for settings/info: ukey,code with one,
    // nothing without.
    const auto ukey = request.method == "GET" ? request.QueryValue("ukey") : request.FormValue("ukey");
    const auto accepted = AcceptedFields(operation, ukey.has_value());
    // Order and repeats count. For user/profile, ukey,code,alias passes, while code,ukey,alias or
    // a second alias is refused with 400.
    if (std::find(accepted.begin(), accepted.end(), names) == accepted.end()) {
        code = 400;
        // Names the shortest accepted list, without the optional fields.
        return "fields " + Joined(names) + " where " + Joined(accepted.front()) + " are wanted";
    }

    const auto signature = request.method == "GET" ? request.QueryValue("code") : request.FormValue("code");
    const bool needsKey = operation.form != Form::Bare && operation.form != Form::WithoutKey &&
                          operation.form != Form::SettingsInfo;
    // A key that was sent must be known, even where the form could do without one.
    if (ukey ? userKeys_.count(*ukey) == 0 : needsKey) {
        code = kAbsenceKey;
        return ukey ? "unknown user key" : "no user key";
    }
    // The operation left out here has no social_token among its fields. While no token key is set,
    // tokens are not looked at.
    if (socialTokenKey_ && path.rfind("social/", 0) == 0 && path != "social/update_social_user_id") {
        const auto token =
            request.method == "GET" ? request.QueryValue("social_token") : request.FormValue("social_token");
        if (!Platform::DesktopGameServices::VerifyToken(Base::Secret(*socialTokenKey_), token.value_or(""))) {
            code = kSocialTokenRefused;
            return "social token does not verify";
        }
    }
    // These forms carry no `code`. The return must stay above the signature check, which
    // dereferences `signature`: for the forms that go on, the field list guarantees it.
    if (operation.form == Form::Bare || operation.form == Form::KeyOnly ||
        (operation.form == Form::SettingsInfo && !ukey)) {
        return std::nullopt;
    }
    // The names and their order are checked above: the parameters follow `ukey` and `code`.
    std::string third;
    // Skips the leading fields: one for WithoutKey, two for the others. Names and values are
    // joined with no separator, so match_id=7 and round_number=2 sign as "match_id7round_number2";
    // an operation without parameters signs an empty text.
    for (std::size_t i = operation.form == Form::WithoutKey ? 1 : 2; i < fields.size(); ++i) {
        third += fields[i].first + fields[i].second;
    }
    // Tries the newest salts first. With three issued and two accepted, indexes 2 and 1 are tried
    // and 0 is refused. A count above 1 lets a request pass that was signed before the latest salt
    // was issued. With no salt issued the window is 0 and no signature passes.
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
    // A used-up queue stays in the map, so finding the path is not enough: an empty queue must
    // fall through to the standing reply.
    if (auto queued = queued_.find(path); queued != queued_.end() && !queued->second.empty()) {
        FakeReply reply = std::move(queued->second.front());
        queued->second.pop_front();
        return reply;
    }
    if (auto standing = standing_.find(path); standing != standing_.end()) {
        // Returned as a copy, so the standing reply is there for the next request.
        return standing->second;
    }
    return std::nullopt;
}

// Builds the JSON by hand so that `data` goes in as the test wrote it, unparsed. Message and salt
// are quoted and escaped by the JSON library. The caller holds mutex_.
LoopbackAnswer FakeGameServer::Envelope(const std::string& path, const FakeReply& reply) {
    std::string salt2;
    const auto operation = kOperations.find(path);
    // Only an accepted reply of a rotating operation moves the salt on. A refusal leaves the
    // accepted salts as they were, so the client can sign its next request with the salt it
    // already has.
    if (reply.code == 200 && operation != kOperations.end() && operation->second.rotatesSalt) {
        salt2 = IssueSalt();
    } else {
        // What a client must not take: it is never accepted in a signature.
        salt2 = "decoy-" + std::to_string(++issued_);
    }
    if (reply.salt2) {
        // Changes only what is sent. An override is not added to the issued salts, and a salt
        // issued just above stays the newest, so the sent one signs only if it is made known
        // through SetSecondSalt.
        salt2 = *reply.salt2;
    }
    std::string data = reply.data;
    // A key is made up only when the script gave no data; a key inside scripted data has to be
    // added with AddUserKey before it is accepted. The salt is numbered first: with the counter at
    // 4, the reply carries salt-5 and key-6.
    if (data.empty() && reply.code == 200 && path == "user/generate_key") {
        const std::string key = "key-" + std::to_string(++issued_);
        userKeys_.insert(key);
        data = nlohmann::json{{"ukey", key}}.dump();
    }
    std::string body = "{\"code\":" + std::to_string(reply.code) +
                       ",\"message\":" + nlohmann::json(reply.message).dump() +
                       ",\"salt2\":" + nlohmann::json(salt2).dump();
    // With no data the member is left out altogether, not sent as null.
    if (!data.empty()) {
        body += ",\"data\":" + data;
    }
    body += "}";
    return LoopbackAnswer::Reply(200, std::move(body));
}

LoopbackAnswer FakeGameServer::Answer(const RecordedRequest& request) {
    const std::string path = WithoutSlash(request.path);
    // Held for the whole answer, so that the check, the script taken and the salt issued belong to
    // one request even when several arrive together.
    std::lock_guard lock(mutex_);
    LoopbackAnswer answer;
    int code = 0;
    if (auto problem = Check(path, request, code)) {
        // A refused request takes nothing from the script: a queued reply waits for the next
        // request that passes.
        refusals_.push_back(request.method + " " + path + ": " + *problem);
        // Faults in the form of the request go out as plain HTTP errors. A bad key, token or
        // signature is told inside the envelope, with HTTP status 200.
        if (code == 400 || code == 404 || code == 405) {
            answer = LoopbackAnswer::Reply(code, *problem);
            answer.contentType = "text/plain";
        } else {
            answer = Envelope(path, FakeReply::Refusal(code, *problem));
        }
    } else {
        const FakeReply reply = TakeScript(path).value_or(FakeReply::Ok());
        // An answer sent this way issues no salt and no key, so the client's current salt stays
        // good for its next request.
        if (reply.httpStatus != 200 || reply.body) {
            answer = LoopbackAnswer::Reply(reply.httpStatus, reply.body.value_or(std::string()));
        } else {
            answer = Envelope(path, reply);
        }
        // The delay is only handed on with the answer and not waited for here, where the lock
        // would hold up other requests.
        answer.delay = reply.delay;
        answer.dropConnection = reply.dropConnection;
        answer.resetConnection = reply.resetConnection;
    }
    // Added to refusals and raw replies too, so a date set by the test reaches the client whatever
    // the outcome.
    answer.headers.emplace_back("Date", date_.empty() ? HttpDateNow() : date_);
    return answer;
}

}  // namespace TestSupport
