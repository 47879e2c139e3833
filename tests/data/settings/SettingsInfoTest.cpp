/*
 * Checks two properties of the settings objects: a match interval below one is raised to one on
 * construction, and the description text is a plain concatenation of the nested descriptions. The
 * text test builds one full settings object and looks for fragments at the joins, where a
 * separator may be present or absent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/settings/SettingsInfo.h"

namespace CoreTest {
namespace {

using Ornavel::AdsSettings;

// 0 and -3 both become 1, while 1 and 4 are kept. The default constructor must give 1 as well, so
// readers of the field can count on a positive interval.
TEST(AdsSettings, TheEveryNMatchesRuleIsAtLeastOne) {
    for (const auto& [given, kept] : std::vector<std::pair<int, int>>{{0, 1}, {-3, 1}, {1, 1}, {4, 4}}) {
        const AdsSettings settings(true, 60, 2, {}, false, given, true, 30, 1, {"google"});
        EXPECT_EQ(settings.ForcedInterstitialEveryNMatches, kept) << given;
    }
    EXPECT_EQ(AdsSettings().ForcedInterstitialEveryNMatches, 1);
}

TEST(SettingsInfo, DescriptionTextJoinsThePiecesAsTheyStand) {
    const Ornavel::RateAppSettings rateApp(
        true, false, 3, 10, 2, 5, 1, true, 7,
        {std::make_shared<Ornavel::ReceivedItem>(Ornavel::E_ReceivedItemType::Stuff, 2, 50)});
    const Ornavel::SettingsInfo info("1.4.0", 12, "Maintenance at 10", true, false, 8, rateApp,
                                     Ornavel::BattleEventSettings(true, 20, 3600),
                                     Ornavel::AuthorizationSettings(),
                                     Ornavel::SaleSettings(1, 2, 4.5f, 3, 4, 5, 6, 7, 8, 9),
                                     AdsSettings(false, 0, 0, {"a", "b"}, false, 2, true, 5, 6, {}));
    const std::string text = info.ToString();

    // rfind with position 0 can match only at the very start, so a result of 0 means that the text
    // begins with this prefix.
    EXPECT_EQ(
        text.rfind("[SettingsInfo] AppVersion: 1.4.0, BundleVersion: 12, SystemMessage: Maintenance at 10, "
                   "IsMatchEnabled: True, IsApiEnabled: False, PiggyBankMinMatches: 8, RateAppSettings: "
                   "[RateAppSettings] Enable: True, ShowNativeOnlyEnable: False, FirstCondWinstreak: 3, ",
                   0),
        0u)
        << text;
    // The reward's own ToString supplies its part, so this check depends on how the pieces are
    // joined and not on the item's format.
    EXPECT_NE(
        text.find("CooldownMatches: 7, Reward: [Array]" + rateApp.Reward[0]->ToString() +
                  ", BattleEventSettings: [BattleEventSettings] Enable: True, "
                  "MinMatchesBeforeRegistration: 20, TimeBeforeMatchesEnd: 3600, AuthorizationSettings: "
                  "[AuthorizationSettings] Enable: False"),
        std::string::npos)
        << text;
    // No separator between the sale settings and "AdsSettings".
    EXPECT_NE(text.find("Discount30TotalInappPrice: 4.5, "), std::string::npos) << text;
    EXPECT_NE(
        text.find("Discount80x2DurationTime: 9AdsSettings: [AdsSettings] ForcedInterstitialEnable: False, "),
        std::string::npos)
        << text;
    // List entries are joined by a bare comma, and an empty list leaves just the "[Array]" mark.
    EXPECT_NE(text.find("ForcedInterstitialChannels: [Array]a,b, ForcedInterstitialRewardedEnable: False, "
                        "ForcedInterstitialEveryNMatches: 2, BannerEnable: True, BannerInGameTimeMin: 5, "
                        "BannerMatchesMin: 6, BannerChannels: [Array]"),
              std::string::npos)
        << text;
}

}  // namespace
}  // namespace CoreTest
