// The protocol checks every route gets from the router: the key, the signature and its salt
// window, fields, the body cap, paths and methods, replays, the envelope and the Date header.
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "ServerHarness.h"
#include "server/core/Accounts.h"
#include "server/core/Crypto.h"
#include "server/core/Keys.h"
#include "server/core/ServerLog.h"

namespace ServerTest {
namespace {

// Gives each test its own server and a client that already has an account, so rows and salts
// counted in one test owe nothing to another.
class RouterTest : public ::testing::Test {
protected:
    void SetUp() override { client_.CreateGuest(); }

    // Needs the account that SetUp created; for a key without one there would be no id to read.
    std::int64_t UserId() { return *Ornavel::Server::Keys::UserOf(harness_.Server().GetStore(), client_.ukey); }
    // Reads the store directly. Asking through the router would issue a new salt and disturb what
    // the tests measure.
    std::string Nickname() {
        return harness_.Server().GetStore().QueryRow("SELECT nickname FROM accounts WHERE id = ?", UserId())->Text(0);
    }

    // Declared before the client, which is built on this harness's router and so has to be
    // destroyed first.
    ServerHarness harness_;
    ProtocolClient client_{harness_.Router()};
};

// A refusal comes in two forms: HTTP status 200 with the reason as a code in the envelope, or a
// bare HTTP error.
struct Case {
    const char* name;
    std::function<Reply(ProtocolClient&)> send;
    int status;
    int code;  // -1: no envelope
};

TEST_F(RouterTest, EachBadRequestIsAnsweredClearlyAndChangesNothing) {
    const std::vector<Case> cases = {
        {"a signature over a wrong salt",
         [](ProtocolClient& c) { return c.PostSignedWith("not-the-salt", "user/nickname", {{"nickname", "Bad"}}); },
         200, 600},
        {"a signature over other field values",
         [](ProtocolClient& c) {
             // The signature is made with the right salt but for the nickname Other, while the
             // body says Bad.
             auto query = "ukey=" + c.ukey + "&code=" + c.Code(c.salt, {{"nickname", "Other"}}) + "&nickname=Bad";
             return c.Raw("POST", "/api/user/nickname", "", query);
         },
         200, 600},
        {"no signature at all",
         [](ProtocolClient& c) { return c.Raw("POST", "/api/user/nickname", "", "ukey=" + c.ukey + "&nickname=Bad"); },
         200, 600},
        {"an unknown key",
         [](ProtocolClient& c) {
             // A copy takes the unknown key, so the fixture's client keeps its own for the cases
             // that follow.
             ProtocolClient stranger = c;
             stranger.ukey = "0123456789abcdef0123456789abcdef";
             return stranger.Post("user/nickname", {{"nickname", "Bad"}});
         },
         200, 202},
        {"no key",
         [](ProtocolClient& c) {
             // The signature is right for the field, yet without a key there is no salt to check
             // it against, so the answer is 202 and not 600.
             return c.Raw("POST", "/api/user/nickname", "", "code=" + c.Code(c.salt, {{"nickname", "Bad"}}) +
                                                                "&nickname=Bad");
         },
         200, 202},
        {"a signed field missing",
         [](ProtocolClient& c) { return c.Post("user/nickname", {}); }, 200, 404},
        {"an integer field that is none",
         [](ProtocolClient& c) { return c.Post("user/ads_watched", {{"type", "one"}, {"id", "7"}}); }, 200, 400},
        {"a body over the cap",
         [](ProtocolClient& c) {
             // 300 * 1024 is 307200 bytes. The request has neither key nor signature, and still
             // gets 413 and not 202: the size is judged first.
             return c.Raw("POST", "/api/user/nickname", "", "nickname=" + std::string(300 * 1024, 'a'));
         },
         413, -1},
        {"an unknown operation", [](ProtocolClient& c) { return c.Get("user/nothing"); }, 404, -1},
        {"a path outside the api", [](ProtocolClient& c) { return c.Raw("GET", "/user/info", ""); }, 404, -1},
        {"a GET of a POST operation", [](ProtocolClient& c) { return c.Get("user/nickname", {{"nickname", "Bad"}}); },
         405, -1},
        {"a signature over another player's salt",
         [](ProtocolClient& c) {
             // CreateGuest gives the copy a key and salt of its own. That salt is valid, but only
             // for the other key.
             ProtocolClient other = c;
             other.CreateGuest();
             return c.PostSignedWith(other.salt, "user/nickname", {{"nickname", "Bad"}});
         },
         200, 600},
        {"a salt request of an unknown key",
         [](ProtocolClient& c) { return c.Raw("GET", "/api/user/generate_salt", "ukey=nobody"); }, 200, 202},
    };
    const std::string nickname = Nickname();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Noted anew for each case, to show below that a refusal leaves the client's salt as it
        // was.
        const std::string salt = client_.salt;
        const Reply reply = c.send(client_);
        EXPECT_EQ(reply.status, c.status);
        if (c.code >= 0) {
            EXPECT_EQ(reply.Code(), c.code);
            EXPECT_FALSE(reply.Message().empty());
            // The default of a question mark makes a missing field fail too: the envelope must
            // carry salt2, and it must be empty.
            EXPECT_EQ(reply.body.value("salt2", "?"), "") << "a refusal issues no salt";
        } else {
            EXPECT_TRUE(reply.body.is_null());
        }
        EXPECT_EQ(client_.salt, salt);
        // Expected exactly once on refusals of both forms, those without an envelope included.
        EXPECT_EQ(reply.headers.count("Date"), 1u);
    }
    EXPECT_EQ(Nickname(), nickname);
    // The client is still in good standing after all that.
    EXPECT_EQ(client_.Post("user/nickname", {{"nickname", "Good"}}).Code(), 200);
    EXPECT_EQ(Nickname(), "Good");
}

TEST_F(RouterTest, AnyOfTheLastEightSaltsSignsAndAnOlderOneDoesNot) {
    std::vector<std::string> salts = {client_.salt};
    // Nine accepted requests after the first salt make ten salts, at indices 0 to 9, oldest first.
    for (int i = 0; i < 9; ++i) {
        ASSERT_EQ(client_.Get("user/info").Code(), 200);
        salts.push_back(client_.salt);
    }
    // The newest eight (indices 2..9) are accepted, index 1 and 0 are too old.
    for (std::size_t i = 0; i < salts.size(); ++i) {
        SCOPED_TRACE(i);
        // Code 662 comes after the signature has passed, so it proves the salt was accepted, while
        // 600 means it was not. As a refusal issues no salt, the window stands still while the
        // loop walks through it.
        EXPECT_EQ(client_.GetSignedWith(salts[i], "user/profile", {{"alias", "x"}}).Code(), i >= 2 ? 662 : 600);
    }
}

TEST_F(RouterTest, EveryAcceptedSignedReplyCarriesAFreshSaltAndTheEnvelope) {
    const std::string before = client_.salt;
    const Reply reply = client_.Get("user/info");
    ASSERT_EQ(reply.status, 200);
    EXPECT_EQ(reply.Code(), 200);
    EXPECT_EQ(reply.Message(), "OK");
    EXPECT_EQ(reply.body["salt2"].get<std::string>().size(), 32u);
    // The client takes over the salt of the reply by itself, so its next request is signed with
    // the new one.
    EXPECT_NE(client_.salt, before);
    EXPECT_TRUE(reply.Data().contains("info"));

    // The settings answer with and without a key and never issue a salt.
    const Reply bare = client_.Raw("GET", "/api/settings/info", "");
    EXPECT_EQ(bare.Code(), 200);
    EXPECT_EQ(bare.body["salt2"], "");
    EXPECT_TRUE(bare.Data().contains("app_android_version"));
    // Kept so that the signed request at the end can show this very salt still works after the
    // settings call.
    const std::string salt = client_.salt;
    const Reply keyed = client_.Get("settings/info", {}, false);
    EXPECT_EQ(keyed.Code(), 200);
    EXPECT_EQ(keyed.body["salt2"], "");
    EXPECT_EQ(client_.GetSignedWith(salt, "user/info").Code(), 200) << "the settings left the salt as it was";
}

TEST_F(RouterTest, ASignedPostSentAgainGetsItsFirstReplyAndIsCarriedOutOnce) {
    auto& store = harness_.Server().GetStore();
    const Fields fields = {{"type", "1"}, {"id", "5"}};
    // Signed once and written out by hand, so that exactly the same text can be sent again later.
    const std::string code = client_.Code(client_.salt, fields);
    const std::string body = "ukey=" + client_.ukey + "&code=" + code + "&type=1&id=5";
    const Reply first = client_.Raw("POST", "/api/user/ads_watched", "", body);
    ASSERT_EQ(first.Code(), 200);
    const std::string fresh = first.body["salt2"];
    ASSERT_FALSE(fresh.empty());

    // The reply was lost: the very same request comes again, as often as the client repeats it.
    const auto salts = store.QueryInt("SELECT count(*) FROM salts");
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Reply again = client_.Raw("POST", "/api/user/ads_watched", "", body);
        // Comparing the whole body covers salt2 as well: a client that lost the first reply still
        // gets the salt it needs to go on.
        EXPECT_EQ(again.body, first.body) << "the reply of the first time, with the salt it issued";
    }
    // Three sendings, one row: the repeats were answered from the kept reply and did not reach the
    // handler's work.
    EXPECT_EQ(store.QueryInt("SELECT count(*) FROM ads_watched"), 1);
    EXPECT_EQ(store.QueryInt("SELECT count(*) FROM salts"), salts) << "sending it again issued no salt";

    // Anything but the same request under that signature is refused, and changes nothing.
    const std::vector<std::pair<const char*, std::string>> others = {
        {"an unsigned field added", body + "&extra=1"},
        {"the fields in another order", "code=" + code + "&ukey=" + client_.ukey + "&type=1&id=5"},
    };
    // Both texts keep the signed fields type and id as they were, so the signature alone would not
    // tell them apart. The reply is kept for the exact request text, and another text under a used
    // signature gets 600.
    for (const auto& [name, text] : others) {
        const Reply reply = client_.Raw("POST", "/api/user/ads_watched", "", text);
        EXPECT_EQ(reply.Code(), 600) << name;
        EXPECT_EQ(reply.body["salt2"], "") << name;
    }
    EXPECT_EQ(store.QueryInt("SELECT count(*) FROM ads_watched"), 1);

    // The player goes on with the salt of the reply; a request signed with a salt that has left the
    // key's window is refused, sent again or not.
    client_.salt = fresh;
    // Each accepted request issues one salt, so a full window of them pushes out the salt that
    // signed the body above.
    for (int i = 0; i < Ornavel::Server::Keys::kSaltWindow; ++i)
        ASSERT_EQ(client_.Get("user/info").Code(), 200);
    EXPECT_EQ(client_.Raw("POST", "/api/user/ads_watched", "", body).Code(), 600);
    // The requests in between and the refused repeat have left no rows here either.
    EXPECT_EQ(store.QueryInt("SELECT count(*) FROM used_codes"), 0) << "kept replies go with their salts";
}

TEST_F(RouterTest, EncodedValuesArriveIntactAndTheSignatureCoversTheRawText) {
    // A bare plus sign in a form means a space, so this address survives only if it is encoded on
    // the way out and decoded once on the way in.
    const std::string email = "first.last+tag@example.com";
    ASSERT_EQ(client_.Post("user/email", {{"email", email}}).Code(), 200);
    EXPECT_EQ(harness_.Server().GetStore().QueryRow("SELECT email FROM accounts WHERE id = ?", UserId())->Text(0), email);
    // A report's message with the separators of a form in it.
    const std::string message = "a&b=c d?e";
    // Here code is a plain field of the report with the value 500, not a signature, and the route
    // accepts it.
    const auto reply = client_.Raw("POST", "/api/analytics/report", "",
                                   ProtocolClient::Encode({{"ukey", client_.ukey}, {"code", "500"}, {"message", message}}));
    ASSERT_EQ(reply.Code(), 200);
    // The separators before the question mark arrive intact. What follows it, here the letter e,
    // is stored as three dots.
    EXPECT_EQ(harness_.Server().GetStore().QueryRow("SELECT message FROM reports")->Text(0), "a&b=c d?...");
}

TEST_F(RouterTest, AHandlerThatRefusesOrFailsLeavesNoChangeBehind) {
    auto& router = harness_.Router();
    auto& store = harness_.Server().GetStore();
    const std::int64_t user = UserId();
    const std::int64_t gold = Ornavel::Server::Accounts::Balance(store, user, 1);
    // The credit of 1000 succeeds first, then the debit asks for far more than the balance holds
    // and is refused with 301. The credit must be undone along with it.
    router.Add({.method = Ornavel::Server::Method::Post, .path = "test/refuse", .handler = [](Ornavel::Server::Call& call) -> nlohmann::json {
                    Ornavel::Server::Accounts::Credit(call.store, call.userId, 1, 1000);
                    Ornavel::Server::Accounts::Debit(call.store, call.userId, 1, 100000000);
                    return nullptr;
                }});
    // The same credit, followed by an ordinary exception in place of a refusal; it is answered
    // with 500 and a fixed text.
    router.Add({.method = Ornavel::Server::Method::Post, .path = "test/fail", .handler = [](Ornavel::Server::Call& call) -> nlohmann::json {
                    Ornavel::Server::Accounts::Credit(call.store, call.userId, 1, 1000);
                    throw std::runtime_error("broken");
                }});
    const Reply refused = client_.Post("test/refuse");
    EXPECT_EQ(refused.Code(), 301);
    const Reply failed = client_.Post("test/fail");
    EXPECT_EQ(failed.Code(), 500);
    EXPECT_EQ(failed.Message(), "server error") << "the failure's own text stays in the server";
    // Compared after both calls: had either credit stayed, the balance would be 1000 higher.
    EXPECT_EQ(Ornavel::Server::Accounts::Balance(store, user, 1), gold);
    EXPECT_EQ(client_.Get("user/info").Code(), 200);
}

TEST_F(RouterTest, AKeyWithoutAccountMayOnlyCreateOne) {
    // A second client, since the fixture's own already has an account.
    ProtocolClient fresh(harness_.Router());
    ASSERT_EQ(fresh.GenerateKey().Code(), 200);
    // The key and its signature are accepted here, but there is no account behind them. Creating
    // one is allowed once; the second attempt gets 201 and leaves the first account usable.
    EXPECT_EQ(fresh.Get("user/info").Code(), 662);
    EXPECT_EQ(fresh.Post("user/create").Code(), 200);
    EXPECT_EQ(fresh.Post("user/create").Code(), 201);
    EXPECT_EQ(fresh.Get("user/info").Code(), 200);
}

TEST_F(RouterTest, MalformedInputIsRefusedWithoutHarm) {
    // The types are, in order, too large for 64 bits, a fraction, empty, negative, and a digit
    // followed by a zero byte. The last needs its explicit length of 2, or the string would end at
    // the zero byte and be a plain 1.
    const std::vector<std::pair<Fields, int>> adsCases = {
        {{{"type", "99999999999999999999"}, {"id", "1"}}, 400},
        {{{"type", "1.5"}, {"id", "1"}}, 400},
        {{{"type", ""}, {"id", "1"}}, 400},
        {{{"type", "-1"}, {"id", "1"}}, 400},
        {{{"type", std::string("1\0", 2)}, {"id", "1"}}, 400},
    };
    for (const auto& [fields, code] : adsCases) {
        SCOPED_TRACE(fields[0].second);
        EXPECT_EQ(client_.Post("user/ads_watched", fields).Code(), code);
    }
    // Five thousand opening brackets never close, and a parser that descends at each one would go
    // just as deep. The answer has to be an ordinary 400.
    EXPECT_EQ(client_.Post("user/tutorial_settings", {{"tutorial_settings", std::string(5000, '[')}}, false).Code(), 400);
    EXPECT_EQ(client_.Post("user/rate_app", {{"status", "1"}, {"reason", "[1,2.5]"}, {"extra_reason", ""}}).Code(), 400);
    // Broken escapes and stray separators are taken as text.
    EXPECT_EQ(client_.Raw("POST", "/api/user/nickname", "", "ukey=" + client_.ukey + "&&=&%zz%4&nickname").Code(), 600);
    // The settings need no field, so a query made only of broken pieces does no more than get
    // ignored.
    EXPECT_EQ(client_.Raw("GET", "/api/settings/info", "%%%&&==").Code(), 200);
    // Bytes that are no UTF-8 are stored as sent and answered with replacement characters.
    ASSERT_EQ(client_.Post("user/email", {{"email", "sail\xffor@example.com"}}).Code(), 200);
    const Reply info = client_.Get("user/info");
    ASSERT_EQ(info.Code(), 200);
    // JSON text has to be UTF-8, so the lone byte FF comes back as U+FFFD, the three bytes EF BF
    // BD. A nickname is held to more: the same byte is refused there with 400.
    EXPECT_EQ(info.Data()["info"]["email"], "sail\xef\xbf\xbdor@example.com");
    EXPECT_EQ(client_.Post("user/nickname", {{"nickname", "bad\xff"}}).Code(), 400);
}

TEST(ServerLogTest, TheLogNamesRequestsButHoldsNoKeySaltSignatureOrToken) {
    std::vector<std::string> lines;
    std::mutex mutex;
    // The sink holds references to the two locals above, so it must be taken out before they go.
    // The lock is for log lines that arrive from another thread.
    Ornavel::Server::ServerLog::SetSink([&](std::string_view line) {
        std::lock_guard lock(mutex);
        lines.emplace_back(line);
    });
    {
        ServerHarness harness(ServerHarness::Options{.log = true});
        ProtocolClient client(harness.Router());
        client.GenerateKey();
        std::vector<std::string> secrets = {client.ukey, client.salt};
        // Worked out before the request is sent, because the reply replaces the salt. It is the
        // signature that user/create then carries with no fields.
        secrets.push_back(client.Code(client.salt, {}));
        client.Post("user/create");
        secrets.push_back(client.salt);
        // The token is a player name, a dot and a keyed hash over that player, so this one is
        // genuine.
        const std::string token = "sailor." + Ornavel::Server::Crypto::HmacSha256Hex(kGameServicesKey, "player:sailor");
        secrets.push_back(client.Code(client.salt, {{"social_type", "4"}, {"social_token", token}}));
        client.Post("social/add", {{"social_type", "4"}, {"social_token", token}});
        // The same token with one character too many is a wrong one. It still contains the genuine
        // token, so one search covers both.
        client.Post("social/add", {{"social_type", "4"}, {"social_token", token + "x"}});
        client.Post("user/email", {{"email", "sailor@example.com"}});
        // The encoded line break would start a line of its own if the value were logged decoded,
        // hence the search for the word behind it.
        client.Raw("GET", "/api/user/info", "ukey=" + client.ukey + "&code=bad%0Aforged");
        secrets.insert(secrets.end(), {token, "sailor", "sailor@example.com", "forged"});
        // Removed before the lines are read without the lock, and while the harness is still
        // alive.
        Ornavel::Server::ServerLog::SetSink(nullptr);
        // Six requests were sent, so fewer lines would mean the log was off and the search below
        // had nothing to find.
        ASSERT_GE(lines.size(), 6u);
        // A line holds the method, the path and the status, and leaves out the query, where keys
        // and signatures travel.
        EXPECT_EQ(lines[0], "GET /api/user/generate_key -> 200");
        for (const std::string& line : lines)
            for (const std::string& secret : secrets)
                EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace ServerTest
