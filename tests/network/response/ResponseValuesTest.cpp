// Replies with keys left out, empty lists and the server's own spellings, read into the members a
// caller uses.
#include <string>

#include <gtest/gtest.h>

#include "network/response/ResponseFixture.h"
#include "network/response/DailyWin.h"
#include "network/response/catalogues/DailyWinTypesBody.h"
#include "network/response/MatchRoundResult.h"
#include "network/response/PlayerInfo.h"
#include "network/response/ReceivedItem.h"
#include "network/response/SettingsInfoBody.h"
#include "network/response/catalogues/SkinTypesBody.h"
#include "network/response/UserInfo.h"

namespace {

namespace Response = Ornavel::Network::Response;

// Parses the text into a default-constructed T and hands it back by value. Members whose keys are
// absent keep the values they were declared with, which is what most tests below look at. A parse
// error is reported as a test failure here, so a caller needs no check of its own.
template <class T>
T Read(const std::string& text) {
    T body;
    const auto error = Response::ReadBody(text, body);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has to
    // return a T. The test goes on with whatever was read. The error is dereferenced only when the
    // check fails, that is, when there is one.
    EXPECT_FALSE(error.has_value()) << *error;
    return body;
}

// The first item gives just type, type_id and count; the second adds an id. Neither has a ship, a
// skin or properties, so those must stay at their defaults without the read reporting an error.
TEST(ResponseValues, RewardWithoutShipOrSkinReadsAsNone) {
    const auto body = Read<Response::ReceivedItemsBody>(
        R"({"code":200,"data":{"received_items":[{"type":1,"type_id":1,"count":250},{"type":10,"type_id":4,"count":1,"id":812}]}})");
    // ASSERT stops the test on a wrong size, since the lines below index the list.
    ASSERT_EQ(body.data.received_items.size(), 2u);
    const auto& gold = body.data.received_items[0];
    EXPECT_EQ(gold.type, 1);
    EXPECT_EQ(gold.count, 250);
    EXPECT_EQ(gold.id, 0);
    EXPECT_TRUE(gold.properties.empty());
    EXPECT_EQ(gold.ship, Response::Ship{});
    EXPECT_EQ(gold.skin, Response::Skin{});
    EXPECT_EQ(body.data.received_items[1].id, 812);
    // The item's own id of 812 must not end up in the nested ship, which was not in the text and
    // so keeps id 0.
    EXPECT_EQ(body.data.received_items[1].ship.id, 0);
}

TEST(ResponseValues, ShipRewardCarriesShipAndSkin) {
    const auto body = Read<Response::ReceivedItemsBody>(ResponseFixture("ReceivedItemsBody"));
    ASSERT_EQ(body.data.received_items.size(), 3u);
    // Designated initialisers have to follow the order in which the members are declared, so
    // reordering ReceivedItem's fields breaks this at compile time. The skin id 9052 appears
    // twice: in the ship's skin_id and as the id of the skin itself.
    const Response::ReceivedItem expected{
        .type = 16,
        .type_id = 5,
        .count = 1,
        .id = 0,
        .properties = {},
        .ship = {.id = 311, .type_id = 5, .level = 1, .skin_id = 9052, .type_skin_id = 50},
        .skin = {.id = 9052, .type_id = 50, .properties = {1}},
    };
    EXPECT_EQ(body.data.received_items[2], expected);
    // The outer parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(body.data.received_items[1].skin.properties, (std::vector<int>{2, 7, 11}));
}

// Two levels of absence are covered. Whole groups such as ads_settings are missing, and
// authorization_settings is present with only two of its keys. In both cases the read succeeds and
// the gaps keep their defaults.
TEST(ResponseValues, SettingsWithoutAdsSettingsReadSwitchesOff) {
    const auto body = Read<Response::SettingsInfoBody>(R"({"code":200,"message":"OK","salt2":"","data":{
        "app_android_version":"1.4.2","bundle_version":37,"match_enabled":true,"api_enabled":true,
        "authorization_settings":{"enable":true,"inputnickname_at_start_enable":true}}})");
    const auto& data = body.data;
    EXPECT_EQ(data.app_android_version, "1.4.2");
    EXPECT_EQ(data.app_ios_version, "");
    EXPECT_EQ(data.bundle_version, 37);
    EXPECT_TRUE(data.match_enabled);
    // Equality with a default object shows that nothing was written to the group, but it would
    // also hold if a default were true. The four checks that follow therefore pin the defaults
    // themselves: switches off and channel lists empty.
    EXPECT_EQ(data.ads_settings, Response::AdsSettings{});
    EXPECT_FALSE(data.ads_settings.forced_interstitial_enable);
    EXPECT_FALSE(data.ads_settings.banner_enable);
    EXPECT_TRUE(data.ads_settings.forced_interstitial_channels.empty());
    EXPECT_TRUE(data.ads_settings.banner_channels.empty());
    EXPECT_EQ(data.rate_app_settings, Response::RateAppSettings{});
    EXPECT_EQ(data.sale_settings, Response::SaleSettings{});
    EXPECT_TRUE(data.authorization_settings.enable);
    EXPECT_TRUE(data.authorization_settings.inputnickname_at_start_enable);
    // A group that is partly given is filled key by key: the two switches in the text are on,
    // while this one and the match count below stay at false and 0.
    EXPECT_FALSE(data.authorization_settings.silent_enable);
    EXPECT_EQ(data.authorization_settings.cond_first_show_nicknamewindow_matches, 0);
}

// The expected values differ from the defaults seen in the previous test, such as 3600 instead of
// 0, so a member that is not connected to its key shows up as a failure.
TEST(ResponseValues, FullSettingsReachTheirMembers) {
    const auto data = Read<Response::SettingsInfoBody>(ResponseFixture("SettingsInfoBody")).data;
    EXPECT_EQ(data.system_message, "Back at 12:00 UTC");
    EXPECT_EQ(data.piggy_bank_min_matches, 6);
    EXPECT_EQ(data.rate_app_settings.second_cond_session_legendary_skin_from_chest, 1);
    EXPECT_TRUE(data.rate_app_settings.second_cond_success_ship_upgrade);
    EXPECT_EQ(data.battle_event_settings.time_before_matches_end, 3600);
    // at(0) throws on an empty list, which the test framework reports as a failure, where plain
    // indexing would be undefined behaviour.
    EXPECT_EQ(data.authorization_settings.gift_received_items.at(0).count, 1000);
    // 4.99 has no exact binary form, so the comparison allows a few units in the last place.
    EXPECT_FLOAT_EQ(data.sale_settings.discount30_total_inapp_price, 4.99f);
    EXPECT_EQ(data.sale_settings.discount80x2_user_out_game_time, 1209600);
    EXPECT_EQ(data.ads_settings.forced_interstitial_channels,
              (std::vector<std::string>{"organic", "fb_ads"}));
    EXPECT_EQ(data.ads_settings.forced_interstitial_every_n_matches, 2);
}

// Reads a user with few keys first and the fixture's full user second, so the same members are
// seen both at their defaults and filled.
TEST(ResponseValues, UserInfoWithoutTutorialSettingsIsNotCompleted) {
    const auto info =
        Read<Response::UserInfoBody>(
            R"({"code":200,"data":{"info":{"id":5,"level":2,"chanel":"organic","date_create":"2024-01-02 03:04:05"}}})")
            .data.info;
    // The missing tutorial_settings group leaves status at 0, whereas the full user further down
    // has 2.
    EXPECT_EQ(info.tutorial_settings.status, 0);
    EXPECT_EQ(info.chanel, "organic");
    EXPECT_EQ(info.date_create, "2024-01-02 03:04:05");
    EXPECT_EQ(info.nickname, "");
    EXPECT_FALSE(info.is_cheat);
    // Plain equality is enough here because 0.0f is an untouched default and not a parsed decimal.
    EXPECT_EQ(info.total_inapp_price, 0.0f);

    const auto full = Read<Response::UserInfoBody>(ResponseFixture("UserInfoBody")).data.info;
    EXPECT_EQ(full.tutorial_settings.status, 2);
    EXPECT_EQ(full.chanel, "fb_ads");
    EXPECT_EQ(full.social_user_id, "g-0912");
    // A negative status must come through with its sign.
    EXPECT_EQ(full.rate_app_status, -2);
    EXPECT_FLOAT_EQ(full.total_inapp_price, 19.97f);
}

TEST(ResponseValues, TutorialSettingsIsWrittenAsTheRequestText) {
    // The other direction: the record is written and compared as exact text, so added spaces, a
    // quoted number or a further key would fail.
    EXPECT_EQ(Platform::Json::Write(Response::TutorialSettings{.status = 2}), R"({"status":2})");
}

// The members are named after the server's keys, daily_won and wons. The fixtures show these keys
// being read, and the last part shows that near spellings are not accepted in their place.
TEST(ResponseValues, DailyWinsKeepTheServersSpelling) {
    const auto types = Read<Response::DailyWinTypesBody>(ResponseFixture("DailyWinTypesBody")).data;
    ASSERT_EQ(types.daily_won_types.size(), 2u);
    EXPECT_EQ(types.daily_won_types[1].target_wons, 5);
    // An entry without rewards reads as an empty list and does not shift or drop the entry itself.
    EXPECT_TRUE(types.daily_won_types[1].received_items.empty());

    const auto today = Read<Response::DailyWinBody>(ResponseFixture("DailyWinBody")).data.daily_won;
    EXPECT_EQ(today.wons, 4);
    EXPECT_EQ(today.received_reward_count, 2);

    // The correctly spelled keys are not the server's and are ignored.
    const auto misspelled = Read<Response::DailyWinBody>(R"({"data":{"daily_win":{"wins":3}}})");
    // The 3 in the text has no member to go to, so wons stays 0. Read still reports no error,
    // which means that neither unknown keys nor the missing code make a body unreadable.
    EXPECT_EQ(misspelled.data.daily_won.wons, 0);
}

TEST(ResponseValues, SkinCatalogueReadsSkinTypesKey) {
    const auto body = Read<Response::SkinTypesBody>(ResponseFixture("SkinTypesBody"));
    // Spelling out the type instead of using auto makes the compiler check that the body's data is
    // a SkintypesData.
    const Response::SkintypesData& data = body.data;
    ASSERT_EQ(data.skin_types.size(), 2u);
    EXPECT_EQ(data.skin_types[1].rarity, 3);
    EXPECT_EQ(data.skin_types[1].type_ship_id, 4);
    // Each price is compared as a whole record, so id and count must both match and there must be
    // exactly one price.
    EXPECT_EQ(data.skin_types[1].price_sell, (std::vector<Response::Stuff>{{.id = 1, .count = 900}}));
}

// The profile holds just an alias, a level and a ship with an id. The nested records that are left
// out must equal default ones, and the partial ship must still deliver its id of 9.
TEST(ResponseValues, PlayerWithoutBotSettingsHasNoBotHitPoints) {
    const auto profile = Read<Response::UserProfileBody>(
                             R"({"code":200,"data":{"profile":{"alias":"x#1","level":4,"ship":{"id":9}}}})")
                             .data.profile;
    EXPECT_EQ(profile.bot_settings.hp, 0);
    EXPECT_FALSE(profile.is_bot);
    EXPECT_EQ(profile.ship.id, 9);
    EXPECT_EQ(profile.skin.id, 0);
    EXPECT_EQ(profile.season, Response::Season{});
    EXPECT_EQ(profile.statistics, Response::Statistics{});
}

// The same reply in three forms: extra_rewards left out, given as an empty list, and given as
// null. A caller sees an empty list each time and needs no case of its own for null.
TEST(ResponseValues, OpponentWithoutExtraRewards) {
    const char* const texts[] = {
        R"({"code":200,"data":{"user":{"alias":"a"},"opponent":{"is_bot":true,"bot_settings":{"hp":3900}},"curr_location_type_id":6}})",
        R"({"code":200,"data":{"user":{"alias":"a"},"opponent":{"is_bot":true,"bot_settings":{"hp":3900}},"curr_location_type_id":6,"extra_rewards":[]}})",
        R"({"code":200,"data":{"user":{"alias":"a"},"opponent":{"is_bot":true,"bot_settings":{"hp":3900}},"curr_location_type_id":6,"extra_rewards":null}})",
    };
    for (const char* text : texts) {
        // Prints the reply along with a failure, which tells the three forms apart.
        SCOPED_TRACE(text);
        const auto data = Read<Response::MatchOpponentBody>(text).data;
        EXPECT_TRUE(data.extra_rewards.empty());
        // The members around extra_rewards are checked for each form too, so a null that cut the
        // reading short would be noticed.
        EXPECT_EQ(data.user.alias, "a");
        EXPECT_TRUE(data.opponent.is_bot);
        EXPECT_EQ(data.opponent.bot_settings.hp, 3900);
        EXPECT_EQ(data.curr_location_type_id, 6);
    }
    const auto full = Read<Response::MatchOpponentBody>(ResponseFixture("MatchOpponentBody")).data;
    // The filled list is the counterpart to the loop: without it, a member that never read its key
    // would pass as empty.
    ASSERT_EQ(full.extra_rewards.size(), 1u);
    EXPECT_EQ(full.extra_rewards[0].count, 300);
    EXPECT_EQ(full.opponent.skin.type_id, 41);
}

// Match status, both players' results and the rewards sit directly under data, with no further key
// around them, unlike the profile or daily_won bodies above.
TEST(ResponseValues, RoundResultIsTheDataItself) {
    const auto result = Read<Response::MatchRoundResultBody>(ResponseFixture("MatchRoundResultBody")).data;
    EXPECT_EQ(result.match_status, 3);
    EXPECT_EQ(result.user.status, 1);
    EXPECT_EQ(result.user.cards_attack, 110);
    // One buff is on and the other off, so two switches that were swapped would fail.
    EXPECT_TRUE(result.user.buff_parrot);
    EXPECT_FALSE(result.user.buff_octopus);
    EXPECT_FLOAT_EQ(result.user.reward_multiplier, 1.25f);
    EXPECT_EQ(result.opponent.hp_left, 0);
    EXPECT_EQ(result.received_items.size(), 1u);

    // A round still in play: no rewards, and the opponent's missing result stays empty.
    const auto open =
        Read<Response::MatchRoundResultBody>(
            R"({"code":200,"data":{"user":{"status":0,"hp":900,"hp_left":700},"match_status":2}})")
            .data;
    EXPECT_EQ(open.match_status, 2);
    EXPECT_EQ(open.user.hp_left, 700);
    // The text has no opponent at all; the comparison with a default result covers its members in
    // one go.
    EXPECT_EQ(open.opponent, Response::MatchUserResult{});
    EXPECT_TRUE(open.received_items.empty());
}

}  // namespace
