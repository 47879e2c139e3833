/*
 * Describes each request as a compile-time constant, so a call differs from the next in data and
 * not in code. A row fills Operation by position: the parameter text gives the field names,
 * ReadReply parses the reply into the named record, and the last two values settle the salt and
 * the layout. GenerateUkey asks for the key that Signed rows send, and rows marked kTakesSalt
 * replace the second salt as their replies are accepted. Being inline, each constant is one object
 * across the program. The list behind All() does not grow by itself, so a new row must be added
 * there too.
 */
#pragma once
// The game server's operations, one line each: wrapper name, method, path, parameters in send
// and signing order, reply record, whether an accepted reply's `salt2` is taken, and the form.
// NetworkController's wrappers send them; `All()` lists them for tests and tools.
#include <span>

#include "network/Operation.h"
#include "network/response/Achievement.h"
#include "network/response/catalogues/AchievementTypesBody.h"
#include "network/response/BattleEvent.h"
#include "network/response/catalogues/BattleEventType.h"
#include "network/response/BattleSeason.h"
#include "network/response/Body.h"
#include "network/response/CaptchaBody.h"
#include "network/response/Chest.h"
#include "network/response/catalogues/ChestTypesBody.h"
#include "network/response/CreateShipBody.h"
#include "network/response/catalogues/DailyLoginType.h"
#include "network/response/DailyQuest.h"
#include "network/response/DailyWin.h"
#include "network/response/catalogues/DailyWinTypesBody.h"
#include "network/response/catalogues/EmotionTypesBody.h"
#include "network/response/catalogues/FrameTypesBody.h"
#include "network/response/Gift.h"
#include "network/response/HolidayEvent.h"
#include "network/response/catalogues/LocationTypesBody.h"
#include "network/response/MatchRoundResult.h"
#include "network/response/PiggyBank.h"
#include "network/response/catalogues/PiggyBankTypesBody.h"
#include "network/response/PlayerInfo.h"
#include "network/response/Product.h"
#include "network/response/ReceivedItem.h"
#include "network/response/Season.h"
#include "network/response/SessionBody.h"
#include "network/response/SettingsInfoBody.h"
#include "network/response/catalogues/ShellTypesBody.h"
#include "network/response/catalogues/ShipTypesBody.h"
#include "network/response/catalogues/SkinTypesBody.h"
#include "network/response/catalogues/StuffTypesBody.h"
#include "network/response/StuffsBody.h"
#include "network/response/UserGalleryBody.h"
#include "network/response/UserInfo.h"
#include "network/response/UserKeyBody.h"
#include "network/response/UserPlace.h"

namespace Ornavel::Network::Operations {

using enum Platform::HttpMethod;

// Named so that a row does not carry a bare true in sixth place. Both constants are plain bools,
// so a row with the wrong one still compiles and would change which salt is held after the reply.
inline constexpr bool kTakesSalt = true;
// A `salt2` in such a reply is ignored and the second salt stays as it was. This goes with the
// Unsigned rows except GenerateSecondSalt, with GetSettings, and with one Signed row,
// SetTutorialSettings.
inline constexpr bool kKeepsSalt = false;

// clang-format off
// Settings, account, profile and analytics.
inline constexpr Operation GetSettings{"GetSettings", Get, "settings/info", "", ReadReply<Response::SettingsInfoBody>, kKeepsSalt, E_RequestForm::BareWithoutKey};
// NoQuery because the usual `ukey` field would have nothing to hold yet. The reply is read as a
// UserKeyBody, and its `salt2` is taken in the same step, so key and salt arrive together.
inline constexpr Operation GenerateUkey{"GenerateUkey", Get, "user/generate_key", "", ReadReply<Response::UserKeyBody>, kTakesSalt, E_RequestForm::NoQuery};
// The one Unsigned row that takes the salt. It sends `ukey` but no `code`, so it needs a key but
// no signature, and the new salt is its whole result: with kKeepsSalt the reply would be accepted
// and the salt dropped.
inline constexpr Operation GenerateSecondSalt{"GenerateSecondSalt", Get, "user/generate_salt", "", ReadReply<Response::Body>, kTakesSalt, E_RequestForm::Unsigned};
// An empty parameter text still sends `ukey` and `code`, because the Signed form adds them. A key
// therefore has to be obtained before this call.
inline constexpr Operation CreateUser{"CreateUser", Post, "user/create", "", ReadReply<Response::Body>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation GetUserInfo{"GetUserInfo", Get, "user/info", "", ReadReply<Response::UserInfoBody>, kTakesSalt, E_RequestForm::Signed};
// ParameterCount and RequiredCount are both 7 here, as there is no '|'. Moving a name changes the
// signed text as well as the send order, so values must be passed in exactly this order.
inline constexpr Operation SetUserInfo{"SetUserInfo", Post, "user/set_info", "app_version,bundle_version,language,device_identifier,os_type,notice_token,timezone", ReadReply<Response::Body>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation GetUserGallery{"GetUserGallery", Get, "user/gallery", "", ReadReply<Response::UserGalleryBody>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation GetUserGifts{"GetUserGifts", Get, "user/gifts", "", ReadReply<Response::UserGiftsBody>, kTakesSalt, E_RequestForm::Signed};
// The exception among the Signed rows: the request is signed as usual, but a `salt2` in its reply
// does not replace the second salt.
inline constexpr Operation SetTutorialSettings{"SetTutorialSettings", Post, "user/tutorial_settings", "tutorial_settings", ReadReply<Response::Body>, kKeepsSalt, E_RequestForm::Signed};
inline constexpr Operation SetUserEmail{"SetUserEmail", Post, "user/email", "email", ReadReply<Response::Body>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation SetUserNickname{"SetUserNickname", Post, "user/nickname", "nickname", ReadReply<Response::Body>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation ApplyUserInviteCode{"ApplyUserInviteCode", Post, "user/invite_code", "invite_code", ReadReply<Response::Body>, kTakesSalt, E_RequestForm::Signed};
// The Signed form adds the caller's `ukey` in front, so `alias` is a second, separate identifier
// and does not take the key's place.
inline constexpr Operation GetUserProfile{"GetUserProfile", Get, "user/profile", "alias", ReadReply<Response::UserProfileBody>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation ComplainUser{"ComplainUser", Post, "user/complain", "alias", ReadReply<Response::Body>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation AdsWatched{"AdsWatched", Post, "user/ads_watched", "type,id", ReadReply<Response::Body>, kTakesSalt, E_RequestForm::Signed};
// `extra_reason` is required like the other two, since no '|' precedes it: RequiredCount is 3. The
// reply is read as received items, not as a plain Body.
inline constexpr Operation SendRateApp{"SendRateApp", Post, "user/rate_app", "status,reason,extra_reason", ReadReply<Response::ReceivedItemsBody>, kTakesSalt, E_RequestForm::Signed};
// Sends the same two fields as AddSocialToUser, so the path alone tells the server which is meant.
// Both go out with a `ukey`, and neither reads a key back.
inline constexpr Operation CreateUserBySocial{"CreateUserBySocial", Post, "social/create_user", "social_type,social_token", ReadReply<Response::Body>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation AddSocialToUser{"AddSocialToUser", Post, "social/add", "social_type,social_token", ReadReply<Response::Body>, kTakesSalt, E_RequestForm::Signed};
// The key is what this call returns, which is why the form leaves `ukey` out: the fields are
// `code`, `social_type`, `social_token`. It reads the same UserKeyBody as GenerateUkey, so either
// call can supply the key for Signed rows.
inline constexpr Operation GetUserBySocial{"GetUserBySocial", Get, "social/user", "social_type,social_token", ReadReply<Response::UserKeyBody>, kTakesSalt, E_RequestForm::WithoutUkey};
inline constexpr Operation UpdateSocialUserId{"UpdateSocialUserId", Post, "social/update_social_user_id", "social_user_id", ReadReply<Response::Body>, kTakesSalt, E_RequestForm::Signed};
// The analytics rows are Unsigned and keep the salt, so they leave the second salt alone and can
// run between signed calls without changing it.
inline constexpr Operation StartSession{"StartSession", Post, "analytics/session/start", "", ReadReply<Response::SessionBody>, kKeepsSalt, E_RequestForm::Unsigned};
// `session_id` is required, so a session has to be known before this is sent. The reply is a plain
// Body, where StartSession reads a SessionBody.
inline constexpr Operation ContinueSession{"ContinueSession", Post, "analytics/session/continue", "session_id", ReadReply<Response::Body>, kKeepsSalt, E_RequestForm::Unsigned};
// `code` here is an ordinary parameter, not the signature. That works because Unsigned adds no
// `code` of its own; with Signed, the request would carry two fields of that name.
inline constexpr Operation SetReport{"SetReport", Post, "analytics/report", "code,message", ReadReply<Response::Body>, kKeepsSalt, E_RequestForm::Unsigned};

// Matches and captcha.
inline constexpr Operation NewMatch{"NewMatch", Get, "match/new", "type|params", ReadReply<Response::MatchNewBody>, kTakesSalt, E_RequestForm::Signed};
// The id is required here, while FinishMatch takes the same field as optional.
inline constexpr Operation CancelMatch{"CancelMatch", Post, "match/cancel", "match_id", ReadReply<Response::Body>, kTakesSalt, E_RequestForm::Signed};
// The leading '|' makes the only parameter optional. RequiredCount looks at the text before
// position 0, which is empty, and gives 0, while ParameterCount gives 1. ParameterNames skips the
// empty piece before the '|' and returns just `match_id`.
inline constexpr Operation FinishMatch{"FinishMatch", Post, "match/finish", "|match_id", ReadReply<Response::Body>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation GetMatchOpponent{"GetMatchOpponent", Get, "match/opponent", "match_id", ReadReply<Response::MatchOpponentBody>, kTakesSalt, E_RequestForm::Signed};
// The only CodeFirst row: `code` comes before `ukey`, then 28 parameters, all required. The order
// is part of the signature, so a new counter must go where the server expects it and the values
// passed must follow. Note that `round_number` is fourth here but second in GetMatchRound.
inline constexpr Operation EndMatchRound{"EndMatchRound", Post, "match/round", "match_id,lucky_chip_type,no_more_steps,round_number,attack,defense,buff_heart,buff_octopus,buff_parrot,buff_scatter,buff_spyglass,boost_catch,boost_clean,boost_shuffle,boost_hint,combo_max,combo_5x,combo_7x,collect_four_in_row,collect_five_in_row,chip_wheel,chip_bomb,chip_blades,chip_cannon,chip_barrel,chip_revolver,chip_shield,chip_parrot", ReadReply<Response::Body>, kTakesSalt, E_RequestForm::CodeFirst};
// EndMatchRound reads only a plain Body, so the round's result is fetched by this separate call,
// which names the round by match and number. Its path is the posting path with `/result` added.
inline constexpr Operation GetMatchRound{"GetMatchRound", Get, "match/round/result", "match_id,round_number", ReadReply<Response::MatchRoundResultBody>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation SetMatchDoubleReward{"SetMatchDoubleReward", Post, "match/double_reward", "match_id", ReadReply<Response::Body>, kTakesSalt, E_RequestForm::Signed};
// The record read here is a CaptchaBody, while SetCaptchaAnswer, which sends a `captcha_id` back
// with the answer, reads a plain Body.
inline constexpr Operation CreateCaptcha{"CreateCaptcha", Post, "user/captcha/create", "action", ReadReply<Response::CaptchaBody>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation SetCaptchaAnswer{"SetCaptchaAnswer", Post, "user/captcha/answer", "captcha_id,answer", ReadReply<Response::Body>, kTakesSalt, E_RequestForm::Signed};

// Ships, skins, stuff, chests, cosmetics and store.
inline constexpr Operation GetShipTypes{"GetShipTypes", Get, "ship/type_list", "", ReadReply<Response::ShipTypesBody>, kTakesSalt, E_RequestForm::Signed};
// Takes a ship type, while the rows below take a `ship_id`. Both are plain values on the wire, so
// nothing in this table catches one passed for the other.
inline constexpr Operation CreateShip{"CreateShip", Post, "ship/create", "ship_type_id", ReadReply<Response::CreateShipBody>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation SetShipCurrent{"SetShipCurrent", Post, "ship/current", "ship_id", ReadReply<Response::Body>, kTakesSalt, E_RequestForm::Signed};
// `extra_id` has no '|' before it and counts as required: RequiredCount is 2.
inline constexpr Operation UpgradeShip{"UpgradeShip", Post, "ship/upgrade", "ship_id,extra_id", ReadReply<Response::UpgradeShipBody>, kTakesSalt, E_RequestForm::Signed};
// Needs the ship as well as the skin, so a skin is chosen per ship and not for the whole account.
inline constexpr Operation SetShipSkin{"SetShipSkin", Post, "ship/skin/current", "ship_id,skin_id", ReadReply<Response::Body>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation GetSkinTypes{"GetSkinTypes", Get, "skin/type_list", "", ReadReply<Response::SkinTypesBody>, kTakesSalt, E_RequestForm::Signed};
// No `count`, unlike SellStuff: one call names one skin.
inline constexpr Operation SellSkin{"SellSkin", Post, "skin/sell", "skin_id", ReadReply<Response::Body>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation GetStuffTypes{"GetStuffTypes", Get, "stuff/type_list", "", ReadReply<Response::StuffTypesBody>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation GetStuffs{"GetStuffs", Get, "user/stuffs", "", ReadReply<Response::StuffsBody>, kTakesSalt, E_RequestForm::Signed};
// Shares its parameter text with SellStuff, type first and count second. Swapped values would
// still be signed and sent as a well-formed request.
inline constexpr Operation BuyStuff{"BuyStuff", Post, "stuff/buy", "stuff_type_id,count", ReadReply<Response::Body>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation SellStuff{"SellStuff", Post, "stuff/sell", "stuff_type_id,count", ReadReply<Response::Body>, kTakesSalt, E_RequestForm::Signed};
// Without a `count` field, using several means several calls.
inline constexpr Operation UseStuff{"UseStuff", Post, "stuff/use", "stuff_type_id", ReadReply<Response::Body>, kTakesSalt, E_RequestForm::Signed};
// Despite its name, `select_id` carries JSON text built from RequestParameters::StuffChoiceData.
// Choosing 2 of reward 3 gives {"id":3,"count":2}. The signature covers that text, so the same
// string has to be signed and sent.
inline constexpr Operation ChoiceStuff{"ChoiceStuff", Post, "stuff/choice", "stuff_type_id,select_id", ReadReply<Response::ReceivedItemsBody>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation GetChestTypes{"GetChestTypes", Get, "chest/type_list", "", ReadReply<Response::ChestTypesBody>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation GetUserChests{"GetUserChests", Get, "user/chests", "", ReadReply<Response::UserChestsBody>, kTakesSalt, E_RequestForm::Signed};
// Names a chest type and not a single chest, so the request cannot tell two chests of one type
// apart.
inline constexpr Operation OpenUserChest{"OpenUserChest", Post, "user/chest/open", "chest_type_id", ReadReply<Response::ReceivedItemsBody>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation GetEmotionTypes{"GetEmotionTypes", Get, "emotion/type_list", "", ReadReply<Response::EmotionTypesBody>, kTakesSalt, E_RequestForm::Signed};
// The four cosmetic setters, for emotion, frame, shell and location, share one pattern: a
// `user/.../current` path, one id and a plain Body in reply. The chosen item is not read back from
// a record of its own.
inline constexpr Operation SetEmotionCurrent{"SetEmotionCurrent", Post, "user/emotion/current", "emotion_id", ReadReply<Response::Body>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation GetFrameTypes{"GetFrameTypes", Get, "frame/type_list", "", ReadReply<Response::FrameTypesBody>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation SetFrameCurrent{"SetFrameCurrent", Post, "user/frame/current", "frame_id", ReadReply<Response::Body>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation GetShellTypes{"GetShellTypes", Get, "shell/type_list", "", ReadReply<Response::ShellTypesBody>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation SetShellCurrent{"SetShellCurrent", Post, "user/shell/current", "shell_id", ReadReply<Response::Body>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation GetLocationTypes{"GetLocationTypes", Get, "location/type_list", "", ReadReply<Response::LocationTypesBody>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation SetLocationCurrent{"SetLocationCurrent", Post, "user/location/current", "location_id", ReadReply<Response::Body>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation GetProducts{"GetProducts", Get, "product/list", "", ReadReply<Response::ProductsBody>, kTakesSalt, E_RequestForm::Signed};
// All four fields are required, `recipe` included. What was bought comes back as received items,
// the same record that chests and most reward rows use.
inline constexpr Operation BuyProduct{"BuyProduct", Post, "product/buy", "store_type,product_id,count,recipe", ReadReply<Response::ReceivedItemsBody>, kTakesSalt, E_RequestForm::Signed};
// This type list sits under `user/`, where the other type lists start with the name of their own
// group. The path is sent as written, so it cannot be derived from a common pattern.
inline constexpr Operation GetPiggyBankTypes{"GetPiggyBankTypes", Get, "user/piggy_bank/type_list", "", ReadReply<Response::PiggyBankTypesBody>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation GetPiggyBankCurrent{"GetPiggyBankCurrent", Get, "user/piggy_bank/current", "", ReadReply<Response::PiggyBankBody>, kTakesSalt, E_RequestForm::Signed};

// Seasons, battle pass, battle events, quests, daily rewards, achievements and ratings.
inline constexpr Operation GetSeasonCurrent{"GetSeasonCurrent", Get, "season/current", "", ReadReply<Response::SeasonBody>, kTakesSalt, E_RequestForm::Signed};
// Asks for a season by id, while GetSeasonCurrent sends no id and reads a different record.
inline constexpr Operation GetSeasonInfo{"GetSeasonInfo", Get, "season/info", "season_id", ReadReply<Response::SeasonInfoBody>, kTakesSalt, E_RequestForm::Signed};
// Reads a SeasonRewardBody and not the ReceivedItemsBody of the other reward rows, so a caller
// cannot handle the two replies alike.
inline constexpr Operation GetSeasonReward{"GetSeasonReward", Get, "season/reward", "", ReadReply<Response::SeasonRewardBody>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation GetBattleSeasonCurrent{"GetBattleSeasonCurrent", Get, "user/battle_season/current", "", ReadReply<Response::BattleSeasonBody>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation GetBattleSeasonInfo{"GetBattleSeasonInfo", Get, "battle_season/info", "battle_season_id", ReadReply<Response::BattleSeasonInfoBody>, kTakesSalt, E_RequestForm::Signed};
// A reward is collected with Get here, as in the other reward rows. Method and path together
// select the server's operation, so changing it to Post would address something else.
inline constexpr Operation GetBattleSeasonReward{"GetBattleSeasonReward", Get, "user/battle_season/reward", "battle_season_id,reward_id", ReadReply<Response::ReceivedItemsBody>, kTakesSalt, E_RequestForm::Signed};
// Sends no season id, so the request itself names nothing but the account.
inline constexpr Operation FinishBattleSeason{"FinishBattleSeason", Post, "user/battle_season/finish", "", ReadReply<Response::BattleSeasonFinishBody>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation GetBattleSeasonLastChance{"GetBattleSeasonLastChance", Get, "user/battle_season/last_chance", "", ReadReply<Response::BattleSeasonLastChanceBody>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation GetBattleEventCurrent{"GetBattleEventCurrent", Get, "user/battle_event/current", "", ReadReply<Response::BattleEventBody>, kTakesSalt, E_RequestForm::Signed};
// Fetches one type by id. Battle events have no `type_list` row in this table, unlike ships or
// chests.
inline constexpr Operation GetBattleEventType{"GetBattleEventType", Get, "battle_event/type", "battle_event_type_id", ReadReply<Response::BattleEventTypeBody>, kTakesSalt, E_RequestForm::Signed};
// Unsigned and salt-keeping, unlike the battle-event rows around it: `ukey` and the event id are
// sent without a `code`, and a `salt2` in the reply is ignored.
inline constexpr Operation GetBattleEventInfo{"GetBattleEventInfo", Get, "battle_event/info", "battle_event_id", ReadReply<Response::BattleEventInfoBody>, kKeepsSalt, E_RequestForm::Unsigned};
inline constexpr Operation RegisterBattleEvent{"RegisterBattleEvent", Post, "user/battle_event/registration", "battle_event_id", ReadReply<Response::BattleEventRegistrationBody>, kTakesSalt, E_RequestForm::Signed};
// The plural `reward_ids` is still one field: ParameterCount is 2 however many rewards its text
// names.
inline constexpr Operation GetBattleEventReward{"GetBattleEventReward", Get, "user/battle_event/reward", "battle_event_id,reward_ids", ReadReply<Response::ReceivedItemsBody>, kTakesSalt, E_RequestForm::Signed};
// Differs from WatchedAdsBattleEventAttack by path alone; the fields, reply record and form are
// the same.
inline constexpr Operation BuyBattleEventAttack{"BuyBattleEventAttack", Post, "user/battle_event/attack_buy", "battle_event_id", ReadReply<Response::Body>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation WatchedAdsBattleEventAttack{"WatchedAdsBattleEventAttack", Post, "user/battle_event/attack_ads", "battle_event_id", ReadReply<Response::Body>, kTakesSalt, E_RequestForm::Signed};
// Unlike RegisterBattleEvent, this sends no event id, so the caller cannot say which event is
// meant.
inline constexpr Operation FinishBattleEvent{"FinishBattleEvent", Post, "user/battle_event/finish", "", ReadReply<Response::BattleEventFinishBody>, kTakesSalt, E_RequestForm::Signed};
// The path sits under `battle_event/` and names its event, while GetWorldUserPlaces below takes no
// id and reads another record.
inline constexpr Operation GetBattleEventUserPlaces{"GetBattleEventUserPlaces", Get, "battle_event/world_user_places", "battle_event_id", ReadReply<Response::BattleEventWorldUserPlacesBody>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation GetWorldUserPlaces{"GetWorldUserPlaces", Get, "ranking/world_user_places", "", ReadReply<Response::UserPlacesBody>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation GetDailyQuests{"GetDailyQuests", Get, "user/daily_quests", "", ReadReply<Response::DailyQuestsBody>, kTakesSalt, E_RequestForm::Signed};
// The reply holds a single DailyQuestBody, not the list that GetDailyQuests reads, so a caller
// with a list has to put the one quest into it.
inline constexpr Operation ChangeDailyQuest{"ChangeDailyQuest", Post, "user/daily_quests/change", "daily_quest_id", ReadReply<Response::DailyQuestBody>, kTakesSalt, E_RequestForm::Signed};
// Takes one quest id per call, although the name is plural.
inline constexpr Operation GetDailyQuestsReward{"GetDailyQuestsReward", Get, "user/daily_quests/reward", "daily_quest_id", ReadReply<Response::ReceivedItemsBody>, kTakesSalt, E_RequestForm::Signed};
// The paths of this group say `daily_wons` where the wrappers say DailyWin. The path is the wire
// spelling and must stay as it is when names are tidied.
inline constexpr Operation GetDailyWinTypes{"GetDailyWinTypes", Get, "daily_wons/type_list", "", ReadReply<Response::DailyWinTypesBody>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation GetDailyWin{"GetDailyWin", Get, "user/daily_wons/current", "", ReadReply<Response::DailyWinBody>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation GetDailyWinsReward{"GetDailyWinsReward", Get, "user/daily_wons/reward", "", ReadReply<Response::ReceivedItemsBody>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation GetDailyLoginTypes{"GetDailyLoginTypes", Get, "daily_login/type_list", "", ReadReply<Response::DailyLoginTypesBody>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation GetDailyLogin{"GetDailyLogin", Get, "user/daily_login/current", "", ReadReply<Response::DailyLoginBody>, kTakesSalt, E_RequestForm::Signed};
// `is_ads` is required, so it has to be sent for a reward claimed without an ad too.
inline constexpr Operation GetDailyLoginReward{"GetDailyLoginReward", Get, "user/daily_login/reward", "reward_id,is_ads", ReadReply<Response::ReceivedItemsBody>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation GetHolidayEventCurrent{"GetHolidayEventCurrent", Get, "user/holiday_event/current", "", ReadReply<Response::HolidayEventBody>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation GetHolidayEventReward{"GetHolidayEventReward", Get, "user/holiday_event/reward", "holiday_event_id", ReadReply<Response::ReceivedItemsBody>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation GetAchievementTypes{"GetAchievementTypes", Get, "achievements/type_list", "", ReadReply<Response::AchievementTypesBody>, kTakesSalt, E_RequestForm::Signed};
inline constexpr Operation GetUserAchievements{"GetUserAchievements", Get, "user/achievements", "", ReadReply<Response::AchievementsBody>, kTakesSalt, E_RequestForm::Signed};
// One achievement is claimed per call, by id, and its items arrive in the shared received-items
// record.
inline constexpr Operation GetAchievementsReward{"GetAchievementsReward", Get, "user/achievements/reward", "achievement_id", ReadReply<Response::ReceivedItemsBody>, kTakesSalt, E_RequestForm::Signed};

// clang-format on

// Every operation above, in the order listed.
std::span<const Operation* const> All();

}  // namespace Ornavel::Network::Operations
