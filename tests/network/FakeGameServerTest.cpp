// The fake game server refuses what the real one would, so the end-to-end tests cannot pass
// against a server that accepts anything. Driven by a bare HTTP client, without the game's code.
#include "support/FakeGameServer.h"

#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/HttpClient.h"
#include "support/TestCertificates.h"

namespace {

using namespace std::chrono_literals;
using Platform::HttpMethod;
using Platform::HttpRequest;
using Platform::HttpResponse;
using TestSupport::FakeGameServer;

constexpr const char* kFirstSalt = "f1rst-salt";

class FakeGameServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(client_.SetExtraCaFile(TestSupport::TestCertificates::Shared().CaFile()));
        server_.AddUserKey("K3Y");
        server_.SetSecondSalt("s3cond-salt");
    }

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
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!transfer->IsDone() && std::chrono::steady_clock::now() < deadline) {
            client_.Pump();
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_TRUE(transfer->IsDone());
        return transfer->Response();
    }

    static nlohmann::json Envelope(const HttpResponse& response) {
        return nlohmann::json::parse(response.body, nullptr, false);
    }

    static std::string Sign(const std::string& second, const std::string& third) {
        return FakeGameServer::Sign(kFirstSalt, second, third);
    }

    FakeGameServer server_{kFirstSalt};
    Platform::HttpClient client_;
};

TEST_F(FakeGameServerTest, RefusesWrongSignaturesKeysAndHeaders) {
    struct Case {
        const char* name;
        HttpMethod method;
        const char* path;
        HttpRequest::Fields fields;
        int code;
    };
    const Case cases[] = {
        {"valid", HttpMethod::Get, "user/info", {{"ukey", "K3Y"}, {"code", Sign("s3cond-salt", "")}}, 200},
        {"signature over other values",
         HttpMethod::Post,
         "ship/create",
         {{"ukey", "K3Y"}, {"code", Sign("s3cond-salt", "ship_type_id3")}, {"ship_type_id", "4"}},
         600},
        {"signature with another salt",
         HttpMethod::Get,
         "user/info",
         {{"ukey", "K3Y"}, {"code", Sign("old-salt", "")}},
         600},
        {"no signature", HttpMethod::Get, "user/info", {{"ukey", "K3Y"}}, 600},
        {"unknown key",
         HttpMethod::Get,
         "user/info",
         {{"ukey", "NOPE"}, {"code", Sign("s3cond-salt", "")}},
         202},
        {"no key", HttpMethod::Get, "user/info", {{"code", Sign("s3cond-salt", "")}}, 202},
        {"round form, code first",
         HttpMethod::Post,
         "match/round",
         {{"code", Sign("s3cond-salt", "match_id17attack40")},
          {"ukey", "K3Y"},
          {"match_id", "17"},
          {"attack", "40"}},
         200},
        {"bare settings", HttpMethod::Get, "settings/info", {}, 200},
        {"unsigned battle event info",
         HttpMethod::Get,
         "battle_event/info",
         {{"ukey", "K3Y"}, {"battle_event_id", "9"}},
         200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each accepted request moves the salt on; every case signs with this one.
        server_.SetSecondSalt("s3cond-salt");
        const HttpResponse response = Send(c.method, c.path, c.fields);
        EXPECT_EQ(response.status, 200);
        EXPECT_TRUE(response.headers.Has("Date"));
        EXPECT_EQ(Envelope(response).value("code", -1), c.code) << response.body;
    }
    EXPECT_EQ(server_.Refusals().size(), 5u);

    const HttpResponse missing =
        Send(HttpMethod::Get, "settings/info", {}, {{"os-type", "Android"}, {"app-version", "1.0"}});
    EXPECT_EQ(missing.status, 400) << "no bundle-version header";
}

TEST_F(FakeGameServerTest, IssuesASaltOnlyWithAcceptedRepliesOfRotatingPaths) {
    const HttpResponse settings = Send(HttpMethod::Get, "settings/info", {});
    EXPECT_EQ(server_.SecondSalt(), "s3cond-salt") << "settings keep the salt";
    const std::string decoy = Envelope(settings).value("salt2", "");
    EXPECT_FALSE(decoy.empty());

    const HttpResponse salt = Send(HttpMethod::Get, "user/generate_salt", {{"ukey", "K3Y"}});
    const std::string issued = Envelope(salt).value("salt2", "");
    EXPECT_EQ(server_.SecondSalt(), issued);

    EXPECT_EQ(
        Envelope(Send(HttpMethod::Get, "user/info", {{"ukey", "K3Y"}, {"code", Sign(decoy, "")}}))["code"],
        600);
    EXPECT_EQ(
        Envelope(Send(HttpMethod::Get, "user/info", {{"ukey", "K3Y"}, {"code", Sign(issued, "")}}))["code"],
        200);

    const HttpResponse key = Send(HttpMethod::Get, "user/generate_key", {});
    const std::string newKey = Envelope(key)["data"].value("ukey", "");
    ASSERT_FALSE(newKey.empty());
    const std::string keySalt = Envelope(key).value("salt2", "");
    EXPECT_EQ(Envelope(Send(HttpMethod::Post, "user/create",
                            {{"ukey", newKey}, {"code", Sign(keySalt, "")}}))["code"],
              200)
        << "a new key and its salt are good for the next request";
}

}  // namespace
