// The fake game server refuses what the real one would, so the end-to-end tests cannot pass
// against a server that accepts anything. Driven by a bare HTTP client, without the game's code.
#include "support/FakeGameServer.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/http/HttpClient.h"
#include "support/TestCertificates.h"

namespace {

using namespace std::chrono_literals;
using Platform::HttpMethod;
using Platform::HttpRequest;
using Platform::HttpResponse;
using TestSupport::FakeGameServer;

// The first ingredient of a signature; the server under test and Sign get the same text. The
// second ingredient is the salt that moves on with accepted requests, the third the operation's
// parameters. A case that should fail on its signature therefore changes the second or the third
// and leaves this one alone.
constexpr const char* kFirstSalt = "f1rst-salt";

class FakeGameServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(client_.SetExtraCaFile(TestSupport::TestCertificates::Shared().CaFile()));
        server_.AddUserKey("K3Y");
        server_.SetSecondSalt("s3cond-salt");
    }

    // Sends one request and blocks until it is done. The fields travel in the order given, which
    // the server checks, as the query of a GET or the form of a POST. Headers passed in replace
    // the default three as a whole, so a test can leave one out.
    HttpResponse Send(HttpMethod method, const std::string& path, HttpRequest::Fields fields,
                      HttpRequest::Fields headers = {
                          {"os-type", "Android"}, {"app-version", "1.0"}, {"bundle-version", "3"}}) {
        HttpRequest request;
        request.method = method;
        request.url = server_.ApiUrl() + path;
        (method == HttpMethod::Get ? request.query : request.form) = std::move(fields);
        request.headers = std::move(headers);
        request.timeout = 5000ms;
        const auto transfer = client_.Send(std::move(request));
        // Twice the request's own time-out of 5 s, so a transfer that never finishes fails the
        // test instead of hanging it.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!transfer->IsDone() && std::chrono::steady_clock::now() < deadline) {
            // No frame loop runs here, so the client has to be pumped by hand.
            client_.Pump();
            std::this_thread::sleep_for(1ms);
        }
        // An ASSERT does not compile in a function that returns a value, so the test carries on
        // after this failure.
        EXPECT_TRUE(transfer->IsDone());
        return transfer->Response();
    }

    // With exceptions turned off, a body that is not JSON parses to a discarded value. Looking up
    // a member of that value throws, which gtest reports as a failure of the test.
    static nlohmann::json Envelope(const HttpResponse& response) {
        return nlohmann::json::parse(response.body, nullptr, false);
    }

    // `third` is each parameter's name directly followed by its value, without separators:
    // ship_type_id = 4 is signed as "ship_type_id4". It is empty for an operation without
    // parameters, and ukey and code are not part of it.
    static std::string Sign(const std::string& second, const std::string& third) {
        return FakeGameServer::Sign(kFirstSalt, second, third);
    }

    // Declared before the client, so it is destroyed after it and outlives any transfer the client
    // still holds.
    FakeGameServer server_{kFirstSalt};
    Platform::HttpClient client_;
};

// The 28 fields of a round, all zero but the match, and the signature over them.
HttpRequest::Fields RoundForm(const std::string& salt, bool swapLastTwo = false) {
    // The order matters: it is both the order signed and the order sent.
    std::vector<std::string> names = {
        "match_id",      "lucky_chip_type", "no_more_steps", "round_number",        "attack",
        "defense",       "buff_heart",      "buff_octopus",  "buff_parrot",         "buff_scatter",
        "buff_spyglass", "boost_catch",     "boost_clean",   "boost_shuffle",       "boost_hint",
        "combo_max",     "combo_5x",        "combo_7x",      "collect_four_in_row", "collect_five_in_row",
        "chip_wheel",    "chip_bomb",       "chip_blades",   "chip_cannon",         "chip_barrel",
        "chip_revolver", "chip_shield",     "chip_parrot"};
    // Exchanges chip_shield and chip_parrot before anything is signed. The signature then still
    // matches the form, and only the order is left to refuse.
    if (swapLastTwo) {
        std::swap(names[26], names[27]);
    }
    HttpRequest::Fields values;
    std::string third;
    for (const auto& name : names) {
        values.emplace_back(name, name == "match_id" ? "17" : "0");
        // Grows as "match_id17lucky_chip_type0" and so on.
        third += values.back().first + values.back().second;
    }
    HttpRequest::Fields form = {{"code", FakeGameServer::Sign(kFirstSalt, salt, third)}, {"ukey", "K3Y"}};
    form.insert(form.end(), values.begin(), values.end());
    return form;
}

// Two kinds of refusal are told apart. A request of the wrong shape gets an HTTP error status,
// while a well-formed one with a bad key or signature gets status 200 and the refusal code in its
// envelope.
TEST_F(FakeGameServerTest, RefusesWrongOperationsSignaturesKeysAndHeaders) {
    struct Case {
        const char* name;
        HttpMethod method;
        const char* path;
        HttpRequest::Fields fields;
        int status;
        int code;  // of the envelope, when the status is 200
    };
    const std::string salt = "s3cond-salt";
    // In "signature over other values" the signed text is "ship_type_id3" but the form says 4, so
    // the shape is right and the envelope answers 600. The later cases with wrong parameters sign
    // exactly what they send, which leaves the shape as the only reason for their 400.
    const Case cases[] = {
        {"valid", HttpMethod::Get, "user/info", {{"ukey", "K3Y"}, {"code", Sign(salt, "")}}, 200, 200},
        {"signature over other values",
         HttpMethod::Post,
         "ship/create",
         {{"ukey", "K3Y"}, {"code", Sign(salt, "ship_type_id3")}, {"ship_type_id", "4"}},
         200,
         600},
        {"signature with another salt",
         HttpMethod::Get,
         "user/info",
         {{"ukey", "K3Y"}, {"code", Sign("old-salt", "")}},
         200,
         600},
        {"unknown key", HttpMethod::Get, "user/info", {{"ukey", "NOPE"}, {"code", Sign(salt, "")}}, 200, 202},
        {"round form, code first", HttpMethod::Post, "match/round", RoundForm(salt), 200, 200},
        {"bare settings", HttpMethod::Get, "settings/info", {}, 200, 200},
        {"settings with a key",
         HttpMethod::Get,
         "settings/info",
         {{"ukey", "K3Y"}, {"code", Sign(salt, "")}},
         200,
         200},
        {"unsigned battle event info",
         HttpMethod::Get,
         "battle_event/info",
         {{"ukey", "K3Y"}, {"battle_event_id", "9"}},
         200,
         200},
        {"finish without its optional match",
         HttpMethod::Post,
         "match/finish",
         {{"ukey", "K3Y"}, {"code", Sign(salt, "")}},
         200,
         200},
        {"finish with its optional match",
         HttpMethod::Post,
         "match/finish",
         {{"ukey", "K3Y"}, {"code", Sign(salt, "match_id4")}, {"match_id", "4"}},
         200,
         200},

        // The form of the operation: a real server does not take another.
        {"no such route", HttpMethod::Get, "user/inf0", {{"ukey", "K3Y"}, {"code", Sign(salt, "")}}, 404, 0},
        {"wrong method",
         HttpMethod::Get,
         "ship/create",
         {{"ukey", "K3Y"}, {"code", Sign(salt, "ship_type_id3")}, {"ship_type_id", "3"}},
         405,
         0},
        {"no signature", HttpMethod::Get, "user/info", {{"ukey", "K3Y"}}, 400, 0},
        {"no key", HttpMethod::Get, "user/info", {{"code", Sign(salt, "")}}, 400, 0},
        {"parameters swapped, signed as sent",
         HttpMethod::Post,
         "ship/skin/current",
         {{"ukey", "K3Y"}, {"code", Sign(salt, "skin_id7ship_id4")}, {"skin_id", "7"}, {"ship_id", "4"}},
         400,
         0},
        {"a parameter missing",
         HttpMethod::Post,
         "stuff/buy",
         {{"ukey", "K3Y"}, {"code", Sign(salt, "stuff_type_id8")}, {"stuff_type_id", "8"}},
         400,
         0},
        {"a parameter too many",
         HttpMethod::Get,
         "user/info",
         {{"ukey", "K3Y"}, {"code", Sign(salt, "id1")}, {"id", "1"}},
         400,
         0},
        {"a parameter misnamed",
         HttpMethod::Post,
         "user/emotion/current",
         {{"ukey", "K3Y"}, {"code", Sign(salt, "emotion_type_id3")}, {"emotion_type_id", "3"}},
         400,
         0},
        {"ukey and code the wrong way round",
         HttpMethod::Get,
         "user/info",
         {{"code", Sign(salt, "")}, {"ukey", "K3Y"}},
         400,
         0},
        {"round fields out of order", HttpMethod::Post, "match/round", RoundForm(salt, true), 400, 0},
        {"the key where none is sent", HttpMethod::Get, "user/generate_key", {{"ukey", "K3Y"}}, 400, 0},
    };
    // Counts the cases that expect a refusal, to compare with the server's own list.
    std::size_t refused = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each accepted request moves the salt on; every case signs with this one.
        server_.SetSecondSalt(salt);
        const HttpResponse response = Send(c.method, c.path, c.fields);
        EXPECT_EQ(response.status, c.status) << response.body;
        EXPECT_TRUE(response.headers.Has("Date"));
        // Only these replies are parsed as an envelope. The default of -1 matches no expected
        // code, so a missing code fails too.
        if (c.status == 200) {
            EXPECT_EQ(Envelope(response).value("code", -1), c.code) << response.body;
        }
        // The conditional covers the whole `||`: 3 envelope refusals and 11 error statuses add up
        // to 14.
        refused += c.status != 200 || c.code != 200 ? 1 : 0;
    }
    EXPECT_EQ(server_.Refusals().size(), refused);

    // The same bare settings request was accepted above, so the absent header is the only
    // difference.
    const HttpResponse missing =
        Send(HttpMethod::Get, "settings/info", {}, {{"os-type", "Android"}, {"app-version", "1.0"}});
    EXPECT_EQ(missing.status, 400) << "no bundle-version header";
}

TEST_F(FakeGameServerTest, IssuesASaltOnlyWithAcceptedRepliesOfRotatingPaths) {
    const HttpResponse settings = Send(HttpMethod::Get, "settings/info", {});
    EXPECT_EQ(server_.SecondSalt(), "s3cond-salt") << "settings keep the salt";
    // The settings reply carries a salt although the server does not adopt it; the request signed
    // with it below must be refused.
    const std::string decoy = Envelope(settings).value("salt2", "");
    EXPECT_FALSE(decoy.empty());

    const HttpResponse salt = Send(HttpMethod::Get, "user/generate_salt", {{"ukey", "K3Y"}});
    const std::string issued = Envelope(salt).value("salt2", "");
    EXPECT_EQ(server_.SecondSalt(), issued);

    // Goes before the request signed with the issued salt: that one then also shows that a refusal
    // leaves the salt in force.
    EXPECT_EQ(
        Envelope(Send(HttpMethod::Get, "user/info", {{"ukey", "K3Y"}, {"code", Sign(decoy, "")}}))["code"],
        600);
    EXPECT_EQ(
        Envelope(Send(HttpMethod::Get, "user/info", {{"ukey", "K3Y"}, {"code", Sign(issued, "")}}))["code"],
        200);

    // Sent without fields, since the server refuses a key on this path.
    const HttpResponse key = Send(HttpMethod::Get, "user/generate_key", {});
    const std::string newKey = Envelope(key)["data"].value("ukey", "");
    ASSERT_FALSE(newKey.empty());
    const std::string keySalt = Envelope(key).value("salt2", "");
    // This key was never registered through AddUserKey; the server knows it only from having
    // issued it.
    EXPECT_EQ(Envelope(Send(HttpMethod::Post, "user/create",
                            {{"ukey", newKey}, {"code", Sign(keySalt, "")}}))["code"],
              200)
        << "a new key and its salt are good for the next request";
}

}  // namespace

namespace {

// Requests still arriving while the server goes must never read its state after it was freed
// (the sanitizer build shows it): the server stops answering before its state is destroyed.
TEST(FakeGameServerLifetime, RequestsArrivingDuringDestructionNeverReadFreedState) {
    // Held by pointer so that the test can destroy it at a chosen moment, while the sender is
    // still running.
    auto server = std::make_unique<FakeGameServer>(kFirstSalt);
    server->AddUserKey("K3Y");
    // Built beforehand, so the sender never touches the server object itself.
    const std::string url = server->ApiUrl() + "user/info";
    std::atomic<bool> stop{false};
    std::atomic<int> answered{0};
    // One client on its own thread keeps eight requests on their way until told to stop.
    std::thread sender([&] {
        Platform::HttpClient client;
        // If this fails, nothing is ever answered and the count checked below reports it.
        if (!client.SetExtraCaFile(TestSupport::TestCertificates::Shared().CaFile())) {
            return;
        }
        std::vector<Platform::HttpHandle> transfers;
        while (!stop) {
            std::erase_if(transfers, [&](const Platform::HttpHandle& transfer) {
                if (transfer->IsDone()) {
                    // Counts transfers that are done, whether they succeeded or failed.
                    ++answered;
                    return true;
                }
                return false;
            });
            while (transfers.size() < 8) {
                HttpRequest request;
                request.method = HttpMethod::Get;
                request.url = url;
                // The code is no computed signature; a refusal serves as well as an acceptance
                // here.
                request.query = {{"ukey", "K3Y"}, {"code", "0"}};
                request.timeout = 2000ms;
                transfers.push_back(client.Send(std::move(request)));
            }
            client.Pump();
            std::this_thread::sleep_for(1ms);
        }
    });
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // Waits until traffic is flowing steadily before the server is taken away.
    while (answered < 40 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    // Not an ASSERT: returning here would destroy a joinable thread, which terminates the program.
    EXPECT_GE(answered, 40);
    // Must come before `stop`, or no requests would be arriving during the destruction.
    server.reset();
    stop = true;
    // The sender uses `stop`, `answered` and `url` by reference, so it has to end before they do.
    sender.join();
}

}  // namespace
