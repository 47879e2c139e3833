// The two listeners over real sockets: the API's HTTP details (Date header, body cap, loopback
// only) and the bundle listener, which serves the files of its folder and nothing outside it.
#include <gtest/gtest.h>

#include <fstream>

#include <httplib.h>

#include "ServerHarness.h"
#include "server/bundles/BundleServer.h"
#include "server/core/Clock.h"

namespace ServerTest {
namespace {

TEST(HttpTest, TheApiAnswersOverHttpWithTheServersDateAndRefusesAnOversizedBody) {
    ServerHarness harness;
    httplib::Client client("127.0.0.1", harness.Server().ApiPort());
    const auto settings = client.Get("/api/settings/info");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->status, 200);
    EXPECT_EQ(settings->get_header_value("Date"), "Mon, 28 Dec 2026 10:00:00 GMT");
    EXPECT_EQ(nlohmann::json::parse(settings->body)["code"], 200);

    const auto big = client.Post("/api/user/nickname", std::string(1024 * 1024, 'a'), "application/x-www-form-urlencoded");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->status, 413);
    const auto missing = client.Get("/api/no/such");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
}

class BundleServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root_.Path() / "Android" / "localization");
        std::ofstream(root_.Path() / "Android" / "Android") << "manifest";
        std::ofstream(root_.Path() / "Android" / "localization" / "texts") << "texts";
        std::ofstream(outside_.Path() / "secret") << "secret";
        std::filesystem::create_symlink(outside_.Path() / "secret", root_.Path() / "Android" / "link-out");
        std::filesystem::create_symlink(root_.Path() / "Android" / "Android", root_.Path() / "Android" / "link-in");
        port_ = server_.Listen(0);
    }

    int Status(const std::string& path, std::string* body = nullptr) {
        httplib::Client client("127.0.0.1", port_);
        const auto reply = client.Get(path);
        if (!reply)
            return -1;
        if (body)
            *body = reply->body;
        return reply->status;
    }

    TestSupport::TempFolder root_{"ornavel-bundles"};
    TestSupport::TempFolder outside_{"ornavel-outside"};
    Ornavel::Server::BundleServer server_{root_.Path()};
    int port_ = 0;
};

TEST_F(BundleServerTest, ServesTheFilesOfItsFolderAndNothingElse) {
    std::string body;
    EXPECT_EQ(Status("/bundles/Android/Android", &body), 200);
    EXPECT_EQ(body, "manifest");
    EXPECT_EQ(Status("/bundles/Android/localization/texts", &body), 200);
    EXPECT_EQ(body, "texts");
    EXPECT_EQ(Status("/bundles/Android/link-in"), 200) << "a link that stays inside";

    for (const char* path : {"/bundles/Android/missing", "/bundles/Android/localization", "/bundles/",
                             "/bundles/Android/../../secret", "/bundles/Android/%2e%2e/%2e%2e/secret",
                             "/bundles/Android//Android", "/bundles/./Android/Android", "/bundles/Android/link-out",
                             "/Android/Android", "/bundles/Android\\Android"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Status(path), 404);
    }
    httplib::Client client("127.0.0.1", port_);
    const auto post = client.Post("/bundles/Android/Android", "x", "text/plain");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->status, 405);
}

TEST_F(BundleServerTest, ResolvesRequestPathsWithoutTheNetwork) {
    EXPECT_EQ(server_.Resolve("/bundles/Android/Android"),
              std::filesystem::canonical(root_.Path() / "Android" / "Android"));
    EXPECT_EQ(server_.Resolve("/bundles/Android/link-out"), std::nullopt);
    EXPECT_EQ(server_.Resolve(std::string("/bundles/Android/Android\0x", 25)), std::nullopt);
}

}  // namespace
}  // namespace ServerTest
