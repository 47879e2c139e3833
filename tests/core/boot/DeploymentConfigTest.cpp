/*
 * Checks how server and application settings are layered: built-in assets lie at the bottom,
 * environment variables cover them, and a loaded deployment file covers both. The settings are
 * process-wide, so the fixture renews them before each test and afterwards takes away the
 * variables and the file's values. A test that changes the environment or loads a file calls
 * Reload before it reads the new values through ServerConfig::Instance and the static AppConfig
 * accessors.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include <stdlib.h>

#include "core/CoreFixture.h"
#include "core/boot/AppConfig.h"
#include "core/boot/DeploymentConfig.h"
#include "core/boot/ServerConfig.h"
#include "engine/loop/HeadlessRunner.h"

namespace CoreTest {
namespace {

using Ornavel::Core::AppConfig;
using Ornavel::Core::DeploymentConfig;
using Ornavel::Core::ServerConfig;

class Deployment : public ::testing::Test {
protected:
    void SetUp() override { Reload(); }
    void TearDown() override {
        // The variables and the loaded file go first and the reload comes last; in the other order
        // the reload would pick up this test's values and leave them in the process.
        for (const char* name :
             {"ORNAVEL_API_URL", "ORNAVEL_BUNDLE_URL", "ORNAVEL_CA_FILE", "ORNAVEL_TEST_DEVICES"}) {
            ::unsetenv(name);
        }
        DeploymentConfig::Clear();
        Reload();
    }
    static void Reload() {
        ServerConfig::Unload();
        AppConfig::Reload();
    }
    // Each call overwrites the same deploy.json, so one test can go through several contents. The
    // temporary stream is closed at the end of its statement, so the text is in the file before
    // the path is returned.
    std::filesystem::path WriteFile(const std::string& text) {
        const auto file = folder.Path() / "deploy.json";
        std::ofstream(file) << text;
        return file;
    }

    Engine::HeadlessRunner runner;
    TempFolder folder;
};

TEST_F(Deployment, TheBuiltInAssetsHoldLoopbackDevelopmentValuesOfTheRightShape) {
    const auto server = ServerConfig::Instance();
    ASSERT_NE(server, nullptr);
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins with"
    // and any other beginning gives npos.
    EXPECT_EQ(server->ApiUrl().rfind("http://127.0.0.1:", 0), 0u);
    EXPECT_EQ(server->ApiUrl().back(), '/');
    EXPECT_EQ(server->BundleUrl().rfind("http://127.0.0.1:", 0), 0u);
    EXPECT_NE(server->BundleUrl().back(), '/');
    EXPECT_FALSE(server->ApiFirstSalt().Empty());

    EXPECT_EQ(AppConfig::ADS_SDK_KEY().size(), 86u);
    EXPECT_EQ(AppConfig::ADS_SDK_KEY().find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-"),
              std::string::npos);
    for (const std::string* unit :
         {&AppConfig::ADS_REWARDED_UNIT_ID(), &AppConfig::ADS_INTERSTITIAL_UNIT_ID(),
          &AppConfig::ADS_BANNER_UNIT_ID()}) {
        EXPECT_EQ(unit->size(), 16u);
        EXPECT_EQ(unit->find_first_not_of("0123456789abcdefABCDEF"), std::string::npos) << *unit;
    }
    EXPECT_EQ(AppConfig::OFFERWALL_SDK_KEY().size(), 60u);
    // This must be an ASSERT, because the next line indexes the first element.
    ASSERT_EQ(AppConfig::TEST_DEVICES().size(), 1u);
    EXPECT_EQ(AppConfig::TEST_DEVICES()[0].size(), 36u);
    EXPECT_FALSE(AppConfig::PRIVACY_POLICY_URL().empty());
    EXPECT_EQ(AppConfig::SUPPORT_URL().rfind("mailto:", 0), 0u);
}

TEST_F(Deployment, EnvironmentVariablesOverrideTheAssetAndTheConfigurationFileOverridesBoth) {
    ::setenv("ORNAVEL_API_URL", "http://127.0.0.1:9000/api/", 1);
    ::setenv("ORNAVEL_BUNDLE_URL", "http://127.0.0.1:9001/b", 1);
    ::setenv("ORNAVEL_TEST_DEVICES", "one,two", 1);
    ::setenv("ORNAVEL_CA_FILE", "/etc/ornavel/env-ca.pem", 1);
    Reload();
    EXPECT_EQ(ServerConfig::Instance()->ApiUrl(), "http://127.0.0.1:9000/api/");
    EXPECT_EQ(ServerConfig::Instance()->CaFile(), "/etc/ornavel/env-ca.pem");
    EXPECT_EQ(ServerConfig::Instance()->BundleUrl(), "http://127.0.0.1:9001/b");
    EXPECT_EQ(AppConfig::TEST_DEVICES(), (std::vector<std::string>{"one", "two"}));

    std::string error;
    // The number given for bundleUrl makes that field fall through to the next layer down, so the
    // address expected below is the environment's one ending in /b, not the built-in one.
    ASSERT_TRUE(DeploymentConfig::LoadFile(WriteFile(R"({"apiUrl":"http://127.0.0.1:9100/api/",
        "apiFirstSalt":"file-salt","bundleUrl":5,"caFile":"local-ca.pem","ADS_BANNER_UNIT_ID":"00000000000000ff","TEST_DEVICES":["x"]})"),
                                           error))
        << error;
    // The capture has to exist before Reload: the warning about bundleUrl is expected while the
    // values are read again, after LoadFile has already accepted the file.
    LogCapture log;
    Reload();
    EXPECT_EQ(ServerConfig::Instance()->ApiUrl(), "http://127.0.0.1:9100/api/");
    EXPECT_EQ(ServerConfig::Instance()->ApiFirstSalt().Reveal(), "file-salt");
    EXPECT_EQ(ServerConfig::Instance()->CaFile(), "local-ca.pem");
    // A value of the wrong type is ignored, with a warning that names the field, not its value.
    EXPECT_EQ(ServerConfig::Instance()->BundleUrl(), "http://127.0.0.1:9001/b");
    EXPECT_TRUE(log.Contains("\"bundleUrl\""));
    EXPECT_FALSE(log.Contains("file-salt"));
    EXPECT_EQ(AppConfig::ADS_BANNER_UNIT_ID(), "00000000000000ff");
    EXPECT_EQ(AppConfig::TEST_DEVICES(), (std::vector<std::string>{"x"}));
}

TEST_F(Deployment, AFileThatIsNotAJsonObjectIsRefusedWithItsReason) {
    std::string error;
    EXPECT_FALSE(DeploymentConfig::LoadFile(folder.Path() / "none.json", error));
    EXPECT_NE(error.find("none.json"), std::string::npos);
    // The empty text gives a file that exists with zero bytes, so its reason is the same "not a
    // JSON object" as for the array and the broken text.
    for (const char* text : {"[1,2]", "{broken", ""}) {
        error.clear();
        EXPECT_FALSE(DeploymentConfig::LoadFile(WriteFile(text), error)) << text;
        EXPECT_NE(error.find("not a JSON object"), std::string::npos);
    }
    // Four loads were refused by now, and the address still begins as the built-in one does.
    Reload();
    EXPECT_EQ(ServerConfig::Instance()->ApiUrl().rfind("http://127.0.0.1:", 0), 0u);
}

}  // namespace
}  // namespace CoreTest
