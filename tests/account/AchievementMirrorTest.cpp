/*
 * Checks that tiers reached in the data store are reported to the platform's achievements, and
 * only when they need to be. A test puts a win count into the store, signs in through
 * SocialHandler and runs frames so that AchievementSocialHandler can react. The scripted desktop
 * client records each call it gets, and the tests compare the ReportProgress calls with the
 * records SocialHandler holds. A report needs a successful load first, so the order of setting
 * wins and signing in matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/quests/Achievement.h"
#include "data/DataManagerFixture.h"
#include "data/quests/E_AchievementTypeId.h"
#include "engine/scene/GameObject.h"
#include "account/AchievementSocialHandler.h"
#include "account/SocialHandler.h"
#include "platform/sdks/DesktopGameServices.h"

namespace {

using Ornavel::E_AchievementTypeId;
using Ornavel::Network::SocialHandler;
using Platform::DesktopGameServices;

// Builds one achievement with the targets 1, 5, 10 and 20, all without rewards. The rotation moves
// the fourth entry to the front. The second id of each task carries an "apple_" prefix, so a
// report under the wrong platform's id would not match the expected strings.
std::shared_ptr<Ornavel::Achievement> Wins(int currentValue) {
    std::vector<std::shared_ptr<Ornavel::AchievementTask>> tasks;
    for (const auto& [value, id] : std::vector<std::pair<int, std::string>>{
             {5, "wins_5"}, {10, "wins_10"}, {20, "wins_20"}, {1, "not_on_platform"}}) {
        tasks.push_back(std::make_shared<Ornavel::AchievementTask>(
            value, std::vector<std::shared_ptr<Ornavel::ReceivedItem>>{}, id, "apple_" + id));
    }
    // The unlisted tier sorts first, as targets ascend.
    std::rotate(tasks.begin(), tasks.begin() + 3, tasks.end());
    auto type =
        std::make_shared<Ornavel::AchievementType>(E_AchievementTypeId::WIN_MATCHES, std::move(tasks));
    return std::make_shared<Ornavel::Achievement>(1, currentValue, 0, std::move(type));
}

// Holds the scripted client as a member, so the static SocialHandler must let go of it before the
// fixture is destroyed.
class AchievementMirrorTest : public DataTest::DataStoreFixture {
protected:
    void SetUp() override {
        DataStoreFixture::SetUp();
        SocialHandler::SetClient(&services_);
        services_.ScriptSignIn(DesktopGameServices::SignInAnswer::Succeed, {"player-1", "Pat", ""});
        // Three tiers are described but just one has a progress record, so the tests also see how
        // tiers without a record are filled in.
        services_.ScriptAchievements({{"wins_5", "Five"}, {"wins_10", "Ten"}, {"wins_20", "Twenty"}},
                                     {{"wins_5", 100.0}});
        Engine::GameObject::Create("AchievementSocialHandler")
            ->AddComponent<Ornavel::Network::AchievementSocialHandler>();
        // Keeps every load result in order, so a test can tell no load from a failed one and
        // notice a repeated one.
        loads_ =
            SocialHandler::onAchievementsLoaded.Subscribe([this](bool success) { loads.push_back(success); });
    }
    // The subscription captures this fixture and the client pointer refers to its member. Both are
    // static registrations that would otherwise dangle into the next test.
    void TearDown() override {
        SocialHandler::onAchievementsLoaded.Unsubscribe(loads_);
        Store().SetAchievements({});
        SocialHandler::SetClient(nullptr);
        DataStoreFixture::TearDown();
    }

    // Replaces the whole achievement map with a freshly built one, so setting the same value again
    // still counts as a store update and starts another mirroring.
    void SetWins(int value) {
        Ornavel::AchievementsTopic::AchievementMap achievements;
        achievements.Set(E_AchievementTypeId::WIN_MATCHES, Wins(value));
        Store().SetAchievements(achievements);
    }

    // The frames let the sign-in answer and the loads that follow it arrive before the test goes
    // on.
    void SignIn() {
        SocialHandler::Instance()->Authenticate();
        runner_.RunFrames(4);
    }

    // rfind with position 0 matches only at the start of the string, so this keeps the calls that
    // begin with ReportProgress, in call order.
    std::vector<std::string> Reports() const {
        std::vector<std::string> reports;
        for (const std::string& call : services_.Calls()) {
            if (call.rfind("ReportProgress", 0) == 0) {
                reports.push_back(call);
            }
        }
        return reports;
    }

    DesktopGameServices services_{{{}, Base::Secret("key")}};
    std::vector<bool> loads;

private:
    Engine::EventToken loads_;
};

TEST_F(AchievementMirrorTest, ReachedTiersSetBeforeSignInAreReportedOnceTheAchievementsAreLoaded) {
    SetWins(10);
    runner_.RunFrames(2);
    EXPECT_TRUE(Reports().empty());

    SignIn();
    EXPECT_EQ(loads, std::vector<bool>{true});
    // Five is complete on the platform already, twenty is not reached, and the unlisted tier has
    // no platform record; ten equals its target.
    EXPECT_EQ(Reports(), std::vector<std::string>{"ReportProgress wins_10 100"});
    const auto& records = *SocialHandler::Instance()->Achievements();
    EXPECT_EQ(records.at("wins_10").percentCompleted, 100.0);
    // The script gave no record for this tier, yet the loaded map has one at zero, made from its
    // description.
    EXPECT_EQ(records.at("wins_20").percentCompleted, 0.0);
    EXPECT_EQ(SocialHandler::Instance()->AchievementDescriptions()->size(), 3u);

    // A confirmed tier is never reported again; a newly reached one is, as it completes.
    SetWins(10);
    runner_.RunFrames(2);
    EXPECT_EQ(Reports().size(), 1u);
    // Moves the count from 10 to 20 in place rather than replacing the map, so this path must
    // trigger the mirroring too.
    Store().SetAchievementProgress(E_AchievementTypeId::WIN_MATCHES, 20);
    runner_.RunFrames(2);
    EXPECT_EQ(Reports().back(), "ReportProgress wins_20 100");
    EXPECT_EQ(Reports().size(), 2u);
}

// The local record changes only when the platform accepts a report. Refused, wins_10 stays at 0,
// so the next store update finds it unreported and sends the same call again, which makes two
// equal entries.
TEST_F(AchievementMirrorTest, RefusedReportChangesNothingAndTheNextMirroringTriesAgain) {
    services_.ScriptReportAccepted(false);
    SetWins(10);
    SignIn();
    EXPECT_EQ(Reports().size(), 1u);
    EXPECT_EQ(SocialHandler::Instance()->Achievements()->at("wins_10").percentCompleted, 0.0);

    services_.ScriptReportAccepted(true);
    SetWins(10);
    runner_.RunFrames(2);
    EXPECT_EQ(Reports(), std::vector<std::string>(2, "ReportProgress wins_10 100"));
    EXPECT_EQ(SocialHandler::Instance()->Achievements()->at("wins_10").percentCompleted, 100.0);
}

TEST_F(AchievementMirrorTest, PlatformWithoutDescriptionsOrAFailedSignInMirrorsNothing) {
    SetWins(20);
    services_.ScriptSignIn(DesktopGameServices::SignInAnswer::Fail);
    SignIn();
    EXPECT_TRUE(loads.empty());
    // No value at all means nothing was ever loaded, which differs from the loaded but empty map
    // further down.
    EXPECT_FALSE(SocialHandler::Instance()->Achievements().has_value());
    // Until a load, reports are ignored.
    SocialHandler::Instance()->SetAchievementProgress("wins_10", 100.0);

    services_.ScriptSignIn(DesktopGameServices::SignInAnswer::Succeed, {"player-1", "Pat", ""});
    // A record without any description: the load counts as failed and the record is not taken
    // over.
    services_.ScriptAchievements({}, {{"wins_5", 100.0}});
    SignIn();
    EXPECT_EQ(loads, std::vector<bool>{false});
    EXPECT_TRUE(SocialHandler::Instance()->Achievements()->empty());
    EXPECT_TRUE(Reports().empty());
    // With the description load as the last call, the progress records were not asked for after it
    // came back empty.
    EXPECT_EQ(services_.Calls().back(), "LoadAchievementDescriptions");
}

}  // namespace
