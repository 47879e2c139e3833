// Mapping of the player's record, statistics, tutorial state and server settings, from the reply
// text a server sends to the records the data store keeps. Every field has its own value, so a
// field read into the wrong place shows.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DataManagerFixture.h"
#include "base/DateTime.h"
#include "data/DataExtensions.h"
#include "network/response/PlayerInfo.h"
#include "network/response/SettingsInfoBody.h"
#include "network/response/SocialFriend.h"
#include "platform/JsonRecord.h"
#include "network/response/UserInfo.h"

namespace {

namespace Response = Ornavel::Network::Response;
using Base::DateTime;
using Base::DateTimeKind;
using Ornavel::DataExtensions;
using Ornavel::E_ReceivedItemType;
using Ornavel::E_TutorialStatus;

// Parses a reply body into T and reports a parse error as a test failure. *error is evaluated only
// when the expectation fails, which is when the optional holds a text. A failed read does not end
// the test: the body is still returned, and later expectations may fail as well.
template <class T>
T Read(const std::string& text) {
    T body;
    const auto error = Response::ReadBody(text, body);
    EXPECT_FALSE(error.has_value()) << *error;
    return body;
}

// Gives one fixed player record with the creation date left to the caller. The date is pasted into
// the JSON text unescaped, so it must not contain quotes or backslashes. The counters run upwards
// from 1 in the order of the text, with the two prices in the places of 10 and 12.
Response::UserInfo UserReply(const std::string& dateCreate) {
    // The info record is taken by value out of the temporary body, so nothing refers to the body
    // after the return.
    return Read<Response::UserInfoBody>(
               R"({"code":200,"data":{"info":{"id":501,"country":"DE","nickname":"Redbeard","alias":"al1as",)"
               R"("email":"mail@example.invalid","is_cheat":true,"tutorial_settings":{"status":3},)"
               R"("social_user_id":"g-123","social_type":4,"level":12,"exp":520,"date_create":")" +
               dateCreate +
               R"(","total_won":1,"total_lost":2,"total_draw":3,"total_session":4,"total_session_today":5,)"
               R"("spent_gold":6,"spent_wood":7,"spent_cotton":8,"spent_iron":9,"total_inapp_price":10.5,)"
               R"("total_inapp":11,"total_hard_inapp_price":12.25,"total_hard_inapp":13,"attack_max":14,)"
               R"("defense_max":15,"curr_season_matches":16,"rank_points_max":17,"showed_captcha":18,)"
               R"("showed_captcha_today":19,"done_captcha":20,"done_captcha_today":21,"test_group":22,)"
               R"("rate_app_status":23,"rate_app_matches":24,"chanel":"store-ads"}}})")
        .data.info;
}

TEST(DataExtensionsUser, ToUserInfoTakesEveryFieldOfThePlayersRecord) {
    const std::shared_ptr<Ornavel::UserInfo> user =
        DataExtensions::ToUserInfo(UserReply("2023-04-05T06:07:08Z"));
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->Id, 501);
    EXPECT_EQ(user->Country, "DE");
    EXPECT_EQ(user->Nickname, "Redbeard");
    EXPECT_EQ(user->Alias, "al1as");
    EXPECT_EQ(user->Email, "mail@example.invalid");
    EXPECT_TRUE(user->IsCheat);
    ASSERT_NE(user->TutorialSettings, nullptr);
    // The 3 in the nested record becomes Skipped, and IsCompleted() is true for it too: a skipped
    // tutorial counts as done.
    EXPECT_EQ(user->TutorialSettings->Status, E_TutorialStatus::Skipped);
    EXPECT_TRUE(user->TutorialSettings->IsCompleted());
    EXPECT_EQ(user->SocialUserId, "g-123");
    EXPECT_EQ(user->SocialType, Ornavel::Network::E_SocialType::PlatformGameServices);
    // The server's level is kept as it comes, even where the table would say otherwise.
    EXPECT_EQ(user->Level, 12);
    EXPECT_EQ(user->Exp, 520);
    EXPECT_EQ(user->TestGroup, 22);
    EXPECT_EQ(user->RateAppStatus, 23);
    EXPECT_EQ(user->RateAppMatches, 24);
    // The wire name is "chanel" with one n, and the reader has to keep that spelling or the value
    // is missed.
    EXPECT_EQ(user->Channel, "store-ads");
}

// ToBaseStatisticsData has two overloads. This one takes the player's own record and fills
// counters, prices and the creation date; the one for a player card fills five counters.
TEST(DataExtensionsUser, ToBaseStatisticsDataOfThePlayersRecordIsTheFullForm) {
    const auto statistics = DataExtensions::ToBaseStatisticsData(UserReply("2023-04-05T06:07:08Z"));
    ASSERT_NE(statistics, nullptr);
    EXPECT_EQ(statistics->CreateDate, DateTime(2023, 4, 5, 6, 7, 8));
    // The expected date above names no kind, so the kind is checked on its own.
    EXPECT_EQ(statistics->CreateDate.Kind(), DateTimeKind::Utc);
    // Gathering the counters in one vector makes a failure print the whole row. 10 and 12 are
    // missing from the expected numbers because those places belong to the prices below.
    const std::vector<int> counts{statistics->TotalWon,           statistics->TotalLost,
                                  statistics->TotalDraw,          statistics->TotalSession,
                                  statistics->TotalSessionToday,  statistics->SpentGold,
                                  statistics->SpentWood,          statistics->SpentCotton,
                                  statistics->SpentIron,          statistics->TotalInapp,
                                  statistics->TotalHardInapp,     statistics->AttackMax,
                                  statistics->DefenseMax,         statistics->CurrentSeasonMatches,
                                  statistics->RankPointsMax,      statistics->ShowedCaptcha,
                                  statistics->ShowedCaptchaToday, statistics->DoneCaptcha,
                                  statistics->DoneCaptchaToday};
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21}));
    // 10.5 and 12.25 have exact binary forms, so comparing floats with EXPECT_EQ is sound here.
    EXPECT_EQ(statistics->TotalInappPrice, 10.5f);
    EXPECT_EQ(statistics->TotalHardInappPrice, 12.25f);
}

TEST(DataExtensionsUser, CreationDatesAreConvertedToUtc) {
    // The offset is subtracted to reach UTC: 06:07:08 at +03:00 is 03:07:08, and 6:07:08 PM at
    // -02:00 is 20:07:08. A date with slashes is read month first, so 4/5 is 5 April.
    const std::vector<std::pair<std::string, DateTime>> cases{
        {"2023-04-05T06:07:08Z", DateTime(2023, 4, 5, 6, 7, 8)},
        {"2023-04-05 06:07:08+03:00", DateTime(2023, 4, 5, 3, 7, 8)},
        {"4/5/2023 6:07:08 PM -02:00", DateTime(2023, 4, 5, 20, 7, 8)},
    };
    for (const auto& [text, expected] : cases) {
        const auto statistics = DataExtensions::ToBaseStatisticsData(UserReply(text));
        EXPECT_EQ(statistics->CreateDate, expected) << text;
        EXPECT_EQ(statistics->CreateDate.Kind(), DateTimeKind::Utc) << text;
    }
}

TEST(DataExtensionsUser, AnUnreadableCreationDateLeavesTheDateUnsetAndTheRestMapped) {
    // The capture has to exist before the mapping runs, or the message about the bad date would be
    // missed.
    const DataTest::LogCapture log;
    const auto statistics = DataExtensions::ToBaseStatisticsData(UserReply("yesterday"));
    const std::vector<std::string>& lines = log.Lines();

    // An unreadable date does not reject the player: the field stays unset, and the first and last
    // counters of the record, 1 and 21, still arrive.
    EXPECT_TRUE(statistics->CreateDate.IsUnset());
    EXPECT_EQ(statistics->TotalWon, 1);
    EXPECT_EQ(statistics->DoneCaptchaToday, 21);
    // One message, naming the wire field. The size is asserted first because lines[0] would be out
    // of range on an empty list.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("date_create"), std::string::npos) << lines[0];
}

TEST(DataExtensionsUser, ToBaseStatisticsDataOfAPlayerCardIsTheShortForm) {
    // A card carries five values. What it lacks keeps its default, an unset date and zeros, so a
    // zero in this form does not mean that the player has no sessions.
    const Response::Statistics card{
        .total_won = 7, .total_lost = 8, .total_draw = 9, .attack_max = 310, .defense_max = 220};
    const auto statistics = DataExtensions::ToBaseStatisticsData(card);
    EXPECT_EQ(statistics->TotalWon, 7);
    EXPECT_EQ(statistics->TotalLost, 8);
    EXPECT_EQ(statistics->TotalDraw, 9);
    EXPECT_EQ(statistics->AttackMax, 310);
    EXPECT_EQ(statistics->DefenseMax, 220);
    EXPECT_TRUE(statistics->CreateDate.IsUnset());
    EXPECT_EQ(statistics->TotalSession, 0);
    EXPECT_EQ(statistics->TotalInappPrice, 0.0f);
    EXPECT_EQ(statistics->DoneCaptchaToday, 0);
}

TEST(DataExtensionsUser, TutorialSettingsMapBothWays) {
    for (const E_TutorialStatus status : {E_TutorialStatus::NotCompleted, E_TutorialStatus::InProcess,
                                          E_TutorialStatus::Completed, E_TutorialStatus::Skipped}) {
        // The overload is chosen by the argument: the client's record gives the wire form with a
        // number, and the wire form gives a shared record with the enum. The number is the enum
        // value itself, so changing an enum value would change what is sent.
        const Response::TutorialSettings wire =
            DataExtensions::ToTutorialSettings(Ornavel::TutorialSettings(status));
        EXPECT_EQ(wire.status, static_cast<int>(status));
        EXPECT_EQ(DataExtensions::ToTutorialSettings(wire)->Status, status);
    }
    // A record without tutorial settings reads as not completed.
    const auto user = DataExtensions::ToUserInfo(
        Read<Response::UserInfoBody>(R"({"code":200,"data":{"info":{"id":3}}})").data.info);
    // The mapper creates the settings record even when the reply has none, so the pointer can be
    // followed here.
    EXPECT_EQ(user->TutorialSettings->Status, E_TutorialStatus::NotCompleted);
}

TEST(DataExtensionsSettings, ToSettingsInfoTakesEveryNestedRecord) {
    const auto data =
        Read<Response::SettingsInfoBody>(
            R"({"code":200,"data":{"app_android_version":"1.4.0","app_ios_version":"9.9.9","bundle_version":31,)"
            R"("system_message":"Maintenance at 10","match_enabled":true,"api_enabled":true,)"
            R"("piggy_bank_min_matches":6,)"
            R"("rate_app_settings":{"enable":true,"show_native_only_enable":true,"first_cond_winstreak":2,)"
            R"("first_cond_matches":3,"first_cond_session_matches":4,"second_cond_winstreak":5,)"
            R"("second_cond_session_legendary_skin_from_chest":6,"second_cond_success_ship_upgrade":true,)"
            R"("cooldown_matches":7,"reward":[{"type":1,"type_id":2,"count":300},{"type":2,"type_id":4,"count":1}]},)"
            R"("battle_event_settings":{"enable":true,"min_matches_before_registration":8,)"
            R"("time_before_matches_end":900},)"
            R"("authorization_settings":{"enable":true,"silent_enable":true,"cond_first_show_authwindow_matches":9,)"
            R"("cond_repeat_show_authwindow_matches":10,"gift_received_items":[{"type":5,"type_id":0,"count":50}],)"
            R"("inputnickname_at_start_enable":true,"cond_first_show_nicknamewindow_matches":11},)"
            R"("sale_settings":{"battle_season_pass_create_user_time":101,"battle_season_pass_duration_time":102,)"
            R"("discount30_total_inapp_price":4.99,"discount30_create_user_time":103,)"
            R"("discount30x2_user_in_game_time":104,"discount30x2_duration_time":105,)"
            R"("discount50x2_user_out_game_time":106,"discount50x2_duration_time":107,)"
            R"("discount80x2_user_out_game_time":108,"discount80x2_duration_time":109},)"
            R"("ads_settings":{"forced_interstitial_enable":true,"forced_interstitial_in_game_time_min":12,)"
            R"("forced_interstitial_matches_min":13,"forced_interstitial_channels":["a","b"],)"
            R"("forced_interstitial_rewarded_enable":true,"forced_interstitial_every_n_matches":14,)"
            R"("banner_enable":true,"banner_in_game_time_min":15,"banner_matches_min":16,"banner_channels":["c"]}}})")
            .data;
    const std::shared_ptr<Ornavel::SettingsInfo> settings = DataExtensions::ToSettingsInfo(data);
    ASSERT_NE(settings, nullptr);
    // The expected version is the Android entry; the iOS entry of the same reply differs, so
    // reading the wrong one shows as 9.9.9.
    EXPECT_EQ(settings->AppVersion, "1.4.0");
    EXPECT_EQ(settings->BundleVersion, 31);
    EXPECT_EQ(settings->SystemMessage, "Maintenance at 10");
    EXPECT_TRUE(settings->IsMatchEnabled);
    EXPECT_TRUE(settings->IsApiEnabled);
    EXPECT_EQ(settings->PiggyBankMinMatches, 6);

    const Ornavel::RateAppSettings& rate = settings->RateAppSettings;
    EXPECT_TRUE(rate.Enable);
    EXPECT_TRUE(rate.ShowNativeOnlyEnable);
    // The whole numbers are compared as one row, 2 to 7 in the order of the reply; the ship
    // upgrade switch sits between 6 and 7 there and is checked on its own.
    EXPECT_EQ((std::vector<int>{rate.FirstCondWinstreak, rate.FirstCondMatches, rate.FirstCondSessionMatches,
                                rate.SecondCondWinstreak, rate.SecondCondSessionLegendarySkinFromChest,
                                rate.CooldownMatches}),
              (std::vector<int>{2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(rate.SecondCondSuccessShipUpgrade);
    ASSERT_EQ(rate.Reward.size(), 2u);
    // Kinds arrive as numbers: 1 is Stuff and 2 is Chest. The size was asserted first, so both
    // indexes exist.
    EXPECT_EQ(rate.Reward[0]->Type(), E_ReceivedItemType::Stuff);
    EXPECT_EQ(rate.Reward[0]->TypeId(), 2);
    EXPECT_EQ(rate.Reward[0]->Count(), 300);
    EXPECT_EQ(rate.Reward[1]->Type(), E_ReceivedItemType::Chest);
    EXPECT_EQ(rate.Reward[1]->TypeId(), 4);

    const Ornavel::BattleEventSettings& event = settings->BattleEventSettings;
    EXPECT_TRUE(event.Enable);
    EXPECT_EQ(event.MinMatchesBeforeRegistration, 8);
    EXPECT_EQ(event.TimeBeforeMatchesEnd, 900);

    const Ornavel::AuthorizationSettings& authorization = settings->AuthorizationSettings;
    EXPECT_TRUE(authorization.Enable);
    EXPECT_TRUE(authorization.SilentEnable);
    EXPECT_EQ(authorization.CondFirstShowAuthwindowMatches, 9);
    EXPECT_EQ(authorization.CondRepeatShowAuthwindowMatches, 10);
    ASSERT_EQ(authorization.GiftReceivedItems.size(), 1u);
    // Kind 5 is Exp. Its type id is 0 in the reply, and the amount sits in the count.
    EXPECT_EQ(authorization.GiftReceivedItems[0]->Type(), E_ReceivedItemType::Exp);
    EXPECT_EQ(authorization.GiftReceivedItems[0]->Count(), 50);
    EXPECT_TRUE(authorization.InputNicknameAtStartEnable);
    EXPECT_EQ(authorization.CondFirstShowNicknamewindowMatches, 11);

    const Ornavel::SaleSettings& sale = settings->SaleSettings;
    // Nine whole numbers lie side by side here, and 101 to 109 give each its own value: a user
    // time swapped with a duration would show by its position.
    EXPECT_EQ((std::vector<int>{sale.BattleSeasonPassCreateUserTime, sale.BattleSeasonPassDurationTime,
                                sale.Discount30CreateUserTime, sale.Discount30x2UserInGameTime,
                                sale.Discount30x2DurationTime, sale.Discount50x2UserOutGameTime,
                                sale.Discount50x2DurationTime, sale.Discount80x2UserOutGameTime,
                                sale.Discount80x2DurationTime}),
              (std::vector<int>{101, 102, 103, 104, 105, 106, 107, 108, 109}));
    // 4.99 has no exact binary form. The field is a float, so the expected value needs the f
    // suffix; the double 4.99 would not compare equal.
    EXPECT_EQ(sale.Discount30TotalInappPrice, 4.99f);

    const Ornavel::AdsSettings& ads = settings->AdsSettings;
    EXPECT_TRUE(ads.ForcedInterstitialEnable);
    EXPECT_EQ(ads.ForcedInterstitialInGameTimeMin, 12);
    EXPECT_EQ(ads.ForcedInterstitialMatchesMin, 13);
    // The two channel lists have different lengths and letters, so a list mapped into the other's
    // field would show, and the order of a and b has to be kept.
    EXPECT_EQ(ads.ForcedInterstitialChannels, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(ads.ForcedInterstitialRewardedEnable);
    EXPECT_EQ(ads.ForcedInterstitialEveryNMatches, 14);
    EXPECT_TRUE(ads.BannerEnable);
    EXPECT_EQ(ads.BannerInGameTimeMin, 15);
    EXPECT_EQ(ads.BannerMatchesMin, 16);
    EXPECT_EQ(ads.BannerChannels, (std::vector<std::string>{"c"}));
}

TEST(DataExtensionsSettings, AbsentNestedRecordsAndListsReadAsEmpty) {
    // Two kinds of absence are tested: the rate-app and authorization records are missing
    // altogether, while the ads record is present and lacks its lists. Both give defaults, and the
    // one ads value sent, banner_enable, still arrives.
    const auto data =
        Read<Response::SettingsInfoBody>(
            R"({"code":200,"data":{"app_android_version":"1.0","ads_settings":{"banner_enable":true}}})")
            .data;
    const auto settings = DataExtensions::ToSettingsInfo(data);
    EXPECT_TRUE(settings->RateAppSettings.Reward.empty());
    EXPECT_TRUE(settings->AuthorizationSettings.GiftReceivedItems.empty());
    EXPECT_FALSE(settings->AuthorizationSettings.Enable);
    EXPECT_TRUE(settings->AdsSettings.BannerEnable);
    EXPECT_TRUE(settings->AdsSettings.ForcedInterstitialChannels.empty());
    EXPECT_TRUE(settings->AdsSettings.BannerChannels.empty());
}

TEST(DataExtensionsRewards, RewardListsKeepTheServersOrderAndEveryCount) {
    // Kinds 4 and 1 map to Pirate and Stuff, in the order sent and not sorted by kind. The unknown
    // 99 keeps its place, so the result has as many entries as the wire list.
    const std::vector<Response::ReceivedItem> wire{
        {.type = 4, .type_id = 2, .count = 7},
        {.type = 1, .type_id = 1, .count = 250},
        {.type = 99, .type_id = 3, .count = 1},
    };
    const auto items = DataExtensions::ToReceivedItems(wire);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->Type(), E_ReceivedItemType::Pirate);
    EXPECT_EQ(items[0]->TypeId(), 2);
    EXPECT_EQ(items[0]->Count(), 7);
    EXPECT_EQ(items[1]->Type(), E_ReceivedItemType::Stuff);
    EXPECT_EQ(items[1]->Count(), 250);
    // A kind the client does not know is kept as a plain record for the reward switch to skip.
    EXPECT_EQ(static_cast<int>(items[2]->Type()), 99);
    EXPECT_TRUE(DataExtensions::ToReceivedItems({}).empty());
}

// Friends arrive as the server's list; the ids are 64-bit and must survive the whole road.
TEST(DataExtensionsUser, SocialFriendsKeepTheServersOrderAndTheirWholeIds) {
    Response::SocialFriendsBody body;
    // This body goes straight to the JSON reader, where nullopt means no error; ASSERT stops the
    // test before the list is used.
    ASSERT_EQ(Platform::Json::Read(R"({"data":{"friends":[
        {"social_user_id":9007199254740993,"name":"Anne","avatar_url":"https://pics.invalid/a.png"},
        {"social_user_id":-4,"name":"","avatar_url":""}]}})",
                                   body),
              std::nullopt);
    const auto friends = DataExtensions::ToSocialFriends(body.data.friends);
    ASSERT_EQ(friends.size(), 2u);
    // 9007199254740993 is 2^53 + 1, the first positive whole number a double cannot hold. A road
    // through double would give 9007199254740992.
    EXPECT_EQ(friends[0]->SocialUserId, 9007199254740993LL);
    EXPECT_EQ(friends[0]->Name, "Anne");
    EXPECT_EQ(friends[0]->AvatarUrl, "https://pics.invalid/a.png");
    EXPECT_EQ(friends[0]->ToString(),
              "[SocialFriend] SocialUserId: 9007199254740993, Name: Anne, AvatarUrl: https://pics.invalid/a.png");
    // Ids can be negative, so the type has to be signed. Empty texts print as nothing after their
    // label.
    EXPECT_EQ(friends[1]->ToString(), "[SocialFriend] SocialUserId: -4, Name: , AvatarUrl: ");
    EXPECT_TRUE(DataExtensions::ToSocialFriends({}).empty());
}

}  // namespace
