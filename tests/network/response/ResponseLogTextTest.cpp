/*
 * Compares the one-line log text that ToString gives for response records with texts written out
 * by hand. Records are built directly with designated initialisers, so no JSON is read on the way.
 * Each text starts with the type name in square brackets and continues with "name: value" pairs
 * separated by commas. Since whole strings are compared, adding, renaming or moving a field in one
 * of these records means changing its expected text here.
 */
#include <string>

#include <gtest/gtest.h>

#include "network/response/catalogues/ChestTypesBody.h"
#include "network/response/PiggyBank.h"
#include "network/response/catalogues/PiggyBankTypesBody.h"
#include "network/response/ReceivedItem.h"
#include "network/response/SettingsInfoBody.h"
#include "network/response/catalogues/StuffTypesBody.h"

namespace {

namespace Response = Ornavel::Network::Response;

// Used both as a record and, through ToString, as a piece of later expected texts. The first case
// spells its text out in full, which is what lets the others build on it: a change in the format
// of ReceivedItem alters both sides of those cases alike and shows only where the text is literal.
const Response::ReceivedItem kGold{.type = 1, .type_id = 1, .count = 500};

// Fields left unset are printed as well, with their initial values: the AuthorizationSettings case
// never sets enable, yet the text has "enable: False" in its place. Nested texts are inserted as
// they are, with no quoting or closing mark. Two kGold rewards are joined by a plain comma, the
// same character that separates fields, so the line is meant for reading and cannot be split back
// into fields reliably.
TEST(ResponseLogText, FieldsInDeclarationOrderUnderTheirOwnNames) {
    // Both members own their text, because several expected values are joined at run time with the
    // result of kGold.ToString().
    struct Case {
        std::string text;
        std::string expected;
    };
    // An array prints as [Array] followed directly by its elements with commas between: {2, 7}
    // gives "[Array]2,7" and an empty list gives "[Array]" alone. Nested records take one of two
    // forms. Ship, skin, keys and prices appear as compact JSON, while received_item, parameters
    // and reward use the bracketed text of their own type. Booleans print as True and False
    // outside the JSON parts. Floats print in short form: 0.35f gives 0.35, and a zero force gives
    // 0 without decimals.
    const Case cases[] = {
        {kGold.ToString(), R"([ReceivedItem] type: 1, type_id: 1, count: 500, id: 0, properties: [Array], )"
                           R"(ship: {"id":0,"type_id":0,"level":0,"skin_id":0,"type_skin_id":0}, )"
                           R"(skin: {"id":0,"type_id":0,"properties":[]})"},
        {Response::ReceivedItem{.type = 3,
                                .type_id = 42,
                                .count = 1,
                                .id = 9051,
                                .properties = {2, 7},
                                .skin = {.id = 9051, .type_id = 42, .properties = {2, 7}}}
             .ToString(),
         R"([ReceivedItem] type: 3, type_id: 42, count: 1, id: 9051, properties: [Array]2,7, )"
         R"(ship: {"id":0,"type_id":0,"level":0,"skin_id":0,"type_skin_id":0}, )"
         R"(skin: {"id":9051,"type_id":42,"properties":[2,7]})"},
        {Response::ChestType{.id = 6, .sort = 1, .keys = {{.id = 61, .count = 1}, {.id = 71, .count = 45}}}
             .ToString(),
         R"([ChestType] id: 6, sort: 1, keys: [Array]{"id":61,"count":1},{"id":71,"count":45})"},
        {Response::PiggyBankType{
             .id = 1, .min_task_value = 100, .max_task_value = 2500, .step_task_value = 25, .product_id = 301}
             .ToString(),
         "[PiggyBankType] id: 1, min_task_value: 100, max_task_value: 2500, step_task_value: 25, product_id: "
         "301"},
        {Response::PiggyBank{.id = 8812,
                             .type_id = 1,
                             .date_start = "2024-03-02 10:00:00",
                             .date_end = "",
                             .current_value = 725,
                             .is_buy = true}
             .ToString(),
         "[PiggyBank] id: 8812, type_id: 1, date_start: 2024-03-02 10:00:00, date_end: , current_value: 725, "
         "is_buy: True"},
        {Response::SelectReceivedItem{.id = 2, .received_item = kGold}.ToString(),
         "[SelectReceivedItem] id: 2, received_item: " + kGold.ToString()},
        {Response::StuffParameters{.left_count_max = 3,
                                   .force = 0.35f,
                                   .ship_type_ids = {4, 5},
                                   .select_received_items = {{.id = 1, .received_item = kGold}}}
             .ToString(),
         "[StuffParameters] left_count_max: 3, force: 0.35, ship_type_ids: [Array]4,5, "
         "select_received_items: "
         "[Array][SelectReceivedItem] id: 1, received_item: " +
             kGold.ToString()},
        {Response::StuffType{.id = 31,
                             .price_buy = {{.id = 71, .count = 20}},
                             .is_active = false,
                             .group_id = 5,
                             .subgroup_id = 2,
                             .sort = 14}
             .ToString(),
         R"([StuffType] id: 31, price_buy: [Array]{"id":71,"count":20}, price_sell: [Array], is_active: False, )"
         "group_id: 5, subgroup_id: 2, sort: 14, parameters: [StuffParameters] left_count_max: 0, force: 0, "
         "ship_type_ids: [Array], select_received_items: [Array]"},
        {Response::BattleEventSettings{
             .enable = true, .min_matches_before_registration = 15, .time_before_matches_end = 3600}
             .ToString(),
         "[BattleEventSettings] enable: True, min_matches_before_registration: 15, time_before_matches_end: "
         "3600"},
        {Response::RateAppSettings{.enable = true, .cooldown_matches = 40, .reward = {kGold, kGold}}
             .ToString(),
         "[RateAppSettings] enable: True, show_native_only_enable: False, first_cond_winstreak: 0, "
         "first_cond_matches: 0, first_cond_session_matches: 0, second_cond_winstreak: 0, "
         "second_cond_session_legendary_skin_from_chest: 0, second_cond_success_ship_upgrade: False, "
         "cooldown_matches: 40, reward: [Array]" +
             kGold.ToString() + "," + kGold.ToString()},
        {Response::AuthorizationSettings{.silent_enable = true,
                                         .cond_first_show_authwindow_matches = 4,
                                         .cond_repeat_show_authwindow_matches = 20,
                                         .inputnickname_at_start_enable = true,
                                         .cond_first_show_nicknamewindow_matches = 2}
             .ToString(),
         "[AuthorizationSettings] enable: False, silent_enable: True, cond_first_show_authwindow_matches: 4, "
         "cond_repeat_show_authwindow_matches: 20, gift_received_items: [Array], "
         "inputnickname_at_start_enable: True, cond_first_show_nicknamewindow_matches: 2"},
        {Response::SaleSettings{.battle_season_pass_create_user_time = 1,
                                .battle_season_pass_duration_time = 2,
                                .discount30_total_inapp_price = 4.99f,
                                .discount30_create_user_time = 3,
                                .discount30x2_user_in_game_time = 4,
                                .discount30x2_duration_time = 5,
                                .discount50x2_user_out_game_time = 6,
                                .discount50x2_duration_time = 7,
                                .discount80x2_user_out_game_time = 8,
                                .discount80x2_duration_time = 9}
             .ToString(),
         "[SaleSettings] battle_season_pass_create_user_time: 1, battle_season_pass_duration_time: 2, "
         "discount30_total_inapp_price: 4.99, discount30_create_user_time: 3, "
         "discount30x2_user_in_game_time: 4, "
         "discount30x2_duration_time: 5, discount50x2_user_out_game_time: 6, discount50x2_duration_time: 7, "
         "discount80x2_user_out_game_time: 8, discount80x2_duration_time: 9"},
    };
    // The match is exact down to spaces, so an empty date_end must still leave "date_end: , " in
    // the line. A mismatch does not stop the loop, and the type name at the start of the printed
    // texts tells which case failed.
    for (const auto& c : cases)
        EXPECT_EQ(c.text, c.expected);
}

}  // namespace
