// Platform accounts: creating an account bound to one, binding one to the current account, and
// finding the account bound to one. A platform account is proven by the game-services player
// token, "<player id>.<HMAC-SHA-256 of "player:" + player id under the token key, in hex>"; the
// server holds the same key (`--game-services-key`). Without a key every token is refused.
#include <optional>
#include <string>

#include "server/account/AccountRoutes.h"
#include "server/account/Gifts.h"
#include "server/core/Accounts.h"
#include "server/core/Crypto.h"
#include "server/core/Keys.h"
#include "server/core/Refusal.h"

namespace Ornavel::Server {
namespace {

// The only platform account kind this game signs in with: the game services of its platform.
constexpr int kGameServices = 4;

class SocialProof {
public:
    explicit SocialProof(std::string key) : key_(std::move(key)) {}

    // The platform player id the request's token proves; Refused 606 otherwise.
    std::string PlayerOf(const Params& params) const {
        const int type = params.Int("social_type");
        const std::string token = params.Text("social_token");
        if (type != kGameServices)
            throw Refused(Code::SOCIAL_ID_DOES_NOT_VALID, "platform account kind " + std::to_string(type) +
                                                              " is not supported");
        const std::size_t dot = token.rfind('.');
        if (key_.empty() || dot == std::string::npos || dot == 0 || token.size() > 1024)
            throw Refused(Code::SOCIAL_ID_DOES_NOT_VALID, "the platform token is not valid");
        const std::string player = token.substr(0, dot);
        const std::string expected = Crypto::HmacSha256Hex(key_, "player:" + player);
        if (!Crypto::SameText(expected, std::string_view(token).substr(dot + 1)))
            throw Refused(Code::SOCIAL_ID_DOES_NOT_VALID, "the platform token is not valid");
        return player;
    }

private:
    std::string key_;
};

std::optional<std::int64_t> AccountOfPlayer(Store& store, const std::string& player) {
    return store.QueryInt("SELECT id FROM accounts WHERE social_type = ? AND social_user_id = ?", kGameServices,
                          player);
}

void BindPlayer(Store& store, std::int64_t userId, const std::string& player) {
    store.Exec("UPDATE accounts SET social_type = ?, social_user_id = ? WHERE id = ?", kGameServices, player, userId);
}

}  // namespace

void RegisterSocialRoutes(Router& router, Store&) {
    const auto proof = std::make_shared<SocialProof>(router.Settings().gameServicesKey);

    router.Add({.method = Method::Post,
                .path = "social/create_user",
                .signedFields = {"social_type", "social_token"},
                .handler =
                    [proof](Call& call) -> nlohmann::json {
                        const std::string player = proof->PlayerOf(call.params);
                        if (AccountOfPlayer(call.store, player))
                            throw Refused(Code::USER_WITH_SOCIAL_ALREADY_EXIST,
                                          "an account is bound to this platform account");
                        if (call.userId != 0)
                            throw Refused(Code::TRY_RECREATE_TO_USER, "the key already has an account");
                        BindPlayer(call.store, CreateAccount(call), player);
                        return nullptr;
                    },
                .needsUser = false});

    router.Add({.method = Method::Post,
                .path = "social/add",
                .signedFields = {"social_type", "social_token"},
                .handler = [proof](Call& call) -> nlohmann::json {
                    const std::string player = proof->PlayerOf(call.params);
                    if (auto holder = AccountOfPlayer(call.store, player)) {
                        if (*holder == call.userId)
                            return nullptr;
                        throw Refused(Code::SOCIAL_IS_TIED, "the platform account is bound to another account");
                    }
                    const auto row = call.store.QueryRow("SELECT social_user_id FROM accounts WHERE id = ?", call.userId);
                    if (row && !row->Text(0).empty())
                        throw Refused(Code::SOCIAL_IS_TIED_OTHER_USER,
                                      "this account is bound to another platform account");
                    BindPlayer(call.store, call.userId, player);
                    // The gift the account offer promised, handed over at the next menu visit.
                    const auto& gift = SettingsOf(call).info.authorization_settings.gift_received_items;
                    if (!gift.empty())
                        Gifts::Add(call.store, call.userId, Gifts::kFromAccountLink, gift);
                    return nullptr;
                }});

    // No key is sent: the signature is checked against every key's recent salts, and the reply's
    // fresh salt belongs to the key handed out.
    router.Add({.method = Method::Get,
                .path = "social/user",
                .signedFields = {"social_type", "social_token"},
                .form = Form::NoUkey,
                .handler =
                    [proof](Call& call) -> nlohmann::json {
                        const std::string player = proof->PlayerOf(call.params);
                        const auto holder = AccountOfPlayer(call.store, player);
                        if (!holder)
                            throw Refused(Code::SOCIAL_DOES_NOT_TIED, "no account is bound to this platform account");
                        auto key = Keys::KeyOfUser(call.store, *holder);
                        if (!key) {
                            key = Keys::IssueKey(call.store, NowSeconds(call.clock));
                            Keys::Bind(call.store, *key, *holder);
                        }
                        call.ukey = *key;
                        call.userId = *holder;
                        return nlohmann::json{{"ukey", *key}};
                    },
                .needsUser = false});

    // Never sent by this client. The stored platform id of a bound account may change only to one
    // that no other account holds; an unbound account has nothing to change.
    router.Add({.method = Method::Post,
                .path = "social/update_social_user_id",
                .signedFields = {"social_user_id"},
                .handler = [](Call& call) -> nlohmann::json {
                    const std::string player = call.params.Text("social_user_id");
                    if (player.empty() || player.size() > 256)
                        throw Refused(Code::SOCIAL_ID_DOES_NOT_VALID, "not a platform user id");
                    if (Accounts::Get(call.store, call.userId, "social_type") == 0)
                        throw Refused(Code::SOCIAL_DOES_NOT_TIED, "this account is bound to no platform account");
                    if (auto holder = AccountOfPlayer(call.store, player); holder && *holder != call.userId)
                        throw Refused(Code::SOCIAL_IS_TIED, "the platform account is bound to another account");
                    BindPlayer(call.store, call.userId, player);
                    return nullptr;
                }});
}

}  // namespace Ornavel::Server
