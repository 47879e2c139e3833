// The SDK stand-ins write their call logs and lists into the data folder. When that folder
// cannot be written, each says so once per cause, not once per call, and says it again only
// after a write that succeeded.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/loop/HeadlessRunner.h"
#include "platform/Files.h"
#include "platform/sdks/DesktopAdSdk.h"
#include "platform/sdks/DesktopDeepLinks.h"
#include "platform/sdks/DesktopGameServices.h"
#include "platform/sdks/DesktopLocalNotifications.h"
#include "platform/sdks/DesktopPushMessaging.h"
#include "platform/sdks/DesktopStore.h"
#include "support/TempFolder.h"

namespace {

// Collects the log lines of level Warning and above while a test switches the data folder between
// writable and blocked. The log sink is shared by the whole process, so the fixture takes it over
// in its constructor and must give it back in its destructor.
class SdkWarnings : public testing::Test {
protected:
    SdkWarnings() {
        Base::Log::SetSink([this](Base::LogLevel level, std::string_view line) {
            // Lower levels are left out so that ordinary log lines do not disturb the counts.
            if (level >= Base::LogLevel::Warning) {
                warnings_.emplace_back(line);
            }
        });
    }
    // The installed sink captures this fixture, so leaving it in place would let later log lines
    // write into a destroyed vector.
    ~SdkWarnings() override { Base::Log::SetSink({}); }

    // Makes `folder_` unwritable (a plain file stands where the folder should be) or a folder.
    void Block(bool blocked) {
        // Removes a plain file as well as a folder with its contents, so Block can be called from
        // either state and also when nothing is there yet.
        std::filesystem::remove_all(folder_);
        if (blocked) {
            // ASSERT_TRUE returns from the function it stands in, which is why Block returns void;
            // the test that called it goes on after such a failure.
            ASSERT_TRUE(Platform::Files::WriteAtomically(folder_, "not a folder"));
        } else {
            std::filesystem::create_directories(folder_);
        }
    }

    Engine::HeadlessRunner runner_;
    TestSupport::TempFolder temp_{"ornavel-sdk-warnings"};
    // Initialised from temp_, so it must stay declared after it. It is a subfolder because Block
    // removes and replaces it, while the temporary folder around it stays.
    const std::filesystem::path folder_ = temp_.Path() / "data";
    std::vector<std::string> warnings_;
};

TEST_F(SdkWarnings, AFolderThatCannotBeWrittenIsReportedOncePerSpell) {
    struct Case {
        const char* name;
        // Makes the stand-in over `folder` and returns one call that writes into it.
        std::function<std::function<void()>(const std::filesystem::path& folder)> make;
    };
    std::shared_ptr<void> keep;
    const std::vector<Case> cases = {
        {"ads", [&](const auto& folder) {
             auto sdk = std::make_shared<Platform::DesktopAdSdk>(folder);
             keep = sdk;
             return std::function<void()>([sdk] { sdk->SetMuted(true); });
         }},
        {"deep links", [&](const auto& folder) {
             auto sdk = std::make_shared<Platform::DesktopDeepLinks>(folder);
             keep = sdk;
             return std::function<void()>([sdk] { sdk->RemoveLinkReceived({}); });
         }},
        {"game services", [&](const auto& folder) {
             auto sdk = std::make_shared<Platform::DesktopGameServices>(
                 Platform::DesktopGameServices::Settings{folder, Base::Secret("key")});
             keep = sdk;
             return std::function<void()>([sdk] { sdk->Initialise(); });
         }},
        {"push messaging", [&](const auto& folder) {
             auto sdk = std::make_shared<Platform::DesktopPushMessaging>(folder);
             keep = sdk;
             return std::function<void()>([sdk] { sdk->CreateDefaultApp(); });
         }},
        {"store", [&](const auto& folder) {
             auto sdk = std::make_shared<Platform::DesktopStore>(folder);
             keep = sdk;
             return std::function<void()>([sdk] { sdk->ConfirmPendingPurchase("t-1"); });
         }},
        {"local notifications", [&](const auto& folder) {
             auto sdk = std::make_shared<Platform::DesktopLocalNotifications>(folder);
             keep = sdk;
             return std::function<void()>([sdk] {
                 Platform::LocalNotification notification;
                 notification.id = 3;
                 sdk->Send(notification);
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        warnings_.clear();
        Block(true);
        const auto call = c.make(folder_);
        for (int i = 0; i < 5; ++i) {
            call();
        }
        // The construction and five failing calls together give one warning.
        EXPECT_EQ(warnings_.size(), 1u);
        Block(false);
        // This successful write ends the first spell. Without it the failures below would belong
        // to the same spell and stay silent.
        call();
        EXPECT_EQ(warnings_.size(), 1u) << "a write that succeeds adds nothing";
        Block(true);
        call();
        call();
        // The count runs on from the first spell: 1 from before plus 1 for the two failing calls
        // of the second.
        EXPECT_EQ(warnings_.size(), 2u) << "a new spell is reported again";
        keep.reset();
    }
}

}  // namespace
