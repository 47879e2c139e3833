// The account operations: what each does and the refusals its situations call for.
#include <gtest/gtest.h>

#include "ServerHarness.h"
#include "server/core/Accounts.h"
#include "server/core/Crypto.h"
#include "server/core/Keys.h"
#include "server/core/Refusal.h"

namespace ServerTest {
namespace {

using Ornavel::Server::Accounts;

// Each test gets a fresh in-process server, sends it requests through ProtocolClient and then
// checks the reply codes, the reply data or the rows in the store. Rules that depend on time are
// reached by advancing the harness clock, not by waiting. Token makes the platform login token the
// server verifies: the player's name, a dot, and the HMAC-SHA256 hex of "player:" plus the name.
// Passing another key yields a well-formed token with a signature the server refuses.
std::string Token(const std::string& player, const std::string& key = kGameServicesKey) {
    return player + "." + Ornavel::Server::Crypto::HmacSha256Hex(key, "player:" + player);
}

// The fixture is built anew for each test, so balances, gifts and reports start from nothing a
// previous test did.
class AccountTest : public ::testing::Test {
protected:
    // Only player_ gets an account here; a test that needs a second one calls CreateGuest on
    // friend_ itself.
    void SetUp() override { player_.CreateGuest(); }

    // Looks the client's current key up in the store without sending a request. A key that
    // resolves to no account gives 0.
    std::int64_t UserOf(const ProtocolClient& client) {
        return Ornavel::Server::Keys::UserOf(Store(), client.ukey).value_or(0);
    }
    Ornavel::Server::Store& Store() { return harness_.Server().GetStore(); }
    // Asks the server again on each call, so it shows the effect of the posts made before it.
    nlohmann::json Info(ProtocolClient& client) { return client.Get("user/info").Data()["info"]; }

    // Must be declared before the clients: members are initialised in this order, and both clients
    // take the harness's router.
    ServerHarness harness_;
    ProtocolClient player_{harness_.Router()};
    ProtocolClient friend_{harness_.Router()};
};

TEST_F(AccountTest, ANewGuestHasItsAliasDefaultNicknameAndStartingWallet) {
    const nlohmann::json info = Info(player_);
    EXPECT_EQ(info["id"], UserOf(player_));
    EXPECT_EQ(info["nickname"], "player_" + std::to_string(UserOf(player_)));
    EXPECT_EQ(info["alias"].get<std::string>().size(), 12u);
    EXPECT_EQ(info["level"], 1);
    EXPECT_EQ(info["tutorial_settings"]["status"], 0);
    EXPECT_EQ(info["date_create"], "2026-12-28T10:00:00Z");
    // Balances are read from the store, because the wallet is checked apart from what user/info
    // reports.
    EXPECT_EQ(Accounts::Balance(Store(), UserOf(player_), Accounts::kGold), 500);
    EXPECT_EQ(Accounts::Balance(Store(), UserOf(player_), Accounts::kHardCurrency), 20);
}

TEST_F(AccountTest, TheWalletNeverGoesBelowNothing) {
    const std::int64_t user = UserOf(player_);
    // 500 starting gold less 200 leaves 300, and the same debit is added to spent_gold.
    Accounts::Debit(Store(), user, Accounts::kGold, 200);
    EXPECT_EQ(Accounts::Balance(Store(), user, Accounts::kGold), 300);
    EXPECT_EQ(Accounts::Get(Store(), user, "spent_gold"), 200);
    // 301 is one more than the 300 left, the smallest debit that has to be refused.
    EXPECT_THROW(Accounts::Debit(Store(), user, Accounts::kGold, 301), Ornavel::Server::Refused);
    // The starting wood is not fixed by this test, so the amount that is one too many is worked
    // out from the balance.
    const std::int64_t wood = Accounts::Balance(Store(), user, Accounts::kWood);
    EXPECT_THROW(Accounts::Debit(Store(), user, Accounts::kWood, wood + 1), Ornavel::Server::Refused);
    // A negative credit is a caller's mistake and raises invalid_argument, while a debit the
    // wallet cannot cover raises Refused, which stands for a reply to the player.
    EXPECT_THROW(Accounts::Credit(Store(), user, Accounts::kGold, -5), std::invalid_argument);
    // Still 300: neither the refused debit nor the negative credit changed the balance.
    EXPECT_EQ(Accounts::Balance(Store(), user, Accounts::kGold), 300);
    // SQL can bind values as parameters but not column names, so a name that is no plain column
    // has to be rejected by the call itself.
    EXPECT_THROW(Accounts::Add(Store(), user, "level; DROP TABLE accounts", 1), std::invalid_argument);
}

TEST_F(AccountTest, DeviceFactsAndTheTutorialAreKept) {
    ASSERT_EQ(player_.Post("user/set_info", {{"app_version", "0.1.0"}, {"bundle_version", "1"}, {"language", "EN"},
                                             {"device_identifier", "device-1"}, {"os_type", "11"},
                                             {"notice_token", ""}, {"timezone", "3"}})
                  .Code(),
              200);
    EXPECT_EQ(Store().QueryRow("SELECT language, timezone FROM accounts WHERE id = ?", UserOf(player_))->Text(0), "EN");
    // Only the timezone differs from the accepted request above, so the 400 can be put down to the
    // value 99.
    EXPECT_EQ(player_.Post("user/set_info", {{"app_version", "0.1.0"}, {"bundle_version", "1"}, {"language", "EN"},
                                             {"device_identifier", "device-1"}, {"os_type", "11"},
                                             {"notice_token", ""}, {"timezone", "99"}})
                  .Code(),
              400);

    EXPECT_EQ(player_.Post("user/tutorial_settings", {{"tutorial_settings", R"({"status":2})"}}, false).Code(), 200);
    EXPECT_EQ(Info(player_)["tutorial_settings"]["status"], 2);
    // In turn: a status number that is not accepted, a status that is not a number, JSON that is
    // not an object, and text that is not JSON.
    for (const char* bad : {R"({"status":7})", R"({"status":"done"})", "[2]", "status=2"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(player_.Post("user/tutorial_settings", {{"tutorial_settings", bad}}, false).Code(), 400);
    }
    // The status stored before the loop is still there, so a refused post overwrites nothing.
    EXPECT_EQ(Info(player_)["tutorial_settings"]["status"], 2);
}

TEST_F(AccountTest, NicknamesFollowTheClientsRuleAndAreUnique) {
    friend_.CreateGuest();
    struct Case {
        const char* nickname;
        // The reply code expected for the nickname; the cases run in order on the same player, so
        // each accepted name replaces the one before.
        int code;
    } cases[] = {
        {"Captain_Rum", 200}, {"Ёжик_7", 200},   {"x", 400},          {"has space", 400},
        {"semi;colon", 400},  {"abcdefghijklmnopq", 400}, {"", 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nickname);
        EXPECT_EQ(player_.Post("user/nickname", {{"nickname", c.nickname}}).Code(), c.code);
    }
    // The last name accepted in the loop was Ёжик_7, so this post makes Captain_Rum the current
    // name again, which the next check relies on.
    ASSERT_EQ(player_.Post("user/nickname", {{"nickname", "Captain_Rum"}}).Code(), 200) << "keeping one's own name";
    // The names differ only in case, and that still counts as taken.
    EXPECT_EQ(friend_.Post("user/nickname", {{"nickname", "captain_rum"}}).Code(), 624);
    EXPECT_EQ(Info(player_)["nickname"], "Captain_Rum");
}

TEST_F(AccountTest, EmailsAreCheckedAndBelongToOneAccount) {
    friend_.CreateGuest();
    // In turn: no @, nothing before it, a domain without a dot, a space, two @ signs, and a domain
    // that ends in a dot.
    for (const char* bad : {"plain", "@example.com", "a@b", "a b@example.com", "a@@example.com", "a@example."}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(player_.Post("user/email", {{"email", bad}}).Code(), 632);
    }
    EXPECT_EQ(player_.Post("user/email", {{"email", "sailor@example.com"}}).Code(), 200);
    // Posting one's own address again is no conflict; the uniqueness check has to leave out the
    // account that asks.
    EXPECT_EQ(player_.Post("user/email", {{"email", "sailor@example.com"}}).Code(), 200);
    // Another account is refused the address even when it is written in a different case.
    EXPECT_EQ(friend_.Post("user/email", {{"email", "Sailor@Example.com"}}).Code(), 631);
}

TEST_F(AccountTest, AnInviteCodeRewardsBothPlayersOnce) {
    friend_.CreateGuest();
    const std::string code = Store().QueryRow("SELECT invite_code FROM accounts WHERE id = ?", UserOf(player_))->Text(0);
    const std::string friendsCode =
        Store().QueryRow("SELECT invite_code FROM accounts WHERE id = ?", UserOf(friend_))->Text(0);
    // Taken before any code is entered, so the reward is checked as a difference and not against a
    // fixed balance.
    const std::int64_t hard = Accounts::Balance(Store(), UserOf(friend_), Accounts::kHardCurrency);

    // The three refusals tell apart a malformed code (638), a well-formed one that nobody has
    // (628) and the player's own (639). They come before the accepted code, which shows that
    // failed attempts do not use up the single chance.
    EXPECT_EQ(friend_.Post("user/invite_code", {{"invite_code", "no!"}}).Code(), 638);
    EXPECT_EQ(friend_.Post("user/invite_code", {{"invite_code", "ZZZZZZZZ"}}).Code(), 628);
    EXPECT_EQ(friend_.Post("user/invite_code", {{"invite_code", friendsCode}}).Code(), 639);
    std::string lower = code;
    // tolower is undefined for negative values other than EOF, so each char goes through unsigned
    // char first. The lowered code must still be accepted.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(friend_.Post("user/invite_code", {{"invite_code", lower}}).Code(), 200);
    EXPECT_EQ(friend_.Post("user/invite_code", {{"invite_code", code}}).Code(), 629);
    // One reward of 25, although the code was entered twice.
    EXPECT_EQ(Accounts::Balance(Store(), UserOf(friend_), Accounts::kHardCurrency), hard + 25);

    // The inviter's reward waits as a gift, handed over once.
    const Reply gifts = player_.Get("user/gifts");
    ASSERT_EQ(gifts.Code(), 200);
    ASSERT_EQ(gifts.Data()["gifts"].size(), 1u);
    EXPECT_EQ(gifts.Data()["gifts"][0]["from_type"], 2);
    EXPECT_EQ(gifts.Data()["gifts"][0]["received_items"][0]["count"], 25);
    EXPECT_TRUE(player_.Get("user/gifts").Data()["gifts"].empty());
}

TEST_F(AccountTest, ProfilesAndComplaintsFindPlayersByAlias) {
    friend_.CreateGuest();
    const std::string alias = Info(friend_)["alias"];
    const Reply profile = player_.Get("user/profile", {{"alias", alias}});
    ASSERT_EQ(profile.Code(), 200);
    EXPECT_EQ(profile.Data()["profile"]["alias"], alias);
    EXPECT_EQ(profile.Data()["profile"]["level"], 1);
    EXPECT_EQ(player_.Get("user/profile", {{"alias", "nobody"}}).Code(), 662);

    EXPECT_EQ(player_.Post("user/complain", {{"alias", alias}}).Code(), 200);
    // A second complaint about the same player gets its own code, distinct from the 662 for an
    // unknown alias.
    EXPECT_EQ(player_.Post("user/complain", {{"alias", alias}}).Code(), 664);
    EXPECT_EQ(player_.Post("user/complain", {{"alias", "nobody"}}).Code(), 662);
    // Complaining about oneself is treated as a bad request, though the alias exists.
    EXPECT_EQ(player_.Post("user/complain", {{"alias", Info(player_)["alias"]}}).Code(), 400);
}

TEST_F(AccountTest, RewardedAdsAreCountedPerDayUpToTheLimit) {
    // Ten views, numbered 0 to 9, fill the day's limit for this type; the next one is the eleventh
    // and gets 685.
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(player_.Post("user/ads_watched", {{"type", "3"}, {"id", std::to_string(i)}}).Code(), 200);
    EXPECT_EQ(player_.Post("user/ads_watched", {{"type", "3"}, {"id", "11"}}).Code(), 685);
    EXPECT_EQ(player_.Post("user/ads_watched", {{"type", "1"}, {"id", "11"}}).Code(), 200) << "another kind";
    // An unknown type is a bad request and not a matter of the limit.
    EXPECT_EQ(player_.Post("user/ads_watched", {{"type", "9"}, {"id", "11"}}).Code(), 400);
    // A full 24 hours lands on the next day whatever the hour the clock stood at.
    harness_.Clock().Advance(std::chrono::hours(24));
    EXPECT_EQ(player_.Post("user/ads_watched", {{"type", "3"}, {"id", "11"}}).Code(), 200) << "a new day";
}

TEST_F(AccountTest, RatingTheAppIsRewardedOnce) {
    // Status -1 is accepted but pays nothing, and it leaves the reward open: the rating of 5 below
    // still earns it.
    const Fields closed = {{"status", "-1"}, {"reason", "[]"}, {"extra_reason", ""}};
    const Reply noReward = player_.Post("user/rate_app", closed);
    ASSERT_EQ(noReward.Code(), 200);
    EXPECT_TRUE(noReward.Data()["received_items"].empty());

    const Fields rated = {{"status", "5"}, {"reason", "[1,3]"}, {"extra_reason", "more ships"}};
    const Reply reward = player_.Post("user/rate_app", rated);
    ASSERT_EQ(reward.Code(), 200);
    ASSERT_EQ(reward.Data()["received_items"].size(), 1u);
    EXPECT_EQ(reward.Data()["received_items"][0]["count"], 20);
    // The same rating is accepted again, this time with no items.
    EXPECT_TRUE(player_.Post("user/rate_app", rated).Data()["received_items"].empty());
    EXPECT_EQ(Info(player_)["rate_app_status"], 5);

    EXPECT_EQ(player_.Post("user/rate_app", {{"status", "6"}, {"reason", "[]"}, {"extra_reason", ""}}).Code(), 400);
    // Here the reason is at fault: [x] is not valid JSON.
    EXPECT_EQ(player_.Post("user/rate_app", {{"status", "1"}, {"reason", "[x]"}, {"extra_reason", ""}}).Code(), 400);
}

TEST_F(AccountTest, PlatformAccountsAreBoundByTheirVerifiedToken) {
    // A new device signs in: a key, then an account bound to the platform player.
    ProtocolClient device(harness_.Router());
    // This makes a key with no account behind it; create_user then binds the account to that key.
    device.GenerateKey();
    const Fields sailor = {{"social_type", "4"}, {"social_token", Token("sailor")}};
    // Signed with a different key, so the signature does not match.
    EXPECT_EQ(device.Post("social/create_user", {{"social_type", "4"}, {"social_token", Token("sailor", "other")}}).Code(),
              606);
    // The token itself is good, but it does not count for social type 1.
    EXPECT_EQ(device.Post("social/create_user", {{"social_type", "1"}, {"social_token", Token("sailor")}}).Code(), 606);
    ASSERT_EQ(device.Post("social/create_user", sailor).Code(), 200);
    EXPECT_EQ(Info(device)["social_type"], 4);
    EXPECT_EQ(Info(device)["social_user_id"], "sailor");

    // Another device of the same player: 630, then the key of the bound account.
    ProtocolClient second(harness_.Router());
    second.GenerateKey();
    EXPECT_EQ(second.Post("social/create_user", sailor).Code(), 630);
    // Raw sends the query as it is given, so the test works out the code itself, from the device's
    // salt and the same two fields it sends.
    const std::string code = second.Code(second.salt, sailor);
    const Reply found = second.Raw("GET", "/api/social/user", ProtocolClient::Encode(Fields{{"code", code}, sailor[0], sailor[1]}));
    ASSERT_EQ(found.Code(), 200);
    EXPECT_EQ(found.Data()["ukey"], device.ukey);
    // The second device takes over both key and salt; the salt sits at the top of the reply body,
    // outside its data.
    second.ukey = found.Data()["ukey"];
    second.salt = found.body["salt2"];
    EXPECT_EQ(Info(second)["id"], UserOf(device)) << "the reply's salt belongs to the key handed out";
    const Reply forged =
        second.Raw("GET", "/api/social/user", ProtocolClient::Encode(Fields{{"code", "0123456789ab"}, sailor[0], sailor[1]}));
    EXPECT_EQ(forged.Code(), 600);
    // Correctly signed and coded, but no account is bound to this player yet, hence 605 and not
    // 600 or 606.
    const Fields stranger = {{"social_type", "4"}, {"social_token", Token("stranger")}};
    EXPECT_EQ(second.Raw("GET", "/api/social/user",
                         ProtocolClient::Encode(Fields{{"code", second.Code(second.salt, stranger)}, stranger[0], stranger[1]}))
                  .Code(),
              605);

    // The guest links: 604 for a platform account bound elsewhere, then its own, with the gift.
    EXPECT_EQ(player_.Post("social/add", sailor).Code(), 604);
    // Works because the lookup above only searched and bound nothing to this player.
    ASSERT_EQ(player_.Post("social/add", stranger).Code(), 200);
    EXPECT_EQ(player_.Post("social/add", stranger).Code(), 200) << "binding again changes nothing";
    // The guest is now bound to stranger, so a different platform player is refused even though
    // nobody else has it.
    EXPECT_EQ(player_.Post("social/add", {{"social_type", "4"}, {"social_token", Token("third")}}).Code(), 686);
    const Reply gifts = player_.Get("user/gifts");
    // Two accepted posts, yet a single gift: only the first one bound anything.
    ASSERT_EQ(gifts.Data()["gifts"].size(), 1u);
    EXPECT_EQ(gifts.Data()["gifts"][0]["from_type"], 1);
}

TEST_F(AccountTest, WithoutAGameServicesKeyPlatformLoginIsRefused) {
    // A harness of its own, since the fixture's is built with default options. The refusal is the
    // same 606 that a wrongly signed token gets.
    ServerHarness keyless(ServerHarness::Options{.gameServicesKey = ""});
    ProtocolClient device(keyless.Router());
    device.GenerateKey();
    EXPECT_EQ(device.Post("social/create_user", {{"social_type", "4"}, {"social_token", Token("sailor", "")}}).Code(), 606);
}

TEST_F(AccountTest, SessionsLiveWhileContinuedAndReportsKeepNoQueries) {
    // Sends the key and the fields as the request body, with an empty query and no code field,
    // unlike the signed requests built elsewhere in these tests.
    const auto post = [this](const std::string& path, const Fields& fields) {
        Fields all = {{"ukey", player_.ukey}};
        all.insert(all.end(), fields.begin(), fields.end());
        return player_.Raw("POST", "/api/" + path, "", ProtocolClient::Encode(all));
    };
    const Reply started = post("analytics/session/start", {});
    ASSERT_EQ(started.Code(), 200);
    const std::string id = std::to_string(started.Data()["session_id"].get<std::int64_t>());
    EXPECT_EQ(started.body["salt2"], "");
    EXPECT_EQ(post("analytics/session/continue", {{"session_id", id}}).Code(), 200);
    EXPECT_EQ(post("analytics/session/continue", {{"session_id", "999"}}).Code(), 203);
    harness_.Clock().Advance(std::chrono::hours(1));
    // After an hour without a continue the session is over, and the reply is the same 203 as for
    // an id that never existed.
    EXPECT_EQ(post("analytics/session/continue", {{"session_id", id}}).Code(), 203);
    // The refused continues did not open new sessions.
    EXPECT_EQ(Info(player_)["total_session"], 1);

    ASSERT_EQ(post("analytics/report", {{"code", "500"},
                                         {"message", "http://127.0.0.1/api/user/info?ukey=" + player_.ukey + "&code=abc oops"}})
                  .Code(),
              200);
    // No WHERE is needed, as this test's store holds the one report just posted.
    const std::string kept = Store().QueryRow("SELECT message FROM reports")->Text(0);
    // The text from the question mark up to the next space becomes dots, so the player's key is
    // not kept, while the trailing " oops" stays.
    EXPECT_EQ(kept, "http://127.0.0.1/api/user/info?... oops");
}

}  // namespace
}  // namespace ServerTest
