// The world is checked at start: a broken world keeps the server from starting, with a message
// that names the file and what is wrong in it.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "ServerHarness.h"
#include "server/core/World.h"

namespace ServerTest {
namespace {

// Boots real game servers on a private copy of the default world, so a case can spoil a file
// without touching the source tree. SetUp makes the copy, Read and Write move a file between that
// folder and JSON, and StartError builds a server on it and turns a thrown exception into its
// text. The files are checked while the server is constructed, so a case changes world_ first and
// starts the server afterwards.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy(Ornavel::Server::DefaultWorldFolder(), world_.Path(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    // Parsing throws when the file is absent or is not JSON, so call this before a case breaks or
    // removes the file.
    nlohmann::json Read(const char* file) {
        std::ifstream in(world_.Path() / file);
        return nlohmann::json::parse(in);
    }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before a server reads it.
    void Write(const char* file, const std::string& text) { std::ofstream(world_.Path() / file) << text; }

    // The message the server refuses to start with, or "" when it starts.
    std::string StartError() {
        Ornavel::Server::Clock clock;
        Ornavel::Server::GameServerOptions options;
        options.dataFolder = data_.Path();
        options.worldFolder = world_.Path();
        options.log = false;
        try {
            // The server lives only inside the try block, so each call starts a new one on the
            // same two folders.
            Ornavel::Server::GameServer server(options, clock);
            return "";
        } catch (const std::exception& error) {
            return error.what();
        }
    }

    TestSupport::TempFolder world_{"ornavel-world"};
    TestSupport::TempFolder data_{"ornavel-world-data"};
};

TEST_F(WorldTest, TheSourceTreesWorldIsConsistent) {
    EXPECT_EQ(StartError(), "");
}

TEST_F(WorldTest, ABrokenSettingsFileIsNamedWithItsFault) {
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> spoil;
        // A part of the message, searched for rather than compared whole.
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"a version that is none", [](nlohmann::json& w) { w["info"]["app_android_version"] = "new"; },
         "info.app_android_version"},
        {"a reward of nothing", [](nlohmann::json& w) { w["info"]["rate_app_settings"]["reward"][0]["count"] = 0; },
         "info.rate_app_settings.reward[0] count is not positive"},
        {"a starting item without kind", [](nlohmann::json& w) { w["accounts"]["starting_items"][0]["type"] = 0; },
         "accounts.starting_items[0]"},
        {"no daily ad limit", [](nlohmann::json& w) { w["accounts"]["ads_watched_daily_limit"] = 0; },
         "accounts.ads_watched_daily_limit"},
        {"a field of the wrong type", [](nlohmann::json& w) { w["info"]["bundle_version"] = "one"; },
         "settings.json: info.bundle_version"},
    };
    const nlohmann::json good = Read("settings.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case. On a shared object the second case would still carry the
        // version "new", and the message could name that fault instead.
        nlohmann::json spoiled = good;
        c.spoil(spoiled);
        Write("settings.json", spoiled.dump());
        EXPECT_NE(StartError().find(c.expected), std::string::npos) << StartError();
    }
    Write("settings.json", "{ not json");
    EXPECT_NE(StartError().find("settings.json: not valid JSON"), std::string::npos);
    std::filesystem::remove(world_.Path() / "settings.json");
    EXPECT_NE(StartError().find("settings.json: cannot read"), std::string::npos);
}

TEST_F(WorldTest, WhileTheServiceIsSwitchedOffOnlyTheSettingsAreAnswered) {
    nlohmann::json settings = Read("settings.json");
    settings["info"]["api_enabled"] = false;
    settings["info"]["system_message"] = "Back after the storm";
    Write("settings.json", settings.dump());
    // The settings must be on disk before this line, since the harness starts its server on the
    // edited folder.
    ServerHarness harness(ServerHarness::Options{.worldFolder = world_.Path()});
    ProtocolClient client(harness.Router());
    // Asked before GenerateKey, so this answer does not depend on a key having been issued.
    const Reply info = client.Raw("GET", "/api/settings/info", "");
    ASSERT_EQ(info.Code(), 200);
    EXPECT_EQ(info.Data()["api_enabled"], false);
    const Reply key = client.GenerateKey();
    EXPECT_EQ(key.Code(), 601);
    EXPECT_EQ(key.Message(), "Back after the storm");
}

}  // namespace
}  // namespace ServerTest
