// The analytics SDK stand-ins: the call log on disk never carries a key or a receipt, and
// Facebook's initialisation answers in a later frame.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/loop/HeadlessRunner.h"
#include "platform/sdks/DesktopAnalyticsSdks.h"
#include "support/TempFolder.h"

namespace {

// Gives the whole file as one string. A file that cannot be opened gives an empty string, so the
// caller's comparison fails and shows what was expected.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DesktopAnalyticsSdks, TheLogFileHoldsEveryCallButNoKeyOrReceipt) {
    TestSupport::TempFolder folder;
    Platform::DesktopDevToDevSdk devToDev;
    // The folder is set before the first call so that this call is in the file too. Both SDKs get
    // the same folder and their lines end up in one file, in call order.
    devToDev.Log().SetLogFolder(folder.Path());
    devToDev.Initialize("app-id-1", Base::Secret("secret-key-1"));
    // The explicit int32_t decides that the log says int; 0.25 is logged as a double.
    devToDev.CustomEvent("Battle_Round", {{"round", std::int32_t{3}}, {"share", 0.25}});
    Platform::DesktopTenjinSdk tenjin;
    tenjin.Log().SetLogFolder(folder.Path());
    tenjin.GetInstance("tenjin-key-1");
    tenjin.Transaction("gp.7", "EUR", 1, 4.99, std::nullopt, "receipt-text-1", "signature-1");

    const std::string log = ReadAll(folder.Path() / Platform::AnalyticsCallLog::kLogFileName);
    EXPECT_EQ(log,
              "devtodev.initialize\n"
              "devtodev.customEvent Battle_Round {round: int 3, share: double 0.25}\n"
              "tenjin.getInstance\n"
              "tenjin.transaction gp.7 EUR 1 4.99 null\n");
    // The exact comparison above already rules these texts out; the loop names the one that leaked
    // if that comparison fails.
    for (const char* hidden : {"app-id-1", "secret-key-1", "tenjin-key-1", "receipt-text-1", "signature-1"}) {
        EXPECT_EQ(log.find(hidden), std::string::npos) << hidden;
    }
    EXPECT_EQ(tenjin.Key(), "tenjin-key-1");
}

TEST(DesktopAnalyticsSdks, FacebookAnswersItsInitialisationInALaterFrame) {
    Engine::HeadlessRunner runner;
    Platform::DesktopFacebookSdk sdk;
    int answers = 0;
    // Init just registers the callback; CompleteInit then supplies the outcome, which the next
    // frame delivers.
    sdk.Init([&] { ++answers; });
    sdk.CompleteInit(true);
    EXPECT_EQ(answers, 0);
    // The state changes together with the callback, not at the moment the outcome is supplied.
    EXPECT_FALSE(sdk.IsInitialized());
    runner.RunFrames(1);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(sdk.IsInitialized());
    // The answer is given once.
    sdk.CompleteInit(true);
    runner.RunFrames(1);
    EXPECT_EQ(answers, 1);
}

}  // namespace
