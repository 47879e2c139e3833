// The account module's operations: settings, keys and salts, the account record and profile,
// nickname, invite code, tutorial, e-mail, complaints, ads, rating the app, platform accounts and
// analytics sessions.
#include <chrono>

#include "server/account/AccountWorld.h"
#include "server/core/Accounts.h"
#include "server/core/Json.h"
#include "server/core/Keys.h"
#include "server/core/Modules.h"
#include "server/core/Refusal.h"
#include "server/inventory/Gallery.h"
#include "server/inventory/Grant.h"

namespace Ornavel::Server {
namespace {

std::int64_t Seconds(const Clock& clock) {
    return std::chrono::duration_cast<std::chrono::seconds>(clock.Now().time_since_epoch()).count();
}

const SettingsWorld& Settings(const Call& call) {
    return call.world.Get<SettingsWorld>();
}

nlohmann::json SettingsInfo(Call& call) {
    return ToJson(Settings(call).info);
}

nlohmann::json GenerateKey(Call& call) {
    call.ukey = Keys::IssueKey(call.store, Seconds(call.clock));
    return nlohmann::json{{"ukey", call.ukey}};
}

nlohmann::json GenerateSalt(Call&) {
    return nullptr;
}

nlohmann::json CreateUser(Call& call) {
    if (call.userId != 0)
        throw Refused(Code::TRY_RECREATE_TO_USER, "the key already has an account");
    call.userId = Accounts::Create(call.store, Clock::Text(call.clock.Now()));
    Keys::Bind(call.store, call.ukey, call.userId);
    Grant(call, Settings(call).accounts.starting_items);
    return nullptr;
}

nlohmann::json UserInfo(Call& call) {
    return nlohmann::json{{"info", ToJson(Accounts::Info(call.store, call.userId))}};
}

nlohmann::json UserGallery(Call& call) {
    return GalleryOf(call);
}

}  // namespace

void RegisterAccountRoutes(Router& router, Store& store) {
    Accounts::Migrate(store);
    router.Add({.method = Method::Get, .path = "settings/info", .form = Form::KeyOptional, .takesSalt = false,
                .handler = SettingsInfo, .needsUser = false});
    router.Add({.method = Method::Get, .path = "user/generate_key", .form = Form::NoQuery, .handler = GenerateKey,
                .needsUser = false});
    router.Add({.method = Method::Get, .path = "user/generate_salt", .form = Form::UkeyOnly, .handler = GenerateSalt,
                .needsUser = false});
    router.Add({.method = Method::Post, .path = "user/create", .handler = CreateUser, .needsUser = false});
    router.Add({.method = Method::Get, .path = "user/info", .handler = UserInfo});
    router.Add({.method = Method::Get, .path = "user/gallery", .handler = UserGallery});
}

}  // namespace Ornavel::Server
