#pragma once
// Shared pieces of the data store's tests: a real preference store in a temporary folder, a
// headless engine for the server clock, and a record of raised events.
//
// The store is the process's one instance and is never reset, so the fixture puts back the
// in-memory members that the tests change before each test (support/DataStoreReset.h).
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/DateTime.h"
#include "base/Log.h"
#include "core/boot/Preferences.h"
#include "core/time/TimeManager.h"
#include "data/DataManager.h"
#include "engine/loop/HeadlessRunner.h"
#include "platform/PreferenceStore.h"
#include "support/DataStoreReset.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace DataTest {

using TempFolder = TestSupport::TempFolder;

using StoreAccess = TestSupport::StoreAccess;

class DataStoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        OpenPreferences();
        TestSupport::ForgetPlayerData();
    }
    void TearDown() override { Ornavel::Core::Preferences::SetStore(nullptr); }

    static Ornavel::DataManager& Store() { return *Ornavel::DataManager::Instance(); }
    static Platform::IPreferenceStore& Preferences() { return Ornavel::Core::Preferences::Store(); }

    // Closes and opens the same file again, as the next run of the application would.
    void OpenPreferences() {
        Ornavel::Core::Preferences::SetStore(nullptr);
        Ornavel::Core::Preferences::SetStore(std::make_unique<Platform::PreferenceStore>(
            folder_.Path() / Platform::PreferenceStore::kFileName));
    }

    static void SetServerNow(Base::DateTime value) {
        Ornavel::Core::TimeManager::Instance()->SetNetworkDateTime(value);
    }

    Engine::HeadlessRunner runner_;

private:
    TempFolder folder_;
};

// Subscriptions that write one line per raise and end with the object, so a failed test leaves
// no listener behind on the static events.
class EventLog {
public:
    EventLog() = default;
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;
    ~EventLog() {
        for (const std::function<void()>& unsubscribe : unsubscribers_) {
            unsubscribe();
        }
    }

    template <class... Args, class F>
    void Listen(Engine::Event<Args...>& event, F describe) {
        const Engine::EventToken token =
            event.Subscribe([this, describe](Args... args) { lines_.push_back(describe(args...)); });
        unsubscribers_.push_back([&event, token] { event.Unsubscribe(token); });
    }

    const std::vector<std::string>& Lines() const { return lines_; }
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    std::vector<std::function<void()>> unsubscribers_;
};

using LogCapture = TestSupport::LogCapture;

}  // namespace DataTest
