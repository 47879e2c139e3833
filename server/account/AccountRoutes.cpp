// The account module's operations: settings, keys and salts, the account record, gallery and
// gifts, tutorial, e-mail, nickname, invite code, profiles and complaints, ads and rating the app.
// Platform accounts are in SocialRoutes.cpp, analytics in AnalyticsRoutes.cpp.
#include <algorithm>
#include <chrono>

#include "server/account/AccountRoutes.h"
#include "server/account/AccountWorld.h"
#include "server/account/Ads.h"
#include "server/account/Gifts.h"
#include "server/account/Nickname.h"
#include "server/account/PlayerCard.h"
#include "server/core/Accounts.h"
#include "server/core/Json.h"
#include "server/core/Keys.h"
#include "server/core/Modules.h"
#include "server/core/Refusal.h"
#include "server/inventory/Gallery.h"
#include "server/inventory/Grant.h"

namespace Ornavel::Server {

using Network::Response::ReceivedItem;

// Whole seconds since the clock's epoch; the fraction is dropped. The time comes from the clock
// passed in, so the times stored here follow the server's clock object and not a direct system
// call.
std::int64_t NowSeconds(const Clock& clock) {
    return std::chrono::duration_cast<std::chrono::seconds>(clock.Now().time_since_epoch()).count();
}

const SettingsWorld& SettingsOf(const Call& call) {
    return call.world.Get<SettingsWorld>();
}

// Makes the account for the key on the call and leaves its id in `call.userId`. That must happen
// first: the nickname is built from the id (account 57 becomes "player_57"), and `Grant` and
// `SetUpNewAccount` are given just the call.
std::int64_t CreateAccount(Call& call) {
    call.userId = Accounts::Create(call.store, Clock::Text(call.clock.Now()));
    // The client asks a player whose nickname still holds "player_" to choose one.
    call.store.Exec("UPDATE accounts SET nickname = ? WHERE id = ?", "player_" + std::to_string(call.userId),
                    call.userId);
    Keys::Bind(call.store, call.ukey, call.userId);
    // What `Grant` returns is dropped, so the starting items are not reported in the answer.
    Grant(call, SettingsOf(call).accounts.starting_items);
    Inventory::SetUpNewAccount(call);
    return call.userId;
}

namespace {

nlohmann::json SettingsInfo(Call& call) {
    return ToJson(SettingsOf(call).info);
}

// The new key goes on the call as well as into the answer. No account exists yet; `CreateUser`
// makes one in a later request that carries this key.
nlohmann::json GenerateKey(Call& call) {
    call.ukey = Keys::IssueKey(call.store, NowSeconds(call.clock));
    return nlohmann::json{{"ukey", call.ukey}};
}

nlohmann::json GenerateSalt(Call&) {
    return nullptr;
}

// The route does not require a user, so `call.userId` is 0 for a key without an account. The check
// stops one key from getting a second account and a second set of starting items.
nlohmann::json CreateUser(Call& call) {
    if (call.userId != 0)
        throw Refused(Code::TRY_RECREATE_TO_USER, "the key already has an account");
    CreateAccount(call);
    return nullptr;
}

nlohmann::json UserInfo(Call& call) {
    return nlohmann::json{{"info", ToJson(Accounts::Info(call.store, call.userId))}};
}

// All seven columns are overwritten together, so a client that changes one field has to send the
// current values of the others too.
nlohmann::json SetUserInfo(Call& call) {
    const Params& p = call.params;
    const std::string appVersion = p.Text("app_version");
    const int bundleVersion = p.Int("bundle_version");
    const std::string language = p.Text("language");
    const std::string device = p.Text("device_identifier");
    const int osType = p.Int("os_type");
    const std::string noticeToken = p.Text("notice_token");
    const int timezone = p.Int("timezone");
    // The lengths are bytes, not characters, and the limit itself is allowed: a language of 16
    // bytes passes, one of 17 is refused.
    if (appVersion.size() > 64 || language.size() > 16 || device.size() > 256 || noticeToken.size() > 4096)
        throw Refused(Code::RECIPE_IS_NOT_VALID, "a device field is too long");
    if (timezone < -24 || timezone > 24)
        throw Refused(Code::RECIPE_IS_NOT_VALID, "field timezone is out of range");
    call.store.Exec(
        "UPDATE accounts SET app_version = ?, bundle_version = ?, language = ?, device_identifier = ?, os_type = ?, "
        "notice_token = ?, timezone = ? WHERE id = ?",
        appVersion, bundleVersion, language, device, osType, noticeToken, timezone, call.userId);
    return nullptr;
}

nlohmann::json UserGallery(Call& call) {
    return GalleryOf(call);
}

// Changes the account although it is a GET, so the route must not be marked `readOnly` as
// settings/info is. Once the gifts are handed over, a repeated call answers an empty list until
// new ones are added.
nlohmann::json UserGifts(Call& call) {
    // Handing a gift over is collecting it: its items are granted now and the gift is gone.
    nlohmann::json gifts = nlohmann::json::array();
    for (const Row& row : call.store.QueryRows("SELECT id, from_type, items FROM gifts WHERE user_id = ? ORDER BY id",
                                               call.userId)) {
        std::vector<ReceivedItem> items;
        // `Read` returns an error text on failure. The list was written by `Gifts::Add`, not sent
        // by the client, so a bad one is a `StoreError` rather than a refusal, and it ends the
        // request instead of being skipped.
        if (auto error = Platform::Json::Read(row.Text(2), items))
            throw StoreError("a stored gift is unreadable: " + *error);
        // The client is told what `Grant` reports, not the stored list. The row is deleted after
        // this, so a grant that throws does not reach the deletion.
        nlohmann::json granted = Grant(call, items);
        gifts.push_back(nlohmann::json{{"from_type", row.Int(1)}, {"received_items", std::move(granted)}});
        call.store.Exec("DELETE FROM gifts WHERE id = ?", row.Int(0));
    }
    return nlohmann::json{{"gifts", std::move(gifts)}};
}

// The whole record has to parse, but just its status is stored; the other fields the client sends
// are not kept.
nlohmann::json TutorialSettings(Call& call) {
    const nlohmann::json value = call.params.Json("tutorial_settings");
    Network::Response::TutorialSettings settings;
    if (!value.is_object() || Platform::Json::ReadValue(value, settings))
        throw Refused(Code::RECIPE_IS_NOT_VALID, "field tutorial_settings is not a tutorial settings record");
    if (settings.status < 0 || settings.status > 3)
        throw Refused(Code::RECIPE_IS_NOT_VALID, "tutorial status " + std::to_string(settings.status) + " is unknown");
    Accounts::Set(call.store, call.userId, "tutorial_status", settings.status);
    return nullptr;
}

bool IsEmail(std::string_view email) {
    if (email.size() < 3 || email.size() > 254)
        return false;
    const std::size_t at = email.find('@');
    if (at == 0 || at == std::string_view::npos || email.find('@', at + 1) != std::string_view::npos)
        return false;
    const std::string_view domain = email.substr(at + 1);
    const std::size_t dot = domain.find('.');
    // The empty test has to come before `back()`, which is undefined on an empty view; "ab@" gives
    // an empty domain.
    if (domain.empty() || dot == 0 || dot == std::string_view::npos || domain.back() == '.')
        return false;
    // Refuses spaces, control characters and DEL. Without the cast, bytes from 0x80 up would be
    // negative where `char` is signed and would be refused as well.
    return std::none_of(email.begin(), email.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7F; });
}

// Folds A to Z and leaves other bytes alone, as SQLite's built-in `lower()` does, so both sides of
// the comparison in `UserEmail` are folded alike.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

nlohmann::json UserEmail(Call& call) {
    const std::string email = call.params.Text("email");
    if (!IsEmail(email))
        throw Refused(Code::INVALID_EMAIL_FORMAT, "not an e-mail address");
    // A found row is what counts, not its value. The player's own row is left out, so sending the
    // same address again or changing its case is accepted.
    if (call.store.QueryInt("SELECT 1 FROM accounts WHERE lower(email) = ? AND id <> ?", Lower(email), call.userId))
        throw Refused(Code::EMAIL_ALREADY_EXIST, "the e-mail address belongs to another account");
    call.store.Exec("UPDATE accounts SET email = ? WHERE id = ?", email, call.userId);
    return nullptr;
}

nlohmann::json UserNickname(Call& call) {
    const std::string nickname = call.params.Text("nickname");
    if (!IsValidNickname(nickname))
        throw Refused(Code::RECIPE_IS_NOT_VALID, "a nickname is 2 to 16 letters, digits or underscores");
    const std::string key = NicknameKey(nickname);
    if (call.store.QueryInt("SELECT 1 FROM accounts WHERE nickname_key = ? AND id <> ?", key, call.userId))
        throw Refused(Code::EXISTING_NICKNAME, "the nickname is taken");
    // The spelling and its key are written together: the check above looks at `nickname_key`
    // alone, so a name stored without its key would not be seen as taken.
    call.store.Exec("UPDATE accounts SET nickname = ?, nickname_key = ? WHERE id = ?", nickname, key, call.userId);
    return nullptr;
}

// Accepts capitals and digits, so the caller has to raise the letters first, as `UserInviteCode`
// does: "ab12cd34" passes once it has become "AB12CD34".
bool IsInviteCodeShape(std::string_view code) {
    return code.size() == 8 && std::all_of(code.begin(), code.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

// Applies another player's code, once per account. Each check has its own refusal code and the
// first to fail decides the answer, so their order is visible to the client: shape, existence, own
// code, already applied.
nlohmann::json UserInviteCode(Call& call) {
    std::string code = call.params.Text("invite_code");
    for (char& c : code)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    if (!IsInviteCodeShape(code))
        throw Refused(Code::INVALID_INVITE_CODE, "not an invite code");
    const auto inviter = call.store.QueryInt("SELECT id FROM accounts WHERE invite_code = ?", code);
    if (!inviter)
        throw Refused(Code::ABSENCE_INVITATION_CODE, "no player has this invite code");
    if (*inviter == call.userId)
        throw Refused(Code::USER_INVITED_HIMSELF, "a player cannot invite himself");
    // 0 or no value means no code was applied yet. The update below sets `invited_by`, which
    // closes this check for later calls.
    if (call.store.QueryInt("SELECT invited_by FROM accounts WHERE id = ?", call.userId).value_or(0) != 0)
        throw Refused(Code::REWARD_FOR_INVITE_ALREADY_ISSUED, "an invite code was already applied");
    call.store.Exec("UPDATE accounts SET invited_by = ? WHERE id = ?", *inviter, call.userId);
    const AccountRules& rules = SettingsOf(call).accounts;
    Grant(call, rules.invite_reward);
    // `Grant` works on the call's own player, so the inviter's reward is left as a gift, which
    // `UserGifts` hands over when the inviter asks. An empty reward adds no row, or the inviter
    // would receive an empty gift.
    if (!rules.inviter_reward.empty())
        Gifts::Add(call.store, *inviter, Gifts::kFromInvite, rules.inviter_reward);
    return nullptr;
}

// An unknown alias is refused here, so callers can use the returned id without checking it.
std::int64_t PlayerOfAlias(Call& call) {
    const std::string alias = call.params.Text("alias");
    auto user = Accounts::ByAlias(call.store, alias);
    if (!user)
        throw Refused(Code::ABSENCE_USER, "no player has this alias");
    return *user;
}

nlohmann::json UserProfile(Call& call) {
    const std::int64_t other = PlayerOfAlias(call);
    return nlohmann::json{{"profile", ToJson(PlayerCardOf(call, other))}};
}

nlohmann::json UserComplain(Call& call) {
    const std::int64_t other = PlayerOfAlias(call);
    if (other == call.userId)
        throw Refused(Code::RECIPE_IS_NOT_VALID, "a player cannot complain about himself");
    // This query gives the client a clear refusal; the table's primary key holds the same rule.
    // The pair has a direction: a complaint from A about B does not stop B from complaining about
    // A.
    if (call.store.QueryInt("SELECT 1 FROM complaints WHERE from_user = ? AND about_user = ?", call.userId, other))
        throw Refused(Code::YOU_ALREADY_COMPLAINED, "already complained about this player");
    call.store.Exec("INSERT INTO complaints (from_user, about_user, created_at) VALUES (?, ?, ?)", call.userId, other,
                    NowSeconds(call.clock));
    return nullptr;
}

// Records a watched ad and grants nothing itself. The daily limit is per kind, across all object
// ids: with a limit of 5, a count of 4 lets the fifth ad in and a count of 5 refuses the next.
nlohmann::json UserAdsWatched(Call& call) {
    const int type = call.params.Int("type");
    const int id = call.params.Int("id");
    // The range test relies on these two constants being the lowest and highest kinds; a kind
    // added outside them would be refused here.
    if (type < Ads::kEndMatchRewardX2 || type > Ads::kFirstDailyOffer)
        throw Refused(Code::RECIPE_IS_NOT_VALID, "ad kind " + std::to_string(type) + " is unknown");
    if (Ads::WatchedToday(call, type) >= SettingsOf(call).accounts.ads_watched_daily_limit)
        throw Refused(Code::ADS_WATCHED_LIMIT_EXCEEDED, "no more rewarded ads of this kind today");
    call.store.Exec("INSERT INTO ads_watched (user_id, type, object_id, day, at) VALUES (?, ?, ?, ?, ?)", call.userId,
                    type, id, Clock::Day(call.clock.Now()), NowSeconds(call.clock));
    return nullptr;
}

// The account keeps the latest status, while `rate_answers` gains a row for each accepted answer.
// Statuses from -3 to 0 are recorded but earn nothing.
nlohmann::json UserRateApp(Call& call) {
    const int status = call.params.Int("status");
    const std::vector<int> reasons = call.params.IntArray("reason");
    const std::string extra = call.params.Text("extra_reason");
    if (status < -3 || status > 5)
        throw Refused(Code::RECIPE_IS_NOT_VALID, "rate status " + std::to_string(status) + " is unknown");
    if (reasons.size() > 64 || extra.size() > 2000)
        throw Refused(Code::RECIPE_IS_NOT_VALID, "the rating's reasons are too long");
    Accounts::Set(call.store, call.userId, "rate_app_status", status);
    // The matches played up to this answer: 10 won, 7 lost and 2 drawn store 19.
    Accounts::Set(call.store, call.userId, "rate_app_matches", Accounts::Get(call.store, call.userId, "total_won") +
                                                                   Accounts::Get(call.store, call.userId, "total_lost") +
                                                                   Accounts::Get(call.store, call.userId, "total_draw"));
    call.store.Exec("INSERT INTO rate_answers (user_id, status, reasons, extra_reason, at) VALUES (?, ?, ?, ?, ?)",
                    call.userId, status, nlohmann::json(reasons).dump(), extra, NowSeconds(call.clock));
    nlohmann::json received = nlohmann::json::array();
    // A rating (one to five stars) earns the reward, once per account.
    const bool rated = status >= 1;
    // A missing value counts as already rewarded, so doubt pays nothing. A first answer of 4 is
    // paid; a later 5 updates the status and returns an empty list.
    if (rated && call.store.QueryInt("SELECT rate_app_rewarded FROM accounts WHERE id = ?", call.userId).value_or(1) == 0) {
        call.store.Exec("UPDATE accounts SET rate_app_rewarded = 1 WHERE id = ?", call.userId);
        received = Grant(call, SettingsOf(call).info.rate_app_settings.reward);
    }
    return nlohmann::json{{"received_items", std::move(received)}};
}

}  // namespace

// The table is created without IF NOT EXISTS, so this relies on the store running a named step
// once per database. A later change to the table needs a step with a new name.
void Gifts::Migrate(Store& store) {
    store.Migrate("gifts-1", R"sql(
        CREATE TABLE gifts (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            user_id INTEGER NOT NULL,
            from_type INTEGER NOT NULL,
            items TEXT NOT NULL
        );
        CREATE INDEX gifts_by_user ON gifts (user_id);
    )sql");
}

// `userId` is the player who receives the gift, not the caller. The JSON written here is what
// `UserGifts` reads back, so the two must stay in step.
void Gifts::Add(Store& store, std::int64_t userId, int fromType, const std::vector<ReceivedItem>& items) {
    store.Exec("INSERT INTO gifts (user_id, from_type, items) VALUES (?, ?, ?)", userId, fromType,
               Platform::Json::Write(items));
}

void Ads::Migrate(Store& store) {
    store.Migrate("ads-1", R"sql(
        CREATE TABLE ads_watched (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            user_id INTEGER NOT NULL,
            type INTEGER NOT NULL,
            object_id INTEGER NOT NULL,
            day INTEGER NOT NULL,
            at INTEGER NOT NULL
        );
        CREATE INDEX ads_watched_by_user ON ads_watched (user_id, day, type);
    )sql");
}

// Counts the caller's ads of one kind for the clock's current day, narrowed to one object when an
// id is given. Rows match by the `Clock::Day` value stored with them, so the count starts again at
// 0 when that value changes.
int Ads::WatchedToday(Call& call, int type, std::optional<int> objectId) {
    const std::int64_t day = Clock::Day(call.clock.Now());
    if (objectId)
        return static_cast<int>(
            call.store
                .QueryInt("SELECT count(*) FROM ads_watched WHERE user_id = ? AND day = ? AND type = ? AND object_id = ?",
                          call.userId, day, type, *objectId)
                .value_or(0));
    return static_cast<int>(
        call.store.QueryInt("SELECT count(*) FROM ads_watched WHERE user_id = ? AND day = ? AND type = ?", call.userId,
                            day, type)
            .value_or(0));
}

void RegisterAccountRoutes(Router& router, Store& store) {
    Accounts::Migrate(store);
    Gifts::Migrate(store);
    Ads::Migrate(store);
    store.Migrate("account-extras-1", R"sql(
        CREATE TABLE complaints (
            from_user INTEGER NOT NULL,
            about_user INTEGER NOT NULL,
            created_at INTEGER NOT NULL,
            PRIMARY KEY (from_user, about_user)
        );
        CREATE TABLE rate_answers (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            user_id INTEGER NOT NULL,
            status INTEGER NOT NULL,
            reasons TEXT NOT NULL,
            extra_reason TEXT NOT NULL,
            at INTEGER NOT NULL
        );
    )sql");

    // The gate is set on the router and reads the settings from each call's world, so the switch
    // needs no check in the handlers.
    router.SetGate([](const Route& route, Call& call) {
        // While the service is switched off only the settings are answered, so the client can
        // show the switch-off message.
        const auto& info = call.world.Get<SettingsWorld>().info;
        if (!info.api_enabled && route.path != "settings/info")
            throw Refused(Code::API_DISABLED, info.system_message.empty() ? "the service is switched off"
                                                                          : info.system_message);
    });

    // `get` and `post` cover routes that keep the router's other defaults. The field names repeat
    // the parameters the handler reads, so a change to one must be made in the other.
    auto get = [&router](std::string path, std::vector<std::string> fields, Handler handler) {
        router.Add({.method = Method::Get, .path = std::move(path), .signedFields = std::move(fields),
                    .handler = std::move(handler)});
    };
    auto post = [&router](std::string path, std::vector<std::string> fields, Handler handler) {
        router.Add({.method = Method::Post, .path = std::move(path), .signedFields = std::move(fields),
                    .handler = std::move(handler)});
    };

    // Needs neither a key nor an account, so a client can read the settings before it has either.
    router.Add({.method = Method::Get, .path = "settings/info", .form = Form::KeyOptional, .takesSalt = false,
                .handler = SettingsInfo, .needsUser = false, .readOnly = true});
    router.Add({.method = Method::Get, .path = "user/generate_key", .form = Form::NoQuery, .handler = GenerateKey,
                .needsUser = false});
    router.Add({.method = Method::Get, .path = "user/generate_salt", .form = Form::UkeyOnly, .handler = GenerateSalt,
                .needsUser = false});
    // No user is required because this call creates one; `CreateUser` itself refuses a key that
    // already has an account.
    router.Add({.method = Method::Post, .path = "user/create", .handler = CreateUser, .needsUser = false});
    get("user/info", {}, UserInfo);
    post("user/set_info",
         {"app_version", "bundle_version", "language", "device_identifier", "os_type", "notice_token", "timezone"},
         SetUserInfo);
    get("user/gallery", {}, UserGallery);
    get("user/gifts", {}, UserGifts);
    // Written out in full because it takes no salt, which the `post` helper has no way to say.
    router.Add({.method = Method::Post, .path = "user/tutorial_settings", .signedFields = {"tutorial_settings"},
                .takesSalt = false, .handler = TutorialSettings});
    post("user/email", {"email"}, UserEmail);
    post("user/nickname", {"nickname"}, UserNickname);
    post("user/invite_code", {"invite_code"}, UserInviteCode);
    get("user/profile", {"alias"}, UserProfile);
    post("user/complain", {"alias"}, UserComplain);
    post("user/ads_watched", {"type", "id"}, UserAdsWatched);
    post("user/rate_app", {"status", "reason", "extra_reason"}, UserRateApp);
    RegisterSocialRoutes(router, store);
    RegisterAnalyticsRoutes(router, store);
}

}  // namespace Ornavel::Server
