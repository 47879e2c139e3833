// The display policy of the forced ads: the server's rules applied to the statistics mirror, the
// account's age on the server clock and the player's install channel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "data/settings/SettingsInfo.h"
#include "data/DataManager.h"
#include "services/statistics/StatisticsManager.h"

namespace ServicesTest {
namespace {

using Ornavel::AdsSettings;
using Ornavel::DataManager;
using Ornavel::E_MatchType;
using Ornavel::E_PlayerStatus;

// Gives the DataManager singleton a set of ad rules and a player, then asks it whether the
// interstitial, the match banner and the store's banner view may be shown. A case usually takes
// OpenRules, tightens a rule or changes the player, passes both to Given and asks through
// Interstitial, Banner or the manager itself. Ages are counted back from this fixed moment, which
// SetUp makes the network time, so results do not depend on the machine's clock. The settings and
// the user are shared state that TearDown clears.
const Base::DateTime kNow(2024, 6, 1, 12, 0, 0, 0, Base::DateTimeKind::Utc);

// Cases fill this by position, so the order of the fields matters: Player{10, 0, 60.5} means ten
// matches, no purchase and an age of 60.5 seconds. The defaults pass every rule of OpenRules.
struct Player {
    int matchesEnded = 10;
    int totalInapp = 0;
    // Age of the account in seconds.
    double ageSeconds = 100000.0;
    std::string channel = "organic";
};

// Both ads on for everybody from the first match, unless a case changes a rule.
AdsSettings OpenRules() {
    // The first six arguments are the interstitial's rules, with the 1 as its every-N, and the
    // last four are the banner's. Zeros set no minimum and empty lists admit every channel.
    return AdsSettings(true, 0, 0, {}, true, 1, true, 0, 0, {});
}

class AdsPolicy : public EngineFixture {
protected:
    void SetUp() override {
        Time().SetNetworkDateTime(kNow);
        Ornavel::Services::StatisticsManager::Instance();
    }
    void TearDown() override {
        // The singleton outlives the test, so whatever stayed here would be seen by the next one.
        DataManager::Instance()->SetSettingsInfo(nullptr);
        DataManager::Instance()->SetUserInfo(nullptr, nullptr);
    }

    void Given(const AdsSettings& rules, const Player& player) {
        auto settings = std::make_shared<Ornavel::SettingsInfo>();
        // The rules are copied, so changing them after Given has no effect until Given is called
        // again.
        settings->AdsSettings = rules;
        DataManager::Instance()->SetSettingsInfo(settings);
        auto user = MakeUser();
        user->Channel = player.channel;
        // An age of 3600.25 puts the creation at 10:59:59.75, so fractions of a second reach the
        // policy.
        const Base::DateTime created = kNow - Base::TimeSpan::FromSeconds(player.ageSeconds);
        // The second argument is the number of ended matches; the eleventh and twelfth are the
        // money spent and the number of purchases, so one purchase gives 4.99 and 1.
        DataManager::Instance()->SetUserInfo(
            user, std::make_shared<Ornavel::BaseStatisticsData>(
                      created, player.matchesEnded, 0, 0, 0, 0, 0, 0, 0, 0, player.totalInapp * 4.99f,
                      player.totalInapp, 0.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    }

    static std::shared_ptr<Ornavel::Match> Pvp(bool doubled = false) {
        auto match = MakeMatch(E_MatchType::PVP, E_PlayerStatus::Win);
        match->IsDoubleReward = doubled;
        return match;
    }

    bool Interstitial(const std::shared_ptr<Ornavel::Match>& match) const {
        return DataManager::Instance()->NeedToShowInterstitialAfterMatch(match);
    }
    bool Banner(const std::shared_ptr<Ornavel::Match>& match) const {
        return DataManager::Instance()->NeedToShowBannerThisMatch(match);
    }
};

TEST_F(AdsPolicy, TheInterstitialComesPastTheMinimumOnEveryNthEndedMatch) {
    AdsSettings rules = OpenRules();
    rules.ForcedInterstitialMatchesMin = 3;
    rules.ForcedInterstitialEveryNMatches = 2;
    // The step counts all ended matches, not those past the minimum: 4 is a multiple of 2 and gets
    // the ad, although it is only one past 3. At 2 the step would fit, but the minimum still holds
    // the ad back.
    const std::vector<std::pair<int, bool>> cases = {{2, false}, {3, false}, {4, true}, {5, false},
                                                     {6, true},  {7, false}, {8, true}};
    for (const auto& [ended, expected] : cases) {
        SCOPED_TRACE(ended);
        Given(rules, Player{ended});
        EXPECT_EQ(Interstitial(Pvp()), expected);
    }
}

TEST_F(AdsPolicy, AnEveryNOfZeroOrBelowFromTheReplyMeansEveryMatch) {
    for (const int everyN : {0, -3}) {
        SCOPED_TRACE(everyN);
        // The value goes through the constructor, which turns both 0 and -3 into 1. This also
        // keeps a zero out of any later division.
        const AdsSettings rules(true, 0, 3, {}, true, everyN, false, 0, 0, {});
        EXPECT_EQ(rules.ForcedInterstitialEveryNMatches, 1);
        // All three lie past the minimum of 3, and 5 and 7 are odd, so no step larger than 1 would
        // let all of them through.
        for (const int ended : {4, 5, 7}) {
            Given(rules, Player{ended});
            EXPECT_TRUE(Interstitial(Pvp())) << ended;
        }
    }
}

TEST_F(AdsPolicy, TheBannerMinimumIsInclusiveAndHasNoEveryN) {
    AdsSettings rules = OpenRules();
    rules.BannerMatchesMin = 3;
    // Set only to show that the banner ignores it: 3 and 5 are not multiples of 2 and still get
    // the banner.
    rules.ForcedInterstitialEveryNMatches = 2;
    for (const auto& [ended, expected] :
         std::vector<std::pair<int, bool>>{{2, false}, {3, true}, {5, true}}) {
        SCOPED_TRACE(ended);
        Given(rules, Player{ended});
        EXPECT_EQ(Banner(Pvp()), expected);
    }
}

TEST_F(AdsPolicy, TheAccountMustBeOlderThanTheMinimumOnTheServerClock) {
    AdsSettings rules = OpenRules();
    rules.ForcedInterstitialInGameTimeMin = 3600;
    rules.BannerInGameTimeMin = 60;
    // An age equal to the minimum is not enough. At 60.5 the banner passes its 60, which it would
    // not if the age were cut to whole seconds, and 3600.25 does the same for the interstitial.
    for (const auto& [age, interstitial, banner] : std::vector<std::tuple<double, bool, bool>>{
             {60.0, false, false}, {60.5, false, true}, {3600.0, false, true}, {3600.25, true, true}}) {
        SCOPED_TRACE(age);
        Given(rules, Player{10, 0, age});
        EXPECT_EQ(Interstitial(Pvp()), interstitial);
        EXPECT_EQ(Banner(Pvp()), banner);
    }
}

TEST_F(AdsPolicy, ChannelListsAreCheckedPerAdAndEmptyMeansAll) {
    struct Case {
        std::vector<std::string> interstitialChannels;
        std::vector<std::string> bannerChannels;
        std::string channel;
        bool interstitial;
        bool banner;
    };
    // The first two cases show that each ad reads only its own list, the third that a match
    // anywhere in the list counts, and the last that "a" does not admit "A".
    for (const Case& c : {Case{{"A"}, {}, "B", false, true}, Case{{}, {"A"}, "B", true, false},
                          Case{{"A", "B"}, {"B"}, "B", true, true}, Case{{"a"}, {"a"}, "A", false, false}}) {
        SCOPED_TRACE(c.channel);
        AdsSettings rules = OpenRules();
        rules.ForcedInterstitialChannels = c.interstitialChannels;
        rules.BannerChannels = c.bannerChannels;
        Given(rules, Player{10, 0, 100000.0, c.channel});
        EXPECT_EQ(Interstitial(Pvp()), c.interstitial);
        EXPECT_EQ(Banner(Pvp()), c.banner);
    }
}

TEST_F(AdsPolicy, ARealMoneyPurchaseTurnsEveryForcedAdOff) {
    Given(OpenRules(), Player{10, 0});
    EXPECT_TRUE(Interstitial(Pvp()));
    EXPECT_TRUE(Banner(Pvp()));
    EXPECT_TRUE(DataManager::Instance()->NeedToShowBannerView());

    // The rules are the same as above and only the purchase count differs, so a single purchase is
    // what turns everything off.
    Given(OpenRules(), Player{10, 1});
    EXPECT_FALSE(DataManager::Instance()->EnabledForUser());
    EXPECT_FALSE(Interstitial(Pvp()));
    EXPECT_FALSE(Banner(Pvp()));
    EXPECT_FALSE(DataManager::Instance()->NeedToShowBannerView());
}

TEST_F(AdsPolicy, TheStoreBannerViewFollowsEitherServerSwitch) {
    // One switch is enough for the store's view, while each ad follows its own switch alone.
    for (const auto& [interstitialOn, bannerOn, expected] : std::vector<std::tuple<bool, bool, bool>>{
             {false, false, false}, {true, false, true}, {false, true, true}}) {
        AdsSettings rules = OpenRules();
        rules.ForcedInterstitialEnable = interstitialOn;
        rules.BannerEnable = bannerOn;
        Given(rules, Player{});
        EXPECT_EQ(DataManager::Instance()->NeedToShowBannerView(), expected);
        EXPECT_EQ(Interstitial(Pvp()), interstitialOn);
        EXPECT_EQ(Banner(Pvp()), bannerOn);
    }
}

TEST_F(AdsPolicy, ADoubledRewardIsFollowedByTheInterstitialOnlyWhenTheRuleAllowsIt) {
    AdsSettings rules = OpenRules();
    rules.ForcedInterstitialRewardedEnable = false;
    Given(rules, Player{});
    EXPECT_FALSE(Interstitial(Pvp(true)));
    EXPECT_TRUE(Interstitial(Pvp(false)));
    EXPECT_TRUE(Banner(Pvp(true))) << "the banner has no such rule";
    rules.ForcedInterstitialRewardedEnable = true;
    // Given must run again, because the manager still holds the copy with the rule switched off.
    Given(rules, Player{});
    EXPECT_TRUE(Interstitial(Pvp(true)));
}

TEST_F(AdsPolicy, TrainingAndTutorialMatchesNeverGetAnAd) {
    Given(OpenRules(), Player{});
    for (const E_MatchType type : {E_MatchType::Training, E_MatchType::Tutorial}) {
        const auto match = MakeMatch(type, E_PlayerStatus::Win);
        EXPECT_FALSE(Interstitial(match));
        EXPECT_FALSE(Banner(match));
    }
    // A battle event match does get the ad, so the rule leaves out training and tutorial rather
    // than admitting PVP alone.
    EXPECT_TRUE(Interstitial(MakeMatch(E_MatchType::BattleEvent_Category1, E_PlayerStatus::Win)));
}

TEST_F(AdsPolicy, WithoutServerSettingsNoForcedAdIsShown) {
    Given(OpenRules(), Player{});
    // The user stays in place, so the missing settings alone must explain the refusals, and each
    // query has to cope with a null pointer here.
    DataManager::Instance()->SetSettingsInfo(nullptr);
    EXPECT_FALSE(Interstitial(Pvp()));
    EXPECT_FALSE(Banner(Pvp()));
    EXPECT_FALSE(DataManager::Instance()->NeedToShowBannerView());
}

}  // namespace
}  // namespace ServicesTest
