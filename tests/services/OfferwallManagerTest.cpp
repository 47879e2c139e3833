// The offerwall manager over the SDK stand-in, on a fake clock: the steps in order, their retries
// after doubling waits on their own counters, the reload after a dismissal, and the one instance
// that Main's builder places and keeps through every scene switch.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ServicesFixture.h"
#include "core/boot/ServerConfig.h"
#include "core/scenes/E_SceneBuildIndex.h"
#include "app/RegisterScenes.h"
#include "ui/scenes/SceneController.h"
#include "data/DataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/loop/Time.h"
#include "platform/sdks/DesktopOfferwallSdk.h"
#include "services/OfferwallManager.h"

namespace ServicesTest {
namespace {

using Ornavel::Services::OfferwallManager;
using Platform::DesktopOfferwallSdk;
using Strings = std::vector<std::string>;

// A quarter of a second is exact in binary, so summed frame times carry no rounding error and the
// waits can be compared with EXPECT_DOUBLE_EQ. A whole second is 4 frames.
constexpr float kFrame = 0.25f;
constexpr const char* kKey = "k3y";

// Counts the SDK calls that start with `prefix`.
int CountCalls(const DesktopOfferwallSdk& sdk, const std::string& prefix) {
    int count = 0;
    for (const std::string& call : sdk.Calls()) {
        // rfind with position 0 can match at the very start only, which makes it a prefix test
        // without a search through the rest of the string. It is case-sensitive, so "Connect" does
        // not match the event name "connected".
        count += call.rfind(prefix, 0) == 0 ? 1 : 0;
    }
    return count;
}

// What happened, with the game time of the frame it happened in: the manager's events as they
// are raised, the SDK calls as each frame ends.
class Timeline {
public:
    // Subscribes at once, so a timeline has to exist before the manager starts working. The
    // handlers capture this, which means the object must stay at its address for as long as it is
    // subscribed.
    explicit Timeline(const DesktopOfferwallSdk& sdk) : sdk_(sdk) {
        const std::vector<std::pair<Engine::Event<>*, std::string>> events = {
            {&OfferwallManager::onSuccessConnected, "connected"},
            {&OfferwallManager::onFailConnected, "connect failed"},
            {&OfferwallManager::onContentLoaded, "loaded"},
            {&OfferwallManager::onContentShowed, "showed"},
            {&OfferwallManager::onContentHided, "hided"},
        };
        for (const auto& [event, name] : events) {
            tokens_.emplace_back(event, event->Subscribe([this, name = name] { Add(name); }));
        }
    }
    // The events are static and outlive the timeline; without this they would go on calling Add on
    // a destroyed object.
    ~Timeline() {
        for (const auto& [event, token] : tokens_) {
            event->Unsubscribe(token);
        }
    }

    void Add(const std::string& what) {
        // SDK calls made before this event are taken first. Otherwise a call and the event it led
        // to within one frame would be listed in the wrong order.
        TakeCalls();
        entries_.push_back({Engine::Time::GameTime(), what});
    }
    void TakeCalls() {
        // The cursor seen_ moves on with each entry, so a call is recorded once however often this
        // runs. A call gets the time of the moment it is collected, which is why the tests collect
        // after each frame and right after Init.
        for (; seen_ < sdk_.Calls().size(); ++seen_) {
            entries_.push_back({Engine::Time::GameTime(), sdk_.Calls()[seen_]});
        }
    }
    // The times of the entries that start with `prefix`.
    std::vector<double> TimesOf(const std::string& prefix) const {
        std::vector<double> times;
        for (const auto& [time, what] : entries_) {
            if (what.rfind(prefix, 0) == 0) {
                times.push_back(time);
            }
        }
        return times;
    }
    Strings Names() const {
        Strings names;
        for (const auto& entry : entries_) {
            names.push_back(entry.second);
        }
        return names;
    }

private:
    // A reference, not shared ownership: the SDK must outlive the timeline.
    const DesktopOfferwallSdk& sdk_;
    std::vector<std::pair<double, std::string>> entries_;
    std::vector<std::pair<Engine::Event<>*, Engine::EventToken>> tokens_;
    std::size_t seen_ = 0;
};

// Builds the manager by hand, without Main, so the game time and the SDK are entirely under the
// test's control.
class Offerwall : public EngineFixture {
protected:
    void SetUp() override {
        runner_.SetFrameSeconds(kFrame);
        manager_ = Engine::GameObject::Create("OfferwallManager")->AddComponent<OfferwallManager>();
        // Set before Init, so that the first calls already land in the recording SDK.
        manager_->SetSdk(sdk_);
    }

    void Run(float seconds) {
        // Rounded rather than truncated, so a quotient just below a whole number does not lose a
        // frame. Run(2.0f) makes 8 steps.
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            runner_.Step();
            timeline_.TakeCalls();
        }
    }

    std::shared_ptr<DesktopOfferwallSdk> sdk_ = std::make_shared<DesktopOfferwallSdk>();
    // Declared after sdk_, since members are constructed in that order and destroyed in reverse:
    // the timeline needs the SDK at both ends.
    Timeline timeline_{*sdk_};
    OfferwallManager* manager_ = nullptr;
};

TEST_F(Offerwall, ConnectsSendsTheIdAndLoadsTheContentStepByStep) {
    EXPECT_FALSE(manager_->IsConnected());
    manager_->Init(kKey, "offerwall", "77");
    // Init makes its first SDK calls before it returns; collecting them here gives them the time
    // of Init instead of that of the next frame.
    timeline_.TakeCalls();
    Run(2.0f);
    // The whole list is compared, so an extra call or a repeated event fails the test just as a
    // missing one does.
    EXPECT_EQ(timeline_.Names(),
              (Strings{"CreatePlacement offerwall", "SetDebug False", "Connect set=True", "connected",
                       "SetUserId 77", "RequestContent offerwall", "loaded"}));
    EXPECT_TRUE(manager_->IsConnected());
    EXPECT_TRUE(manager_->IsContentReady());
    EXPECT_FALSE(sdk_->IsDebug());
    EXPECT_EQ(sdk_->UserId(), "77");
}

// Each step fails three times in a row: its retries wait 2, 4 and 8 s after the failure (which
// comes one frame after the call), on its own counter, and its success resets that counter.
TEST_F(Offerwall, FailedStepsRetryAfterDoublingWaitsOnTheirOwnCounters) {
    struct Case {
        const char* name;
        // Tells the SDK how many upcoming calls of one step to fail; the other steps succeed at
        // once.
        std::function<void(DesktopOfferwallSdk&)> script;
        std::string call;
        std::function<int(const OfferwallManager&)> retries;
        // The counter as it changes, frame by frame.
        std::vector<int> counters;
    };
    // The connect counter starts at 1 because Init already connects and the failure has arrived by
    // the first sample. The later steps start at 0, as they have to wait for the connection first.
    const std::vector<Case> cases = {
        {"connect",
         [](DesktopOfferwallSdk& s) { s.FailNextConnects(3); },
         "Connect",
         [](const OfferwallManager& m) { return m.ConnectRetry(); },
         {1, 2, 3, 0}},
        {"user id",
         [](DesktopOfferwallSdk& s) { s.FailNextUserIds(3); },
         "SetUserId",
         [](const OfferwallManager& m) { return m.SendUserIdRetry(); },
         {0, 1, 2, 3, 0}},
        {"content",
         [](DesktopOfferwallSdk& s) { s.FailNextRequests(3); },
         "RequestContent",
         [](const OfferwallManager& m) { return m.ContentLoadRetry(); },
         {0, 1, 2, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh SDK and manager for each case, so neither scripted failures nor counters carry
        // over.
        auto sdk = std::make_shared<DesktopOfferwallSdk>();
        Timeline timeline(*sdk);
        auto* manager = Engine::GameObject::Create("OfferwallManager")->AddComponent<OfferwallManager>();
        manager->SetSdk(sdk);
        c.script(*sdk);
        manager->Init(kKey, "offerwall", "77");
        timeline.TakeCalls();

        std::vector<int> counters;
        // 80 frames are 20 s. The three waits take 2 + 4 + 8 = 14 s and the answers a few frames
        // more, so the fourth attempt fits in with time to spare.
        for (int frame = 0; frame < 80; ++frame) {
            runner_.Step();
            timeline.TakeCalls();
            // Stores changes only, which turns 80 samples into a short sequence such as 1, 2, 3,
            // 0.
            if (counters.empty() || counters.back() != c.retries(*manager)) {
                counters.push_back(c.retries(*manager));
            }
        }
        EXPECT_EQ(counters, c.counters);
        const std::vector<double> times = timeline.TimesOf(c.call);
        ASSERT_EQ(times.size(), 4u);
        for (std::size_t i = 1; i < times.size(); ++i) {
            // One frame is taken off because the wait starts at the failure, not at the call. With
            // the first call at 0 s the failure comes at 0.25 s and the second call at 2.25 s,
            // leaving 2 s for i = 1.
            EXPECT_DOUBLE_EQ(times[i] - times[i - 1] - kFrame, std::pow(2.0, static_cast<double>(i)))
                << "wait before attempt " << i + 1;
        }
        // A sum of zero covers all three counters at once, given that none goes negative: the
        // failing step has reset its own and has not touched the others.
        EXPECT_EQ(manager->ConnectRetry() + manager->SendUserIdRetry() + manager->ContentLoadRetry(), 0);
        EXPECT_TRUE(manager->IsContentReady());
        // Connection failures are announced, each after its retry was set up.
        EXPECT_EQ(timeline.TimesOf("connect failed").size(), c.call == "Connect" ? 3u : 0u);
        // The manager's events are shared by all instances, so one left alive could still raise
        // into the next case's timeline.
        Engine::GameObject::Destroy(manager->GetGameObject());
        runner_.Step();
    }
}

TEST_F(Offerwall, ADismissalIsAnnouncedBeforeTheNewRequestOneSecondLater) {
    manager_->Init(kKey, "offerwall", "77");
    Run(2.0f);
    ASSERT_TRUE(manager_->IsContentReady());
    manager_->ShowContent();
    Run(1.0f);
    // Showing uses the content up: it stays not ready until it has been requested again.
    EXPECT_FALSE(manager_->IsContentReady());
    // Once more after the reload: a failed reload retries after 2 s, the counter having been reset.
    sdk_->FailNextRequests(1);
    // From here the reload takes 1 s of delay, a frame until the failure, 2 s of waiting and a
    // frame until the answer: 3.5 s, well inside the 6 s that follow.
    sdk_->Dismiss("offerwall");
    Run(6.0f);

    const Strings names = timeline_.Names();
    // The last 8 entries start at the first content request and leave out the connection steps,
    // which another test covers.
    const Strings tail(names.end() - 8, names.end());
    EXPECT_EQ(tail, (Strings{"RequestContent offerwall", "loaded", "ShowContent offerwall", "showed", "hided",
                             "RequestContent offerwall", "RequestContent offerwall", "loaded"}));
    const std::vector<double> hided = timeline_.TimesOf("hided");
    const std::vector<double> requests = timeline_.TimesOf("RequestContent");
    ASSERT_EQ(hided.size(), 1u);
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_DOUBLE_EQ(requests[1] - hided[0], 1.0);
    EXPECT_DOUBLE_EQ(requests[2] - requests[1] - kFrame, 2.0);
    EXPECT_EQ(timeline_.TimesOf("loaded").size(), 2u);
    EXPECT_TRUE(manager_->IsContentReady());
}

TEST_F(Offerwall, NothingIsReadyOrAskedForBeforeInit) {
    // Content is ready in the SDK itself, so a manager that merely passed on the SDK's answer
    // would report true here.
    sdk_->MakeContentReady("offerwall");
    Run(1.0f);
    ASSERT_TRUE(sdk_->IsContentReady("offerwall"));
    EXPECT_FALSE(manager_->IsContentReady());
    manager_->LoadContent();
    manager_->ShowContent();
    EXPECT_TRUE(sdk_->Calls().empty());
}

TEST_F(Offerwall, ADisabledManagerHearsNothingFromTheSdk) {
    manager_->Init(kKey, "offerwall", "77");
    // Connect is already under way at this point, so its answer arrives while the manager is
    // disabled.
    manager_->SetEnabled(false);
    Run(2.0f);
    EXPECT_EQ(timeline_.Names(),
              (Strings{"CreatePlacement offerwall", "SetDebug False", "Connect set=True"}));
    // True although "connected" was never raised: the answer does not depend on the manager having
    // heard the event.
    EXPECT_TRUE(manager_->IsConnected());
    // Enabled again first, so what follows tests the destruction of an enabled manager. One that
    // stayed subscribed would still announce "loaded" below.
    manager_->SetEnabled(true);
    Engine::GameObject::Destroy(manager_->GetGameObject());
    runner_.Step();
    sdk_->MakeContentReady("offerwall");
    Run(1.0f);
    EXPECT_EQ(timeline_.TimesOf("loaded").size(), 0u);
}

// Main's builder places the manager, and the core's calls on every change of the player's record
// reach that one instance.
class OfferwallInMain : public EngineFixture {
protected:
    void SetUp() override {
        Ornavel::Core::ServerConfig::Unload();
        Ornavel::Core::RegisterScenes();
        using Ornavel::Core::E_SceneBuildIndex;
        for (const auto& [index, name] :
             {std::pair{E_SceneBuildIndex::Start, "Start"}, std::pair{E_SceneBuildIndex::Menu, "Menu"},
              std::pair{E_SceneBuildIndex::Game, "Game"}}) {
            Engine::SceneManager::RegisterScene(static_cast<int>(index), name, [](Engine::Scene&) {});
        }
        // The manager must come from Main itself here; the test object is given no manager of its
        // own.
        Engine::SceneManager::LoadScene(static_cast<int>(E_SceneBuildIndex::Main));
        runner_.RunFrames(2);
        manager_ = OfferwallManager::Existing();
        ASSERT_NE(manager_, nullptr);
        // Replaces the SDK before the first change of player, so the calls that change triggers
        // are recorded in sdk_.
        manager_->SetSdk(sdk_);
    }

    // Setting the user info is the sole trigger: the tests never call Init on this manager
    // themselves.
    static void ChangeUser(int id) {
        Ornavel::DataManager::Instance()->SetUserInfo(
            MakeUser(id), std::make_shared<Ornavel::BaseStatisticsData>(0, 0, 0, 0, 0));
    }

    std::shared_ptr<DesktopOfferwallSdk> sdk_ = std::make_shared<DesktopOfferwallSdk>();
    OfferwallManager* manager_ = nullptr;
};

TEST_F(OfferwallInMain, ChangesOfThePlayerDuringAConnectMakeOnePlacementAndConnectOnce) {
    EXPECT_EQ(manager_->GetGameObject()->GetScene()->Name(), "Main");
    sdk_->FailNextConnects(1);
    // Two changes before the first answer arrives; the second must join the connect under way
    // instead of starting another.
    ChangeUser(501);
    ChangeUser(502);
    runner_.Step();
    ASSERT_EQ(manager_->ConnectRetry(), 1);
    // During the wait before the second attempt.
    ChangeUser(503);
    // Enough frames to outlast the first retry's 2 s wait and let the id and the content follow.
    runner_.RunFrames(3 * 60);
    EXPECT_EQ(CountCalls(*sdk_, "CreatePlacement"), 1);
    // One failed attempt and its retry. A connect for each change of player would have given more.
    EXPECT_EQ(CountCalls(*sdk_, "Connect"), 2);
    // The id is sent after connecting, so the latest player counts and not the one who started the
    // connect.
    EXPECT_EQ(sdk_->UserId(), "503");
    ASSERT_TRUE(manager_->IsConnected());
    ASSERT_TRUE(manager_->IsContentReady());
    const std::size_t calls = sdk_->Calls().size();

    // With the connection up and the content ready, neither this change nor the scene switches may
    // lead to another SDK call, as the final count checks.
    ChangeUser(504);
    for (const auto scene :
         {Ornavel::Core::E_SceneBuildIndex::Menu, Ornavel::Core::E_SceneBuildIndex::Game,
          Ornavel::Core::E_SceneBuildIndex::Menu, Ornavel::Core::E_SceneBuildIndex::Start}) {
        Ornavel::Core::SceneController::Instance()->LoadScene(scene, false, false);
        runner_.RunFrames(3);
        SCOPED_TRACE(static_cast<int>(scene));
        ASSERT_EQ(Engine::SceneManager::GetActiveScene()->BuildIndex(), static_cast<int>(scene));
        EXPECT_EQ(OfferwallManager::Instance(), manager_);
        EXPECT_TRUE(manager_->IsConnected());
        EXPECT_TRUE(manager_->IsContentReady());
    }
    EXPECT_EQ(sdk_->Calls().size(), calls);
}

}  // namespace
}  // namespace ServicesTest
