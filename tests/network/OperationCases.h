/*
 * Holds the expected traffic as data: each row pairs a call on a NetworkController with the
 * method, path, fields, reply type and salt behaviour it must show. A user of the table walks
 * OperationCases(), runs the call, compares the recorded request, then answers it and checks the
 * reply. The signed text stays symbolic because the signature depends on the second salt in force,
 * so whoever walks the rows must track that salt and fill in the signature before comparing.
 * SampleRound() supplies the one large argument, for EndMatchRound. The controller needs kUserKey
 * and a second salt before the walk starts.
 */
#pragma once
// One call of every server operation with its expected request, written from the protocol's
// operation lists: method, path, and the query or form exactly as it goes on the wire
// (percent-encoded, fields in order). "<...>" stands for the signature over the text inside,
// the third salt of that call. Shared by the request-shape test and the end-to-end run.
#include <functional>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "data/match/MatchRoundData.h"
#include "network/NetworkController.h"

namespace NetworkTest {

using Ornavel::Network::NetworkController;
using Ornavel::Network::RequestPtr;
namespace Response = Ornavel::Network::Response;

// The rows spell this key out as "ukey=K3Y" instead of building it from the constant, so a change
// here must be made in each of them too. It holds only letters and digits, so its percent-encoded
// form is the same text.
inline constexpr std::string_view kUserKey = "K3Y";

// An aggregate filled by position: the rows name no members, so reordering these or inserting one
// in the middle shifts the values of every row. Method, path and fields are neighbours of one
// type, and swapping them would still compile. The views do not own their text; the rows give them
// string literals, which live as long as the program.
struct OperationCase {
    // Must equal the name in the operation table, because the request-shape test compares the two
    // sets of names. It need not be unique: NewMatch, FinishMatch, BuyProduct and
    // GetBattleEventReward have two rows each, for different arguments, and both rows of a pair
    // share one path.
    std::string_view operation;
    // Takes the controller as a parameter, so the static table is tied to no fixture and can run
    // against whichever controller a test owns. The call has to start exactly one transfer and
    // return its handle; null counts as a failure. SetReport returns null when no user key is set,
    // which is one reason the key must be in place before the rows run. Arguments are built inside
    // the lambda, so each run gets new ones.
    std::function<RequestPtr(NetworkController&)> call;
    // "GET" or "POST" in capitals, as the test compares the text exactly. It also fixes where the
    // fields are expected: in the query for GET, in the form for POST.
    std::string_view method;
    // Relative to the API address, with no leading slash because that address ends in one. It
    // never includes the query; those fields belong in the next member. Two different operations
    // may not share a path, though longer ones may extend shorter ones, as match/round/result does
    // match/round.
    std::string_view path;
    std::string_view fields;
    // A pointer because std::type_info cannot be copied; the objects behind typeid last for the
    // whole program. The test compares it with the dynamic type of the parsed reply, so a row must
    // name the exact class: Response::Body is right only where the reply has no body class of its
    // own.
    const std::type_info* reply;
    // An accepted reply's salt2 becomes the second salt.
    bool takesSalt;
};

// A round with a bit of everything: a buff collected five times, two boosts, combos on both
// sides of the 5x and 7x thresholds, lines of 3, 4 and 5.
inline Ornavel::MatchRoundData SampleRound() {
    using Ornavel::Game::E_BoostType;
    using Ornavel::Game::E_ChipType;
    // Built anew on each call and returned by value, so no counts carry over from one
    // EndMatchRound to another. What is not touched below is still sent, as a zero:
    // buff_octopus=0, boost_clean=0, chip_bomb=0.
    Ornavel::MatchRoundData round;
    // Sent as lucky_chip_type=3. Choosing the lucky chip collects nothing, so chip_cannon stays 0.
    round.SetLuckyChipType(E_ChipType::Cannon);
    // Becomes round_number=2. On the wire it follows no_more_steps although it is set earlier: the
    // field order belongs to the operation, not to the order of these calls.
    round.SetNumber(2);
    // Attack and defense differ, 40 and 25, so that swapping the two fields would show.
    round.SetAttack(40);
    round.SetDefense(25);
    // Travels as the number 1, unlike the bool of GetDailyLoginReward, which travels as "True".
    round.SetNoMoreSteps(1);
    // Catch is used twice with Hint in between, which gives boost_catch=2 and boost_hint=1. A
    // counter that only kept the last boost, or a mere used/unused flag, would fail.
    round.UseBoost(E_BoostType::Catch);
    round.UseBoost(E_BoostType::Hint);
    round.UseBoost(E_BoostType::Catch);
    // The expected field is buff_heart=1, not 5: for a buff the amount passed here does not reach
    // the wire, unlike the plain chips below.
    round.CollecteChip(E_ChipType::HeartBuff, 5);
    // A plain chip reports its amount, so this gives chip_wheel=12.
    round.CollecteChip(E_ChipType::Wheel, 12);
    // Parrot names both a chip and a buff field. This one must land in chip_parrot=4 and leave
    // buff_parrot=0.
    round.CollecteChip(E_ChipType::Parrot, 4);
    // Lies below both thresholds, so it adds to neither combo_5x nor combo_7x, and the later 7
    // overtakes it as the maximum.
    round.AddCombo(3);
    // Exactly on the lower threshold, which shows that it is inclusive: it counts for combo_5x but
    // not for combo_7x.
    round.AddCombo(5);
    // Counts for both thresholds and is the longest. The three combos together give combo_max=7,
    // combo_5x=2 (from 5 and 7) and combo_7x=1.
    round.AddCombo(7);
    // A line of three has no field of its own, so it must leave both line counters unchanged.
    round.AddChipsInRow(3);
    // Counts once for collect_four_in_row and not for collect_five_in_row.
    round.AddChipsInRow(4);
    // Counts for five and for four as well, since the four counter takes longer lines too. The
    // totals are collect_four_in_row=2 and collect_five_in_row=1.
    round.AddChipsInRow(5);
    return round;
}

// Builds the table once, on the first call, and hands out the same one by const reference; as an
// inline function it shares that static among all files that include it. It has 96 rows for 92
// operations. Row order is free as long as the walker tracks the salt, because a row's signature
// uses whatever earlier replies left behind. Signing and taking the salt are separate matters:
// GenerateSecondSalt is unsigned yet takes it, while GetSettings and SetTutorialSettings are
// signed and do not. Later rows still expect ukey=K3Y, so the reply given to GenerateUkey must not
// change the key.
inline const std::vector<OperationCase>& OperationCases() {
    using Ornavel::E_MatchType;
    using Ornavel::E_StuffTypeId;
    using Ornavel::Network::E_CaptchaAction;
    using Ornavel::Network::E_SocialType;
    using Ornavel::Network::E_StoreType;
    using Ornavel::Network::RequestParameters;
    using NC = NetworkController;
    // clang-format off
    static const std::vector<OperationCase> cases = {
        // Settings, account, profile and analytics.
        {"GetSettings", [](NC& n) { return n.GetSettings(); }, "GET", "settings/info", "ukey=K3Y&code=<>", &typeid(Response::SettingsInfoBody), false},
        {"GenerateUkey", [](NC& n) { return n.GenerateUkey(); }, "GET", "user/generate_key", "", &typeid(Response::UserKeyBody), true},
        {"GenerateSecondSalt", [](NC& n) { return n.GenerateSecondSalt(); }, "GET", "user/generate_salt", "ukey=K3Y", &typeid(Response::Body), true},
        {"CreateUser", [](NC& n) { return n.CreateUser(); }, "POST", "user/create", "ukey=K3Y&code=<>", &typeid(Response::Body), true},
        {"GetUserInfo", [](NC& n) { return n.GetUserInfo(); }, "GET", "user/info", "ukey=K3Y&code=<>", &typeid(Response::UserInfoBody), true},
        {"SetUserInfo", [](NC& n) { return n.SetUserInfo("1.4.2", 12, "EN", "dev-77", Engine::RuntimePlatform::Android, "", -3); }, "POST", "user/set_info",
         "ukey=K3Y&code=<app_version1.4.2bundle_version12languageENdevice_identifierdev-77os_type11notice_tokentimezone-3>"
         "&app_version=1.4.2&bundle_version=12&language=EN&device_identifier=dev-77&os_type=11&notice_token=&timezone=-3", &typeid(Response::Body), true},
        {"GetUserGallery", [](NC& n) { return n.GetUserGallery(); }, "GET", "user/gallery", "ukey=K3Y&code=<>", &typeid(Response::UserGalleryBody), true},
        {"GetUserGifts", [](NC& n) { return n.GetUserGifts(); }, "GET", "user/gifts", "ukey=K3Y&code=<>", &typeid(Response::UserGiftsBody), true},
        {"SetTutorialSettings", [](NC& n) { return n.SetTutorialSettings(Response::TutorialSettings{2}); }, "POST", "user/tutorial_settings",
         "ukey=K3Y&code=<tutorial_settings{\"status\":2}>&tutorial_settings=%7B%22status%22%3A2%7D", &typeid(Response::Body), false},
        {"SetUserEmail", [](NC& n) { return n.SetUserEmail("cap@example.org"); }, "POST", "user/email", "ukey=K3Y&code=<emailcap@example.org>&email=cap%40example.org", &typeid(Response::Body), true},
        {"SetUserNickname", [](NC& n) { return n.SetUserNickname("Redbeard"); }, "POST", "user/nickname", "ukey=K3Y&code=<nicknameRedbeard>&nickname=Redbeard", &typeid(Response::Body), true},
        {"ApplyUserInviteCode", [](NC& n) { return n.ApplyUserInviteCode("INV42"); }, "POST", "user/invite_code", "ukey=K3Y&code=<invite_codeINV42>&invite_code=INV42", &typeid(Response::Body), true},
        {"GetUserProfile", [](NC& n) { return n.GetUserProfile("al1as"); }, "GET", "user/profile", "ukey=K3Y&code=<aliasal1as>&alias=al1as", &typeid(Response::UserProfileBody), true},
        {"ComplainUser", [](NC& n) { return n.ComplainUser("al1as"); }, "POST", "user/complain", "ukey=K3Y&code=<aliasal1as>&alias=al1as", &typeid(Response::Body), true},
        {"AdsWatched", [](NC& n) { return n.AdsWatched(3, 501); }, "POST", "user/ads_watched", "ukey=K3Y&code=<type3id501>&type=3&id=501", &typeid(Response::Body), true},
        {"SendRateApp", [](NC& n) { return n.SendRateApp(-3, {0}, ""); }, "POST", "user/rate_app",
         "ukey=K3Y&code=<status-3reason[0]extra_reason>&status=-3&reason=%5B0%5D&extra_reason=", &typeid(Response::ReceivedItemsBody), true},
        {"CreateUserBySocial", [](NC& n) { return n.CreateUserBySocial(E_SocialType::PlatformGameServices, "tok.en"); }, "POST", "social/create_user",
         "ukey=K3Y&code=<social_type4social_tokentok.en>&social_type=4&social_token=tok.en", &typeid(Response::Body), true},
        {"AddSocialToUser", [](NC& n) { return n.AddSocialToUser(E_SocialType::PlatformGameServices, "tok.en"); }, "POST", "social/add",
         "ukey=K3Y&code=<social_type4social_tokentok.en>&social_type=4&social_token=tok.en", &typeid(Response::Body), true},
        {"GetUserBySocial", [](NC& n) { return n.GetUserBySocial(E_SocialType::PlatformGameServices, "tok.en"); }, "GET", "social/user",
         "code=<social_type4social_tokentok.en>&social_type=4&social_token=tok.en", &typeid(Response::UserKeyBody), true},
        {"UpdateSocialUserId", [](NC& n) { return n.UpdateSocialUserId("g-123"); }, "POST", "social/update_social_user_id",
         "ukey=K3Y&code=<social_user_idg-123>&social_user_id=g-123", &typeid(Response::Body), true},
        {"StartSession", [](NC& n) { return n.StartSession(); }, "POST", "analytics/session/start", "ukey=K3Y", &typeid(Response::SessionBody), false},
        {"ContinueSession", [](NC& n) { return n.ContinueSession(88); }, "POST", "analytics/session/continue", "ukey=K3Y&session_id=88", &typeid(Response::Body), false},
        {"SetReport", [](NC& n) { return n.SetReport(500, "https://x/y boom"); }, "POST", "analytics/report",
         "ukey=K3Y&code=500&message=https%3A%2F%2Fx%2Fy%20boom", &typeid(Response::Body), false},

        // Matches and captcha.
        {"NewMatch", [](NC& n) { return n.NewMatch(E_MatchType::PVP); }, "GET", "match/new", "ukey=K3Y&code=<type1>&type=1", &typeid(Response::MatchNewBody), true},
        {"NewMatch", [](NC& n) { return n.NewMatch(E_MatchType::BattleEvent_Category1, RequestParameters::BattleEventMatch{7}); }, "GET", "match/new",
         "ukey=K3Y&code=<type2params{\"bot_id\":7}>&type=2&params=%7B%22bot_id%22%3A7%7D", &typeid(Response::MatchNewBody), true},
        {"CancelMatch", [](NC& n) { return n.CancelMatch(17); }, "POST", "match/cancel", "ukey=K3Y&code=<match_id17>&match_id=17", &typeid(Response::Body), true},
        {"FinishMatch", [](NC& n) { return n.FinishMatch(0); }, "POST", "match/finish", "ukey=K3Y&code=<>", &typeid(Response::Body), true},
        {"FinishMatch", [](NC& n) { return n.FinishMatch(17); }, "POST", "match/finish", "ukey=K3Y&code=<match_id17>&match_id=17", &typeid(Response::Body), true},
        {"GetMatchOpponent", [](NC& n) { return n.GetMatchOpponent(17); }, "GET", "match/opponent", "ukey=K3Y&code=<match_id17>&match_id=17", &typeid(Response::MatchOpponentBody), true},
        {"EndMatchRound", [](NC& n) { return n.EndMatchRound(17, SampleRound()); }, "POST", "match/round",
         "code=<match_id17lucky_chip_type3no_more_steps1round_number2attack40defense25buff_heart1buff_octopus0buff_parrot0buff_scatter0buff_spyglass0"
         "boost_catch2boost_clean0boost_shuffle0boost_hint1combo_max7combo_5x2combo_7x1collect_four_in_row2collect_five_in_row1"
         "chip_wheel12chip_bomb0chip_blades0chip_cannon0chip_barrel0chip_revolver0chip_shield0chip_parrot4>&ukey=K3Y"
         "&match_id=17&lucky_chip_type=3&no_more_steps=1&round_number=2&attack=40&defense=25&buff_heart=1&buff_octopus=0&buff_parrot=0&buff_scatter=0&buff_spyglass=0"
         "&boost_catch=2&boost_clean=0&boost_shuffle=0&boost_hint=1&combo_max=7&combo_5x=2&combo_7x=1&collect_four_in_row=2&collect_five_in_row=1"
         "&chip_wheel=12&chip_bomb=0&chip_blades=0&chip_cannon=0&chip_barrel=0&chip_revolver=0&chip_shield=0&chip_parrot=4", &typeid(Response::Body), true},
        {"GetMatchRound", [](NC& n) { return n.GetMatchRound(17, 3); }, "GET", "match/round/result",
         "ukey=K3Y&code=<match_id17round_number3>&match_id=17&round_number=3", &typeid(Response::MatchRoundResultBody), true},
        {"SetMatchDoubleReward", [](NC& n) { return n.SetMatchDoubleReward(17); }, "POST", "match/double_reward", "ukey=K3Y&code=<match_id17>&match_id=17", &typeid(Response::Body), true},
        {"CreateCaptcha", [](NC& n) { return n.CreateCaptcha(E_CaptchaAction::CreateMatch); }, "POST", "user/captcha/create", "ukey=K3Y&code=<action1>&action=1", &typeid(Response::CaptchaBody), true},
        {"SetCaptchaAnswer", [](NC& n) { return n.SetCaptchaAnswer(9, 270); }, "POST", "user/captcha/answer", "ukey=K3Y&code=<captcha_id9answer270>&captcha_id=9&answer=270", &typeid(Response::Body), true},

        // Ships, skins, stuff, chests, cosmetics and store.
        {"GetShipTypes", [](NC& n) { return n.GetShipTypes(); }, "GET", "ship/type_list", "ukey=K3Y&code=<>", &typeid(Response::ShipTypesBody), true},
        {"CreateShip", [](NC& n) { return n.CreateShip(3); }, "POST", "ship/create", "ukey=K3Y&code=<ship_type_id3>&ship_type_id=3", &typeid(Response::CreateShipBody), true},
        {"SetShipCurrent", [](NC& n) { return n.SetShipCurrent(41); }, "POST", "ship/current", "ukey=K3Y&code=<ship_id41>&ship_id=41", &typeid(Response::Body), true},
        {"UpgradeShip", [](NC& n) { return n.UpgradeShip(41, E_StuffTypeId::DraftBrigEnhanced); }, "POST", "ship/upgrade",
         "ukey=K3Y&code=<ship_id41extra_id23>&ship_id=41&extra_id=23", &typeid(Response::UpgradeShipBody), true},
        {"SetShipSkin", [](NC& n) { return n.SetShipSkin(41, 77); }, "POST", "ship/skin/current", "ukey=K3Y&code=<ship_id41skin_id77>&ship_id=41&skin_id=77", &typeid(Response::Body), true},
        {"GetSkinTypes", [](NC& n) { return n.GetSkinTypes(); }, "GET", "skin/type_list", "ukey=K3Y&code=<>", &typeid(Response::SkinTypesBody), true},
        {"SellSkin", [](NC& n) { return n.SellSkin(77); }, "POST", "skin/sell", "ukey=K3Y&code=<skin_id77>&skin_id=77", &typeid(Response::Body), true},
        {"GetStuffTypes", [](NC& n) { return n.GetStuffTypes(); }, "GET", "stuff/type_list", "ukey=K3Y&code=<>", &typeid(Response::StuffTypesBody), true},
        {"GetStuffs", [](NC& n) { return n.GetStuffs(); }, "GET", "user/stuffs", "ukey=K3Y&code=<>", &typeid(Response::StuffsBody), true},
        {"BuyStuff", [](NC& n) { return n.BuyStuff(E_StuffTypeId::BoostHint, 5); }, "POST", "stuff/buy", "ukey=K3Y&code=<stuff_type_id8count5>&stuff_type_id=8&count=5", &typeid(Response::Body), true},
        {"SellStuff", [](NC& n) { return n.SellStuff(E_StuffTypeId::Wood, 100); }, "POST", "stuff/sell", "ukey=K3Y&code=<stuff_type_id2count100>&stuff_type_id=2&count=100", &typeid(Response::Body), true},
        {"UseStuff", [](NC& n) { return n.UseStuff(E_StuffTypeId::PotionExpX2); }, "POST", "stuff/use", "ukey=K3Y&code=<stuff_type_id57>&stuff_type_id=57", &typeid(Response::Body), true},
        {"ChoiceStuff", [](NC& n) { return n.ChoiceStuff(E_StuffTypeId::OptionalDraft, RequestParameters::StuffChoiceData{12, 3}); }, "POST", "stuff/choice",
         "ukey=K3Y&code=<stuff_type_id62select_id{\"id\":12,\"count\":3}>&stuff_type_id=62&select_id=%7B%22id%22%3A12%2C%22count%22%3A3%7D", &typeid(Response::ReceivedItemsBody), true},
        {"GetChestTypes", [](NC& n) { return n.GetChestTypes(); }, "GET", "chest/type_list", "ukey=K3Y&code=<>", &typeid(Response::ChestTypesBody), true},
        {"GetUserChests", [](NC& n) { return n.GetUserChests(); }, "GET", "user/chests", "ukey=K3Y&code=<>", &typeid(Response::UserChestsBody), true},
        {"OpenUserChest", [](NC& n) { return n.OpenUserChest(2); }, "POST", "user/chest/open", "ukey=K3Y&code=<chest_type_id2>&chest_type_id=2", &typeid(Response::ReceivedItemsBody), true},
        {"GetEmotionTypes", [](NC& n) { return n.GetEmotionTypes(); }, "GET", "emotion/type_list", "ukey=K3Y&code=<>", &typeid(Response::EmotionTypesBody), true},
        {"SetEmotionCurrent", [](NC& n) { return n.SetEmotionCurrent(301); }, "POST", "user/emotion/current", "ukey=K3Y&code=<emotion_id301>&emotion_id=301", &typeid(Response::Body), true},
        {"GetFrameTypes", [](NC& n) { return n.GetFrameTypes(); }, "GET", "frame/type_list", "ukey=K3Y&code=<>", &typeid(Response::FrameTypesBody), true},
        {"SetFrameCurrent", [](NC& n) { return n.SetFrameCurrent(302); }, "POST", "user/frame/current", "ukey=K3Y&code=<frame_id302>&frame_id=302", &typeid(Response::Body), true},
        {"GetShellTypes", [](NC& n) { return n.GetShellTypes(); }, "GET", "shell/type_list", "ukey=K3Y&code=<>", &typeid(Response::ShellTypesBody), true},
        {"SetShellCurrent", [](NC& n) { return n.SetShellCurrent(303); }, "POST", "user/shell/current", "ukey=K3Y&code=<shell_id303>&shell_id=303", &typeid(Response::Body), true},
        {"GetLocationTypes", [](NC& n) { return n.GetLocationTypes(); }, "GET", "location/type_list", "ukey=K3Y&code=<>", &typeid(Response::LocationTypesBody), true},
        {"SetLocationCurrent", [](NC& n) { return n.SetLocationCurrent(304); }, "POST", "user/location/current", "ukey=K3Y&code=<location_id304>&location_id=304", &typeid(Response::Body), true},
        {"GetProducts", [](NC& n) { return n.GetProducts(); }, "GET", "product/list", "ukey=K3Y&code=<>", &typeid(Response::ProductsBody), true},
        {"BuyProduct", [](NC& n) { return n.BuyProduct(E_StoreType::Inside, 14, 1, ""); }, "POST", "product/buy",
         "ukey=K3Y&code=<store_type1product_id14count1recipe>&store_type=1&product_id=14&count=1&recipe=", &typeid(Response::ReceivedItemsBody), true},
        {"BuyProduct", [](NC& n) { return n.BuyProduct(E_StoreType::GooglePlay, 15, 2, "rcpt=a&b"); }, "POST", "product/buy",
         "ukey=K3Y&code=<store_type2product_id15count2recipercpt=a&b>&store_type=2&product_id=15&count=2&recipe=rcpt%3Da%26b", &typeid(Response::ReceivedItemsBody), true},
        {"GetPiggyBankTypes", [](NC& n) { return n.GetPiggyBankTypes(); }, "GET", "user/piggy_bank/type_list", "ukey=K3Y&code=<>", &typeid(Response::PiggyBankTypesBody), true},
        {"GetPiggyBankCurrent", [](NC& n) { return n.GetPiggyBankCurrent(); }, "GET", "user/piggy_bank/current", "ukey=K3Y&code=<>", &typeid(Response::PiggyBankBody), true},

        // Seasons, battle pass, battle events, quests, daily rewards, achievements and ratings.
        {"GetSeasonCurrent", [](NC& n) { return n.GetSeasonCurrent(); }, "GET", "season/current", "ukey=K3Y&code=<>", &typeid(Response::SeasonBody), true},
        {"GetSeasonInfo", [](NC& n) { return n.GetSeasonInfo(6); }, "GET", "season/info", "ukey=K3Y&code=<season_id6>&season_id=6", &typeid(Response::SeasonInfoBody), true},
        {"GetSeasonReward", [](NC& n) { return n.GetSeasonReward(); }, "GET", "season/reward", "ukey=K3Y&code=<>", &typeid(Response::SeasonRewardBody), true},
        {"GetBattleSeasonCurrent", [](NC& n) { return n.GetBattleSeasonCurrent(); }, "GET", "user/battle_season/current", "ukey=K3Y&code=<>", &typeid(Response::BattleSeasonBody), true},
        {"GetBattleSeasonInfo", [](NC& n) { return n.GetBattleSeasonInfo(4); }, "GET", "battle_season/info", "ukey=K3Y&code=<battle_season_id4>&battle_season_id=4", &typeid(Response::BattleSeasonInfoBody), true},
        {"GetBattleSeasonReward", [](NC& n) { return n.GetBattleSeasonReward(4, 10); }, "GET", "user/battle_season/reward",
         "ukey=K3Y&code=<battle_season_id4reward_id10>&battle_season_id=4&reward_id=10", &typeid(Response::ReceivedItemsBody), true},
        {"FinishBattleSeason", [](NC& n) { return n.FinishBattleSeason(); }, "POST", "user/battle_season/finish", "ukey=K3Y&code=<>", &typeid(Response::BattleSeasonFinishBody), true},
        {"GetBattleSeasonLastChance", [](NC& n) { return n.GetBattleSeasonLastChance(); }, "GET", "user/battle_season/last_chance", "ukey=K3Y&code=<>", &typeid(Response::BattleSeasonLastChanceBody), true},
        {"GetBattleEventCurrent", [](NC& n) { return n.GetBattleEventCurrent(); }, "GET", "user/battle_event/current", "ukey=K3Y&code=<>", &typeid(Response::BattleEventBody), true},
        {"GetBattleEventType", [](NC& n) { return n.GetBattleEventType(3); }, "GET", "battle_event/type", "ukey=K3Y&code=<battle_event_type_id3>&battle_event_type_id=3", &typeid(Response::BattleEventTypeBody), true},
        {"GetBattleEventInfo", [](NC& n) { return n.GetBattleEventInfo(9); }, "GET", "battle_event/info", "ukey=K3Y&battle_event_id=9", &typeid(Response::BattleEventInfoBody), false},
        {"RegisterBattleEvent", [](NC& n) { return n.RegisterBattleEvent(9); }, "POST", "user/battle_event/registration",
         "ukey=K3Y&code=<battle_event_id9>&battle_event_id=9", &typeid(Response::BattleEventRegistrationBody), true},
        {"GetBattleEventReward", [](NC& n) { return n.GetBattleEventReward(9, {3, 4}); }, "GET", "user/battle_event/reward",
         "ukey=K3Y&code=<battle_event_id9reward_ids[3,4]>&battle_event_id=9&reward_ids=%5B3%2C4%5D", &typeid(Response::ReceivedItemsBody), true},
        {"GetBattleEventReward", [](NC& n) { return n.GetBattleEventReward(9, {}); }, "GET", "user/battle_event/reward",
         "ukey=K3Y&code=<battle_event_id9reward_ids[]>&battle_event_id=9&reward_ids=%5B%5D", &typeid(Response::ReceivedItemsBody), true},
        {"BuyBattleEventAttack", [](NC& n) { return n.BuyBattleEventAttack(9); }, "POST", "user/battle_event/attack_buy", "ukey=K3Y&code=<battle_event_id9>&battle_event_id=9", &typeid(Response::Body), true},
        {"WatchedAdsBattleEventAttack", [](NC& n) { return n.WatchedAdsBattleEventAttack(9); }, "POST", "user/battle_event/attack_ads", "ukey=K3Y&code=<battle_event_id9>&battle_event_id=9", &typeid(Response::Body), true},
        {"FinishBattleEvent", [](NC& n) { return n.FinishBattleEvent(); }, "POST", "user/battle_event/finish", "ukey=K3Y&code=<>", &typeid(Response::BattleEventFinishBody), true},
        {"GetBattleEventUserPlaces", [](NC& n) { return n.GetBattleEventUserPlaces(9); }, "GET", "battle_event/world_user_places",
         "ukey=K3Y&code=<battle_event_id9>&battle_event_id=9", &typeid(Response::BattleEventWorldUserPlacesBody), true},
        {"GetWorldUserPlaces", [](NC& n) { return n.GetWorldUserPlaces(); }, "GET", "ranking/world_user_places", "ukey=K3Y&code=<>", &typeid(Response::UserPlacesBody), true},
        {"GetDailyQuests", [](NC& n) { return n.GetDailyQuests(); }, "GET", "user/daily_quests", "ukey=K3Y&code=<>", &typeid(Response::DailyQuestsBody), true},
        {"ChangeDailyQuest", [](NC& n) { return n.ChangeDailyQuest(55); }, "POST", "user/daily_quests/change", "ukey=K3Y&code=<daily_quest_id55>&daily_quest_id=55", &typeid(Response::DailyQuestBody), true},
        {"GetDailyQuestsReward", [](NC& n) { return n.GetDailyQuestsReward(55); }, "GET", "user/daily_quests/reward", "ukey=K3Y&code=<daily_quest_id55>&daily_quest_id=55", &typeid(Response::ReceivedItemsBody), true},
        {"GetDailyWinTypes", [](NC& n) { return n.GetDailyWinTypes(); }, "GET", "daily_wons/type_list", "ukey=K3Y&code=<>", &typeid(Response::DailyWinTypesBody), true},
        {"GetDailyWin", [](NC& n) { return n.GetDailyWin(); }, "GET", "user/daily_wons/current", "ukey=K3Y&code=<>", &typeid(Response::DailyWinBody), true},
        {"GetDailyWinsReward", [](NC& n) { return n.GetDailyWinsReward(); }, "GET", "user/daily_wons/reward", "ukey=K3Y&code=<>", &typeid(Response::ReceivedItemsBody), true},
        {"GetDailyLoginTypes", [](NC& n) { return n.GetDailyLoginTypes(); }, "GET", "daily_login/type_list", "ukey=K3Y&code=<>", &typeid(Response::DailyLoginTypesBody), true},
        {"GetDailyLogin", [](NC& n) { return n.GetDailyLogin(); }, "GET", "user/daily_login/current", "ukey=K3Y&code=<>", &typeid(Response::DailyLoginBody), true},
        {"GetDailyLoginReward", [](NC& n) { return n.GetDailyLoginReward(5, true); }, "GET", "user/daily_login/reward",
         "ukey=K3Y&code=<reward_id5is_adsTrue>&reward_id=5&is_ads=True", &typeid(Response::ReceivedItemsBody), true},
        {"GetHolidayEventCurrent", [](NC& n) { return n.GetHolidayEventCurrent(); }, "GET", "user/holiday_event/current", "ukey=K3Y&code=<>", &typeid(Response::HolidayEventBody), true},
        {"GetHolidayEventReward", [](NC& n) { return n.GetHolidayEventReward(2); }, "GET", "user/holiday_event/reward", "ukey=K3Y&code=<holiday_event_id2>&holiday_event_id=2", &typeid(Response::ReceivedItemsBody), true},
        {"GetAchievementTypes", [](NC& n) { return n.GetAchievementTypes(); }, "GET", "achievements/type_list", "ukey=K3Y&code=<>", &typeid(Response::AchievementTypesBody), true},
        {"GetUserAchievements", [](NC& n) { return n.GetUserAchievements(); }, "GET", "user/achievements", "ukey=K3Y&code=<>", &typeid(Response::AchievementsBody), true},
        {"GetAchievementsReward", [](NC& n) { return n.GetAchievementsReward(8); }, "GET", "user/achievements/reward", "ukey=K3Y&code=<achievement_id8>&achievement_id=8", &typeid(Response::ReceivedItemsBody), true},
    };
    // clang-format on
    return cases;
}

}  // namespace NetworkTest
