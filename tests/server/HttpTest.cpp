// The two listeners over real sockets: the API's HTTP details (Date header, body cap, loopback
// only), a server process killed right after it answered, and the bundle listener, which serves
// the files of its folder and nothing outside it.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>

#include <httplib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ServerHarness.h"
#include "server/bundles/BundleServer.h"
#include "server/core/Clock.h"
#include "server/core/Crypto.h"
#include "server/core/Store.h"

namespace ServerTest {
namespace {

// Sends requests to servers on loopback ports and checks status codes, bodies and what stays on
// disk. The API is tried first in-process through ServerHarness, then in a forked ServerProcess
// that hands its port back through a pipe and is killed, after which a new GameServer opens the
// same data folder. The bundle tests build a small folder tree with links leading in and out, and
// ask for it both over HTTP and through Resolve directly.
TEST(HttpTest, TheApiAnswersOverHttpWithTheServersDateAndRefusesAnOversizedBody) {
    ServerHarness harness;
    httplib::Client client("127.0.0.1", harness.Server().ApiPort());
    const auto settings = client.Get("/api/settings/info");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->status, 200);
    // A fixed value can match only because the header follows the server's clock and not the
    // system's.
    EXPECT_EQ(settings->get_header_value("Date"), "Mon, 28 Dec 2026 10:00:00 GMT");
    EXPECT_EQ(nlohmann::json::parse(settings->body)["code"], 200);

    // The body is 1,048,576 bytes, which is over the cap. The request after it shows that the
    // server still answers once it has refused one.
    const auto big = client.Post("/api/user/nickname", std::string(1024 * 1024, 'a'), "application/x-www-form-urlencoded");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->status, 413);
    const auto missing = client.Get("/api/no/such");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
}

// A server in a process of its own, killed with SIGKILL when the test is done with it.
class ServerProcess {
public:
    // The child starts the server and writes its port to the pipe; the parent blocks in read until
    // the port arrives or the pipe closes. If the pipe, the fork or the server's start fails,
    // Port() stays 0.
    explicit ServerProcess(const Ornavel::Server::GameServerOptions& options) {
        int ends[2] = {-1, -1};
        if (pipe(ends) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ends[0]);
            // An exception must not unwind into the child's copy of the test runner. For the same
            // reason the child leaves by _exit, which skips the exit handlers and static
            // destructors inherited from the parent.
            try {
                Ornavel::Server::Clock clock;
                Ornavel::Server::GameServer server(options, clock);
                server.Start();
                const int port = server.ApiPort();
                if (write(ends[1], &port, sizeof port) == static_cast<ssize_t>(sizeof port))
                    for (;;)
                        pause();
            } catch (...) {
            }
            _exit(1);
        }
        // The parent's write end has to be closed before the read: while it is open, a child that
        // died without writing would leave the read waiting forever.
        close(ends[1]);
        if (pid_ > 0 && read(ends[0], &port_, sizeof port_) != static_cast<ssize_t>(sizeof port_))
            port_ = 0;
        close(ends[0]);
    }
    ~ServerProcess() { Kill(); }
    // A copy would kill and wait for the same process twice.
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int Port() const { return port_; }
    // True when the process ended by the signal.
    bool Kill() {
        // kill with -1 would signal every process it may reach, and with 0 the test's own group,
        // so neither value may get past here.
        if (pid_ <= 0)
            return false;
        kill(pid_, SIGKILL);
        int status = 0;
        // Waiting also reaps the child. One that had already left through _exit gives false,
        // because it did not end by a signal.
        const bool killed = waitpid(pid_, &status, 0) == pid_ && WIFSIGNALED(status);
        // Makes a second Kill, such as the destructor's, a no-op, as the system may have given the
        // id to another process.
        pid_ = -1;
        return killed;
    }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

TEST(HttpTest, WhatAServerAnsweredIsThereAfterItsProcessIsKilled) {
    TestSupport::TempFolder data{"ornavel-killed"};
    Ornavel::Server::GameServerOptions options;
    options.dataFolder = data.Path();
    options.firstSalt = kFirstSalt;
    options.log = false;
    ServerProcess process(options);
    ASSERT_GT(process.Port(), 0);

    httplib::Client http("127.0.0.1", process.Port());
    std::string ukey;
    std::string salt;
    // Signs with the salt of the previous reply and stores the new one, so calls must run one
    // after another. `third` is the signed text, here the field's name and value joined, and
    // `fields` brings its own leading ampersand. A failed transfer or a status other than 200
    // gives -1 and leaves the salt as it was.
    auto post = [&](const std::string& path, const std::string& third, const std::string& fields) {
        const std::string body = "ukey=" + ukey + "&code=" + Ornavel::Server::Crypto::SignatureCode(kFirstSalt, salt, third) + fields;
        const auto reply = http.Post(("/api/" + path).c_str(), body, "application/x-www-form-urlencoded");
        if (!reply || reply->status != 200)
            return -1;
        const auto envelope = nlohmann::json::parse(reply->body);
        salt = envelope.value("salt2", "");
        return envelope.value("code", -1);
    };
    const auto key = http.Get("/api/user/generate_key");
    ASSERT_TRUE(key);
    const auto keyed = nlohmann::json::parse(key->body);
    ukey = keyed["data"]["ukey"];
    salt = keyed["salt2"];
    ASSERT_EQ(post("user/create", "", ""), 200);
    ASSERT_EQ(post("user/nickname", "nicknameSurvivor", "&nickname=Survivor"), 200);
    // SIGKILL cannot be caught, so no destructor or shutdown step runs in the server: what the
    // restart finds was stored before.
    ASSERT_TRUE(process.Kill());

    // The next start finds the account under its new name, and the salt of the last reply signs.
    Ornavel::Server::Clock clock;
    Ornavel::Server::GameServer restarted(options, clock);
    EXPECT_EQ(restarted.GetStore().QueryInt("SELECT count(*) FROM accounts WHERE nickname = ?", "Survivor"), 1);
    // Talks to the router directly; the restarted server is never told to listen.
    ProtocolClient client(restarted.GetRouter(), kFirstSalt);
    client.ukey = ukey;
    client.salt = salt;
    const Reply info = client.Get("user/info");
    EXPECT_EQ(info.Code(), 200);
    EXPECT_EQ(info.Data()["info"]["nickname"], "Survivor");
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
        // Port 0 lets the system pick a free port, which Listen returns.
        port_ = server_.Listen(0);
    }

    int Status(const std::string& path, std::string* body = nullptr) {
        httplib::Client client("127.0.0.1", port_);
        const auto reply = client.Get(path);
        // No reply at all is -1, which keeps a broken connection from passing as a 404.
        if (!reply)
            return -1;
        if (body)
            *body = reply->body;
        return reply->status;
    }

    TestSupport::TempFolder root_{"ornavel-bundles"};
    TestSupport::TempFolder outside_{"ornavel-outside"};
    // Declared after the folders, so it is built from an existing root and destroyed before the
    // folders are.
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

    // In turn: an absent file, a folder, the bare prefix, climbing out plainly and
    // percent-encoded, an empty segment, a dot segment, a link that leads out, a path without the
    // prefix, and a backslash.
    for (const char* path : {"/bundles/Android/missing", "/bundles/Android/localization", "/bundles/",
                             "/bundles/Android/../../secret", "/bundles/Android/%2e%2e/%2e%2e/secret",
                             "/bundles/Android//Android", "/bundles/./Android/Android", "/bundles/Android/link-out",
                             "/Android/Android", "/bundles/Android\\Android"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Status(path), 404);
    }
    httplib::Client client("127.0.0.1", port_);
    // The file exists, so the refusal is about the method and not the path.
    const auto post = client.Post("/bundles/Android/Android", "x", "text/plain");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->status, 405);
}

TEST_F(BundleServerTest, ResolvesRequestPathsWithoutTheNetwork) {
    EXPECT_EQ(server_.Resolve("/bundles/Android/Android"),
              std::filesystem::canonical(root_.Path() / "Android" / "Android"));
    EXPECT_EQ(server_.Resolve("/bundles/Android/link-out"), std::nullopt);
    // The path has 24 characters, so a length of 25 takes in the zero byte. Without an explicit
    // length the string would end before it and name the real file.
    EXPECT_EQ(server_.Resolve(std::string("/bundles/Android/Android\0x", 25)), std::nullopt);
}

}  // namespace
}  // namespace ServerTest
