/*
 * Turns server reply structs into the game's own model objects and, for tutorial settings, back
 * again. Small converters handle one record each; list and map converters loop over them, and
 * larger records such as settings, seasons and matches are put together by calling them in turn.
 * Catalogue maps of types come first, because the builders for chests, ships, skins, emotions,
 * frames, shells and locations attach a shared type object from them to what the player owns. The
 * converters keep no state of their own, and only the ship reward path reads the global
 * DataManager. An owned record whose type isn't in the catalogue is left out of the result instead
 * of stopping the conversion.
 */
#include "data/DataExtensions.h"

#include <algorithm>
#include <optional>

#include "base/DateTime.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "data/seasons/ServerDates.h"
#include "data/ships/ShipInfo.h"
#include "data/ships/Skin.h"

namespace Ornavel {
namespace {

namespace Response = Network::Response;

using ServerDates::ToRequiredDate;

}  // namespace

// Rewards, stuff, chests and gifts.

std::vector<std::shared_ptr<ReceivedItem>> DataExtensions::ToReceivedItems(
    const std::vector<Response::ReceivedItem>& values) {
    // Produces one entry per reply record in the same order, repeats included; an empty list gives
    // an empty vector. Gifts, ranks, rate-app rewards, authorization gifts and match results all
    // pass through here, so a change in how one reward is mapped reaches all of them.
    std::vector<std::shared_ptr<ReceivedItem>> items;
    items.reserve(values.size());
    for (const Response::ReceivedItem& value : values) {
        items.push_back(ToReceivedItem(value));
    }
    return items;
}

// Picks the reward class from the numeric type. Skin, frame, emotion, shell and location rewards
// carry the type id and the id of the concrete item but no count, while ship rewards and the plain
// fallback do carry the count. A new reward kind with its own class needs a case here, or it
// arrives as a plain ReceivedItem without its extra fields.
std::shared_ptr<ReceivedItem> DataExtensions::ToReceivedItem(const Response::ReceivedItem& value) {
    switch (static_cast<E_ReceivedItemType>(value.type)) {
        case E_ReceivedItemType::Skin:
            return ToSkinReceivedItem(value);
        case E_ReceivedItemType::Frame:
            return ToFrameReceivedItem(value);
        case E_ReceivedItemType::Emotion:
            return ToEmotionReceivedItem(value);
        case E_ReceivedItemType::Shell:
            return ToShellReceivedItem(value);
        case E_ReceivedItemType::Location:
            return ToLocationReceivedItem(value);
        // Both ship rewards share one builder, which passes the original type number on, so the
        // result still tells setting a level from adding one.
        case E_ReceivedItemType::ShipToLevel:
        case E_ReceivedItemType::ShipAddLevel:
            return ToShipReceivedItem(value);
        // Any other type number lands here, including one this switch doesn't know, and keeps its
        // number, type id and count.
        default:
            return std::make_shared<ReceivedItem>(static_cast<E_ReceivedItemType>(value.type), value.type_id,
                                                  value.count);
    }
}

// The only one of the five single-item rewards that also carries properties, converted here so
// that the later ToSkin overload for rewards can use them as they are.
std::shared_ptr<SkinReceivedItem> DataExtensions::ToSkinReceivedItem(const Response::ReceivedItem& value) {
    return std::make_shared<SkinReceivedItem>(value.type_id, value.id, ToSkinProperties(value.properties));
}

std::shared_ptr<FrameReceivedItem> DataExtensions::ToFrameReceivedItem(const Response::ReceivedItem& value) {
    return std::make_shared<FrameReceivedItem>(value.type_id, value.id);
}

std::shared_ptr<EmotionReceivedItem> DataExtensions::ToEmotionReceivedItem(const Response::ReceivedItem& value) {
    return std::make_shared<EmotionReceivedItem>(value.type_id, value.id);
}

std::shared_ptr<ShellReceivedItem> DataExtensions::ToShellReceivedItem(const Response::ReceivedItem& value) {
    return std::make_shared<ShellReceivedItem>(value.type_id, value.id);
}

std::shared_ptr<LocationReceivedItem> DataExtensions::ToLocationReceivedItem(
    const Response::ReceivedItem& value) {
    return std::make_shared<LocationReceivedItem>(value.type_id, value.id);
}

// A ship reward may come with a ship, a skin, both or neither, and an id above 0 is what marks
// each as present. For example, ship.id 0 with skin.id 12 gives a null ship and, if the skin's
// type is in the catalogue, a filled skin. Callers must therefore test both pointers.
std::shared_ptr<ShipReceivedItem> DataExtensions::ToShipReceivedItem(const Response::ReceivedItem& value) {
    // The one-argument ToShipInfo leaves the ship's property list empty; the properties of a
    // rewarded skin travel in the separate Skin object built below.
    std::shared_ptr<ShipInfo> ship = value.ship.id > 0 ? ToShipInfo(value.ship) : nullptr;
    std::shared_ptr<Skin> skin;
    if (value.skin.id > 0) {
        // The store's catalogue is filled at start-up before any reward is mapped; a skin of a
        // type it lacks is dropped rather than built without a type.
        if (const std::shared_ptr<SkinType>* type = DataManager::Instance()->SkinTypes().Get(value.skin.type_id);
            type != nullptr && *type != nullptr) {
            skin = ToSkin(value.skin, *type);
        } else {
            Base::Log::Warning("DataExtensions", "Does not exist SkinTypes id: " + std::to_string(value.skin.type_id));
        }
    }
    // Takes the type from the reply rather than a fixed enumerator because two reward types lead
    // here.
    return std::make_shared<ShipReceivedItem>(static_cast<E_ReceivedItemType>(value.type), value.type_id,
                                              value.count, std::move(ship), std::move(skin));
}

std::shared_ptr<Stuff> DataExtensions::ToStuff(const Response::Stuff& value) {
    return std::make_shared<Stuff>(static_cast<E_StuffTypeId>(value.id), value.count);
}

// The list form keeps reply order and repeated ids. It is used where a price or key cost is a
// sequence, while ToStuffs builds the form looked up by id.
std::vector<std::shared_ptr<Stuff>> DataExtensions::ToArrayStuffs(const std::vector<Response::Stuff>& values) {
    std::vector<std::shared_ptr<Stuff>> stuffs;
    stuffs.reserve(values.size());
    for (const Response::Stuff& value : values) {
        stuffs.push_back(ToStuff(value));
    }
    return stuffs;
}

// Keys each amount by the same cast id that ToStuff stores inside the object, so key and content
// can't disagree.
StuffMap DataExtensions::ToStuffs(const std::vector<Response::Stuff>& values) {
    StuffMap stuffs;
    for (const Response::Stuff& value : values) {
        stuffs.Set(static_cast<E_StuffTypeId>(value.id), ToStuff(value));
    }
    return stuffs;
}

std::shared_ptr<UsedStuff> DataExtensions::ToUsedStuff(const Response::UsedStuff& value) {
    return std::make_shared<UsedStuff>(static_cast<E_StuffTypeId>(value.id), value.left_count);
}

// Holds what is left of each used item, taken from left_count, under the item's id.
UsedStuffMap DataExtensions::ToUsedStuffs(const std::vector<Response::UsedStuff>& values) {
    UsedStuffMap usedStuffs;
    for (const Response::UsedStuff& value : values) {
        usedStuffs.Add(static_cast<E_StuffTypeId>(value.id), ToUsedStuff(value));
    }
    return usedStuffs;
}

// The group number decides which subclass is built, and with it which fields of the parameters
// block are read: ship type ids for groups 3 and 4, the maximum left count and force for 5, the
// selectable rewards for 6 to 8. The common fields go to every variant in the same order. Prices
// are converted once before the switch and moved into whichever branch runs.
std::shared_ptr<StuffType> DataExtensions::ToStuffType(const Response::StuffType& value) {
    const auto kind = static_cast<E_StuffTypeId>(value.id);
    auto priceBuy = ToArrayStuffs(value.price_buy);
    auto priceSell = ToArrayStuffs(value.price_sell);
    const auto group = static_cast<E_StuffGroup>(value.group_id);
    const Response::StuffParameters& parameters = value.parameters;
    // Switches on the raw number, while the cast group is still handed to the constructor, so the
    // three choice groups stay distinguishable after sharing one class.
    switch (value.group_id) {
        case 3:
            return std::make_shared<DraftStuffType>(kind, std::move(priceBuy), std::move(priceSell), value.is_active,
                                                    group, value.subgroup_id, value.sort, parameters.ship_type_ids);
        case 4:
            return std::make_shared<FolioStuffType>(kind, std::move(priceBuy), std::move(priceSell), value.is_active,
                                                    group, value.subgroup_id, value.sort, parameters.ship_type_ids);
        case 5:
            return std::make_shared<PotionStuffType>(kind, std::move(priceBuy), std::move(priceSell),
                                                     value.is_active, group, value.subgroup_id, value.sort,
                                                     parameters.left_count_max, parameters.force);
        case 6:
        case 7:
        // Options are keyed by their own option id, not by the reward's type id, so two options
        // may offer the same kind of reward. With options 1 and 2 both giving type id 5, the map
        // holds both, under keys 1 and 2.
        case 8: {
            ChoiceStuffType::SelectableMap selectable;
            for (const Response::SelectReceivedItem& option : parameters.select_received_items) {
                selectable.Set(option.id, ToReceivedItem(option.received_item));
            }
            return std::make_shared<ChoiceStuffType>(kind, std::move(priceBuy), std::move(priceSell),
                                                     value.is_active, group, value.subgroup_id, value.sort,
                                                     std::move(selectable));
        }
        // Groups without special parameters end up here, and whatever the reply put in the
        // parameters block is ignored.
        default:
            return std::make_shared<StuffType>(kind, std::move(priceBuy), std::move(priceSell), value.is_active,
                                               group, value.subgroup_id, value.sort);
    }
}

// Prices inside each type are lists of Stuff that name other items by id only, so the order in
// which types are converted doesn't matter.
StuffTypeMap DataExtensions::ToStuffTypes(const std::vector<Response::StuffType>& values) {
    StuffTypeMap types;
    for (const Response::StuffType& value : values) {
        types.Set(static_cast<E_StuffTypeId>(value.id), ToStuffType(value));
    }
    return types;
}

std::shared_ptr<ChestType> DataExtensions::ToChestType(const Response::ChestType& value) {
    return std::make_shared<ChestType>(value.id, value.sort, ToArrayStuffs(value.keys));
}

ChestTypeMap DataExtensions::ToChestTypes(const std::vector<Response::ChestType>& values) {
    ChestTypeMap types;
    for (const Response::ChestType& value : values) {
        types.Set(value.id, ToChestType(value));
    }
    return types;
}

// Gives one chest for every catalogue type, owned or not, so callers can look up any known type
// and read a count. With catalogue types 1, 2 and 3 and a reply holding only type 2 with count 5,
// the counts come out as 0, 5 and 0.
ChestMap DataExtensions::CreateChests(const std::vector<Response::Chest>& responseChests,
                                      const ChestTypeMap& chestTypes) {
    ChestMap chests;
    chests.Reserve(chestTypes.Count());
    // The first pass sets up every type with count 0. It has to run before the reply is applied,
    // since the second pass only updates chests it finds and creates none.
    for (const auto& [id, type] : chestTypes) {
        chests.Set(id, std::make_shared<Chest>(type, 0));
    }
    for (const Response::Chest& value : responseChests) {
        // Get hands back a pointer to the stored entry, so the count is written into the chest
        // already in the map. Null means the type isn't in the catalogue; that record is logged
        // and skipped, and the rest still apply. If a type appears twice, the later count replaces
        // the earlier one rather than adding to it.
        std::shared_ptr<Chest>* chest = chests.Get(value.type_id);
        if (chest == nullptr) {
            Base::Log::Warning("DataExtensions", "Does not exist ChestType id: " + std::to_string(value.type_id));
            continue;
        }
        (*chest)->Count = value.count;
    }
    return chests;
}

// A gift may hold several rewards, and each goes through the full reward mapping, so ship and skin
// rewards inside gifts follow the same presence and catalogue rules.
std::shared_ptr<Gift> DataExtensions::ToGift(const Response::Gift& value) {
    return std::make_shared<Gift>(value.from_type, ToReceivedItems(value.received_items));
}

std::vector<std::shared_ptr<Gift>> DataExtensions::ToGifts(const std::vector<Response::Gift>& values) {
    std::vector<std::shared_ptr<Gift>> gifts;
    gifts.reserve(values.size());
    for (const Response::Gift& value : values) {
        gifts.push_back(ToGift(value));
    }
    return gifts;
}

std::shared_ptr<SocialFriend> DataExtensions::ToSocialFriend(const Response::SocialFriend& value) {
    return std::make_shared<SocialFriend>(value.social_user_id, value.name, value.avatar_url);
}

std::vector<std::shared_ptr<SocialFriend>> DataExtensions::ToSocialFriends(
    const std::vector<Response::SocialFriend>& values) {
    std::vector<std::shared_ptr<SocialFriend>> friends;
    friends.reserve(values.size());
    for (const Response::SocialFriend& value : values) {
        friends.push_back(ToSocialFriend(value));
    }
    return friends;
}

// The status is a plain number in the reply and an enumerator in the model; the overload below
// makes the reverse cast, so a status survives the trip in both directions. A field added to one
// overload needs its counterpart in the other.
std::shared_ptr<TutorialSettings> DataExtensions::ToTutorialSettings(
    const Response::TutorialSettings& value) {
    return std::make_shared<TutorialSettings>(static_cast<E_TutorialStatus>(value.status));
}

Response::TutorialSettings DataExtensions::ToTutorialSettings(const TutorialSettings& value) {
    Response::TutorialSettings result;
    result.status = static_cast<int>(value.Status);
    return result;
}

// Takes the identity, progress and settings part of the user reply. The match totals and spending
// in that same reply are read separately by ToBaseStatisticsData. The constructor takes a long run
// of positional values, so a new field must go in at the same place in both.
std::shared_ptr<UserInfo> DataExtensions::ToUserInfo(const Response::UserInfo& value) {
    return std::make_shared<UserInfo>(
        value.id, value.country, value.nickname, value.alias, value.email, value.is_cheat,
        ToTutorialSettings(value.tutorial_settings), value.social_user_id,
        static_cast<Network::E_SocialType>(value.social_type), value.level, value.exp, value.test_group,
        value.rate_app_status, value.rate_app_matches, value.chanel);
}

// Builds the full statistics from the player's own user record, including the creation date, which
// goes through ToRequiredDate under its field name. Neighbouring counters such as showed_captcha
// and done_captcha are matched by position alone, so swapping two of them could still compile.
std::shared_ptr<BaseStatisticsData> DataExtensions::ToBaseStatisticsData(const Response::UserInfo& value) {
    return std::make_shared<BaseStatisticsData>(
        ToRequiredDate(value.date_create, "date_create"), value.total_won, value.total_lost, value.total_draw,
        value.total_session, value.total_session_today, value.spent_gold, value.spent_wood,
        value.spent_cotton, value.spent_iron, value.total_inapp_price, value.total_inapp,
        value.total_hard_inapp_price, value.total_hard_inapp, value.attack_max, value.defense_max,
        value.curr_season_matches, value.rank_points_max, value.showed_captcha, value.showed_captcha_today,
        value.done_captcha, value.done_captcha_today);
}

// The short form used for players in a match: only wins, losses, draws and the two maxima are
// supplied, with no creation date and no spending figures.
std::shared_ptr<BaseStatisticsData> DataExtensions::ToBaseStatisticsData(const Response::Statistics& value) {
    return std::make_shared<BaseStatisticsData>(value.total_won, value.total_lost, value.total_draw,
                                                value.attack_max, value.defense_max);
}

// Each nested block is converted by its own function and handed over by value, so one group of
// settings can change without touching the others.
std::shared_ptr<SettingsInfo> DataExtensions::ToSettingsInfo(const Response::SettingsInfoData& value) {
    return std::make_shared<SettingsInfo>(
        value.app_android_version, value.bundle_version, value.system_message, value.match_enabled,
        value.api_enabled, value.piggy_bank_min_matches, ToRateAppSettings(value.rate_app_settings),
        ToBattleEventSettings(value.battle_event_settings),
        ToAuthorizationSettings(value.authorization_settings), ToSaleSettings(value.sale_settings),
        ToAdsSettings(value.ads_settings));
}

// Most arguments are conditions passed by position, in the order first condition, second
// condition, cooldown, and the reward list comes last. The thresholds are copied as received;
// deciding whether they are met happens elsewhere.
RateAppSettings DataExtensions::ToRateAppSettings(const Response::RateAppSettings& value) {
    return RateAppSettings(value.enable, value.show_native_only_enable, value.first_cond_winstreak,
                           value.first_cond_matches, value.first_cond_session_matches,
                           value.second_cond_winstreak, value.second_cond_session_legendary_skin_from_chest,
                           value.second_cond_success_ship_upgrade, value.cooldown_matches,
                           ToReceivedItems(value.reward));
}

BattleEventSettings DataExtensions::ToBattleEventSettings(const Response::BattleEventSettings& value) {
    return BattleEventSettings(value.enable, value.min_matches_before_registration,
                               value.time_before_matches_end);
}

// The gift sits between the two window thresholds and the nickname options, so the argument order
// here doesn't group all numbers together.
AuthorizationSettings DataExtensions::ToAuthorizationSettings(const Response::AuthorizationSettings& value) {
    return AuthorizationSettings(
        value.enable, value.silent_enable, value.cond_first_show_authwindow_matches,
        value.cond_repeat_show_authwindow_matches, ToReceivedItems(value.gift_received_items),
        value.inputnickname_at_start_enable, value.cond_first_show_nicknamewindow_matches);
}

// Values go through unchanged, in whatever unit the reply uses. From the 30x2 discount on they
// come in pairs, a user time followed by a duration, and that pairing must hold when an offer is
// added.
SaleSettings DataExtensions::ToSaleSettings(const Response::SaleSettings& value) {
    return SaleSettings(value.battle_season_pass_create_user_time, value.battle_season_pass_duration_time,
                        value.discount30_total_inapp_price, value.discount30_create_user_time,
                        value.discount30x2_user_in_game_time, value.discount30x2_duration_time,
                        value.discount50x2_user_out_game_time, value.discount50x2_duration_time,
                        value.discount80x2_user_out_game_time, value.discount80x2_duration_time);
}

// The reply reader already gives an absent list as an empty one, so the source needs no repair.
AdsSettings DataExtensions::ToAdsSettings(const Response::AdsSettings& value) {
    return AdsSettings(value.forced_interstitial_enable, value.forced_interstitial_in_game_time_min,
                       value.forced_interstitial_matches_min, value.forced_interstitial_channels,
                       value.forced_interstitial_rewarded_enable, value.forced_interstitial_every_n_matches,
                       value.banner_enable, value.banner_in_game_time_min, value.banner_matches_min,
                       value.banner_channels);
}

// The same stuffGroupOf function is handed to every ship type, which lets a ship type find an
// item's group without this code needing the stuff catalogue.
ShipsTopic::ShipTypeMap DataExtensions::ToShipTypes(const std::vector<Response::ShipType>& values,
                                                    const ShipType::StuffGroupOf& stuffGroupOf) {
    ShipsTopic::ShipTypeMap shipTypes;
    shipTypes.Reserve(values.size());
    for (const Response::ShipType& value : values)
        shipTypes.Set(value.id, ToShipType(value, stuffGroupOf));
    return shipTypes;
}

// Both prices become maps keyed by item id here, unlike the sell price of a skin type, which stays
// an ordered list.
std::shared_ptr<ShipType> DataExtensions::ToShipType(const Response::ShipType& value,
                                                     const ShipType::StuffGroupOf& stuffGroupOf) {
    return std::make_shared<ShipType>(value.id, value.hp, value.attack, value.defense, value.dodge, value.seats,
                                      value.min_user_level, value.def_type_skin_id,
                                      static_cast<E_StuffTypeId>(value.create_extra_id), ToStuffs(value.price_create),
                                      ToStuffs(value.price_extra), stuffGroupOf);
}

ShipsTopic::SkinTypeMap DataExtensions::ToSkinTypes(const std::vector<Response::SkinType>& values) {
    ShipsTopic::SkinTypeMap skinTypes;
    skinTypes.Reserve(values.size());
    for (const Response::SkinType& value : values)
        skinTypes.Set(value.id, ToSkinType(value));
    return skinTypes;
}

// Keeps type_ship_id, which GetSkinTypesByShipTypeId later compares to decide which ship class a
// skin belongs to.
std::shared_ptr<SkinType> DataExtensions::ToSkinType(const Response::SkinType& value) {
    return std::make_shared<SkinType>(value.id, static_cast<E_SkinRarity>(value.rarity), value.group_id,
                                      value.type_ship_id, ToArrayStuffs(value.price_sell));
}

// Builds from the ship record alone: it knows the id and type of the fitted skin but not the
// skin's properties, so that list is left empty. Use the overload below when the skin record is at
// hand.
std::shared_ptr<ShipInfo> DataExtensions::ToShipInfo(const Response::Ship& value) {
    return std::make_shared<ShipInfo>(value.id, value.type_id, value.level, value.skin_id, value.type_skin_id,
                                      std::vector<E_SkinPropertyType>{});
}

// Takes the skin id and type from the skin record, not from the ship's own skin_id and
// type_skin_id, so ids and properties describe the same skin.
std::shared_ptr<ShipInfo> DataExtensions::ToShipInfo(const Response::Ship& ship, const Response::Skin& skin) {
    return std::make_shared<ShipInfo>(ship.id, ship.type_id, ship.level, skin.id, skin.type_id,
                                      ToSkinProperties(skin.properties));
}

// The caller must look the type up first, as both callers in this file do, and skip the skin when
// there is none; no lookup or null test happens here. The type object is shared with the
// catalogue, not copied.
std::shared_ptr<Skin> DataExtensions::ToSkin(const Response::Skin& value, std::shared_ptr<SkinType> skinType) {
    return std::make_shared<Skin>(value.id, std::move(skinType), ToSkinProperties(value.properties));
}

// Casts one for one, so order, length and repeats match the reply.
std::vector<E_SkinPropertyType> DataExtensions::ToSkinProperties(const std::vector<int>& values) {
    std::vector<E_SkinPropertyType> properties;
    properties.reserve(values.size());
    for (const int value : values)
        properties.push_back(static_cast<E_SkinPropertyType>(value));
    return properties;
}

// Returns a new map, but its entries point to the same SkinType objects as the catalogue. Null
// entries are passed over, and a ship type without skins gives an empty map.
ShipsTopic::SkinTypeMap DataExtensions::GetSkinTypesByShipTypeId(const ShipsTopic::SkinTypeMap& skinTypes,
                                                                 int shipTypeId) {
    ShipsTopic::SkinTypeMap result;
    for (const auto& [id, skinType] : skinTypes) {
        if (skinType && skinType->ShipTypeId == shipTypeId)
            result.Set(id, skinType);
    }
    return result;
}

// Gives one Ship for each non-null ship type, whether the player owns it or not, and then fills in
// the owned parts. With ship types 1 and 2, an owned ship of type 2 and one skin whose type
// belongs to ship type 1, ship 1 has that skin but no ship info, and ship 2 has ship info but no
// skins.
ShipsTopic::ShipMap DataExtensions::CreateShips(const std::vector<Response::Ship>& responseShips,
                                                const std::vector<Response::Skin>& responseSkins,
                                                const ShipsTopic::ShipTypeMap& shipTypes,
                                                const ShipsTopic::SkinTypeMap& skinTypes) {
    ShipsTopic::ShipMap ships;
    ships.Reserve(shipTypes.Count());
    for (const auto& [shipTypeId, shipType] : shipTypes) {
        if (!shipType)
            continue;
        auto ship = std::make_shared<Ship>(shipType);
        // Narrowing the catalogue to this class first makes the lookup below answer two questions
        // at once: whether the skin's type is known and whether it fits this ship. A skin of
        // another class is simply passed over here and picked up when its own class comes round;
        // one of an unknown type joins no ship, and no warning is logged.
        const ShipsTopic::SkinTypeMap classSkinTypes = GetSkinTypesByShipTypeId(skinTypes, shipTypeId);
        for (const Response::Skin& responseSkin : responseSkins) {
            if (const std::shared_ptr<SkinType>* skinType = classSkinTypes.Get(responseSkin.type_id))
                ship->AddSkin(ToSkin(responseSkin, *skinType));
        }
        // Takes the first owned ship of this type; later ones of the same type have no effect. The
        // id is copied into the lambda under a new name because a structured binding can't be
        // captured directly before C++20.
        const auto owned = std::find_if(responseShips.begin(), responseShips.end(),
                                        [id = shipTypeId](const Response::Ship& value) { return value.type_id == id; });
        // The skins are already attached at this point, so the current skin id can refer to one of
        // them. A ship the player doesn't own skips both calls and keeps the state its constructor
        // gave it.
        if (owned != responseShips.end()) {
            ship->SetShipInfo(ToShipInfo(*owned));
            ship->SetCurrSkin(owned->skin_id);
        }
        ships.Set(shipTypeId, std::move(ship));
    }
    return ships;
}

namespace {

// Shared by the emotion, frame, shell and location catalogues, which differ only in their types.
// Any reply struct with an id field fits; the lambda supplies the conversion.
template <class TypeMap, class ResponseType, class Convert>
TypeMap ToCosmeticTypes(const std::vector<ResponseType>& values, Convert convert) {
    TypeMap types;
    types.Reserve(values.size());
    for (const ResponseType& value : values)
        types.Set(value.id, convert(value));
    return types;
}

// The owned lists hold one item per type: a later item of an owned type is skipped, and an item
// whose type is not in the catalogue cannot be built and is dropped.
template <class OwnedMap, class TypeMap, class ResponseItem, class Convert>
OwnedMap ToOwnedCosmetics(const std::vector<ResponseItem>& values, const TypeMap& types, std::string_view kind,
                          Convert convert) {
    // Keyed by type id, not by the item's own id. With catalogue types 1 and 2 and items (id 10,
    // type 1), (id 11, type 1) and (id 12, type 9), the result holds only item 10 under key 1: the
    // second is a repeat and the third has no type.
    OwnedMap owned;
    for (const ResponseItem& value : values) {
        // Checked before the catalogue lookup so a repeat is skipped without a warning. An item of
        // an unknown type never enters the map, so each of its repeats is logged again.
        if (owned.Contains(value.type_id))
            continue;
        // Covers two cases: no entry for the id, and an entry whose pointer is null. Both are
        // treated as a missing type.
        const auto* type = types.Get(value.type_id);
        if (!type || !*type) {
            Base::Log::Warning("DataExtensions", "Does not exist " + std::string(kind) +
                                                     "Types id: " + std::to_string(value.type_id));
            continue;
        }
        owned.Set(value.type_id, convert(value, *type));
    }
    return owned;
}

}  // namespace

CosmeticsTopic::EmotionTypeMap DataExtensions::ToEmotionTypes(const std::vector<Response::EmotionType>& values) {
    return ToCosmeticTypes<CosmeticsTopic::EmotionTypeMap>(values, [](const auto& v) { return ToEmotionType(v); });
}

std::shared_ptr<EmotionType> DataExtensions::ToEmotionType(const Response::EmotionType& value) {
    return std::make_shared<EmotionType>(value.id, static_cast<E_EmotionRarity>(value.rarity), value.group_id);
}

// The text "Emotion" only feeds the warning, which then reads "EmotionTypes id" and the number.
// The generic lambda is needed because ToEmotion is overloaded for reply records and for rewards,
// so its bare name couldn't be passed as the converter.
CosmeticsTopic::EmotionMap DataExtensions::ToEmotions(const std::vector<Response::Emotion>& values,
                                                      const CosmeticsTopic::EmotionTypeMap& emotionTypes) {
    return ToOwnedCosmetics<CosmeticsTopic::EmotionMap>(
        values, emotionTypes, "Emotion", [](const auto& v, const auto& type) { return ToEmotion(v, type); });
}

// Stores the item's own id next to the shared type. The type must already be resolved, which
// ToOwnedCosmetics makes sure of.
std::shared_ptr<Emotion> DataExtensions::ToEmotion(const Response::Emotion& value,
                                                   std::shared_ptr<EmotionType> emotionType) {
    return std::make_shared<Emotion>(value.id, std::move(emotionType));
}

CosmeticsTopic::FrameTypeMap DataExtensions::ToFrameTypes(const std::vector<Response::FrameType>& values) {
    return ToCosmeticTypes<CosmeticsTopic::FrameTypeMap>(values, [](const auto& v) { return ToFrameType(v); });
}

std::shared_ptr<FrameType> DataExtensions::ToFrameType(const Response::FrameType& value) {
    return std::make_shared<FrameType>(value.id, static_cast<E_FrameRarity>(value.rarity), value.group_id);
}

// Follows the same one-per-type rule as emotions: the first frame of a type wins, so reply order
// decides which item id is kept.
CosmeticsTopic::FrameMap DataExtensions::ToFrames(const std::vector<Response::Frame>& values,
                                                  const CosmeticsTopic::FrameTypeMap& frameTypes) {
    return ToOwnedCosmetics<CosmeticsTopic::FrameMap>(
        values, frameTypes, "Frame", [](const auto& v, const auto& type) { return ToFrame(v, type); });
}

std::shared_ptr<Frame> DataExtensions::ToFrame(const Response::Frame& value, std::shared_ptr<FrameType> frameType) {
    return std::make_shared<Frame>(value.id, std::move(frameType));
}

CosmeticsTopic::ShellTypeMap DataExtensions::ToShellTypes(const std::vector<Response::ShellType>& values) {
    return ToCosmeticTypes<CosmeticsTopic::ShellTypeMap>(values, [](const auto& v) { return ToShellType(v); });
}

std::shared_ptr<ShellType> DataExtensions::ToShellType(const Response::ShellType& value) {
    return std::make_shared<ShellType>(value.id, static_cast<E_ShellRarity>(value.rarity), value.group_id);
}

// Needs the finished shell catalogue; run against an empty one, it would drop every shell and log
// a warning for each.
CosmeticsTopic::ShellMap DataExtensions::ToShells(const std::vector<Response::Shell>& values,
                                                  const CosmeticsTopic::ShellTypeMap& shellTypes) {
    return ToOwnedCosmetics<CosmeticsTopic::ShellMap>(
        values, shellTypes, "Shell", [](const auto& v, const auto& type) { return ToShell(v, type); });
}

std::shared_ptr<Shell> DataExtensions::ToShell(const Response::Shell& value, std::shared_ptr<ShellType> shellType) {
    return std::make_shared<Shell>(value.id, std::move(shellType));
}

CosmeticsTopic::LocationTypeMap DataExtensions::ToLocationTypes(const std::vector<Response::LocationType>& values) {
    return ToCosmeticTypes<CosmeticsTopic::LocationTypeMap>(values,
                                                            [](const auto& v) { return ToLocationType(v); });
}

std::shared_ptr<LocationType> DataExtensions::ToLocationType(const Response::LocationType& value) {
    return std::make_shared<LocationType>(value.id, static_cast<E_LocationRarity>(value.rarity), value.group_id);
}

// The result leaves out location types the player doesn't own, unlike CreateChests, which lists
// every type with a zero count. A failed lookup here means not owned.
CosmeticsTopic::LocationMap DataExtensions::ToLocations(const std::vector<Response::Location>& values,
                                                        const CosmeticsTopic::LocationTypeMap& locationTypes) {
    return ToOwnedCosmetics<CosmeticsTopic::LocationMap>(
        values, locationTypes, "Location", [](const auto& v, const auto& type) { return ToLocation(v, type); });
}

std::shared_ptr<Location> DataExtensions::ToLocation(const Response::Location& value,
                                                     std::shared_ptr<LocationType> locationType) {
    return std::make_shared<Location>(value.id, std::move(locationType));
}

// Second half of the reward path: ToReceivedItem keeps only ids, and once the caller has found the
// type, this turns the reward into an owned item. Properties were converted when the reward was
// built, so they are passed on without another cast.
std::shared_ptr<Skin> DataExtensions::ToSkin(const SkinReceivedItem& value, std::shared_ptr<SkinType> skinType) {
    return std::make_shared<Skin>(value.Id, std::move(skinType), value.PropertyTypes);
}

// Like the other reward overloads below, it reads only the item id from the reward; the caller
// uses the reward's type id to find the frame type passed in.
std::shared_ptr<Frame> DataExtensions::ToFrame(const FrameReceivedItem& value, std::shared_ptr<FrameType> frameType) {
    return std::make_shared<Frame>(value.Id, std::move(frameType));
}

std::shared_ptr<Emotion> DataExtensions::ToEmotion(const EmotionReceivedItem& value,
                                                   std::shared_ptr<EmotionType> emotionType) {
    return std::make_shared<Emotion>(value.Id, std::move(emotionType));
}

std::shared_ptr<Shell> DataExtensions::ToShell(const ShellReceivedItem& value, std::shared_ptr<ShellType> shellType) {
    return std::make_shared<Shell>(value.Id, std::move(shellType));
}

std::shared_ptr<Location> DataExtensions::ToLocation(const LocationReceivedItem& value,
                                                     std::shared_ptr<LocationType> locationType) {
    return std::make_shared<Location>(value.Id, std::move(locationType));
}

// A player's standing in a season: points, rating and win streak. The season's dates and ranks
// belong to SeasonInfo, and the two share only the id.
std::shared_ptr<Ornavel::Season> DataExtensions::ToSeason(const Response::Season& value) {
    return std::make_shared<Ornavel::Season>(value.id, value.rank_points, value.world_rating,
                                             value.win_streak);
}

// The start and end dates both go through ToRequiredDate, each with its own label, so a message
// about one can be told from the other. They are passed on without being compared.
std::shared_ptr<Ornavel::SeasonInfo> DataExtensions::ToSeasonInfo(const Response::SeasonInfo& value) {
    return std::make_shared<Ornavel::SeasonInfo>(value.id, ToRanks(value.ranks),
                                                 ToRequiredDate(value.date_start, "season date_start"),
                                                 ToRequiredDate(value.date_end, "season date_end"));
}

// Keys ranks by id, not by points, so finding the rank for a score means comparing against the
// bounds stored in each rank.
SeasonInfo::RankMap DataExtensions::ToRanks(const std::vector<Response::Rank>& values) {
    SeasonInfo::RankMap ranks;
    for (const Response::Rank& value : values) {
        ranks.Set(value.id, ToRank(value));
    }
    return ranks;
}

// The point bounds are copied as received; neither their order nor gaps or overlaps with
// neighbouring ranks are examined here.
std::shared_ptr<Rank> DataExtensions::ToRank(const Response::Rank& value) {
    return std::make_shared<Rank>(value.id, value.min_rank_points, value.max_rank_points,
                                  value.reward_rank_points, value.reward_exp,
                                  ToReceivedItems(value.received_items));
}

// Joins the player's standing in the season with the rewards given for it, using the same
// converters as the other replies.
std::shared_ptr<Ornavel::SeasonReward> DataExtensions::ToSeasonReward(
    const Response::SeasonRewardData& value) {
    return std::make_shared<Ornavel::SeasonReward>(ToSeason(value.season),
                                                   ToReceivedItems(value.received_items));
}

// The match id comes from the caller, since it isn't read from the opponent data. Both players go
// through the same converter, so user and opponent carry the same set of fields.
std::shared_ptr<MatchInfo> DataExtensions::ToMatchInfo(const Response::MatchOpponentData& value,
                                                       int matchId) {
    std::optional<std::vector<std::shared_ptr<ReceivedItem>>> extraRewards;
    // An empty list leaves the optional without a value, so readers see either no extra rewards or
    // at least one, and never an empty list that counts as present.
    if (!value.extra_rewards.empty()) {
        extraRewards = ToReceivedItems(value.extra_rewards);
    }
    return std::make_shared<MatchInfo>(matchId, ToPlayerInfo(value.user), ToPlayerInfo(value.opponent),
                                       value.curr_location_type_id, std::move(extraRewards));
}

// Combines the ship and skin records so that the ship info includes the skin's properties. Unlike
// the ship reward path it doesn't test the ids, so the ship info is non-null even when they are 0.
// Cosmetics are passed as type ids only, with no catalogue lookup.
std::shared_ptr<Ornavel::PlayerInfo> DataExtensions::ToPlayerInfo(const Response::PlayerInfo& value) {
    return std::make_shared<Ornavel::PlayerInfo>(
        value.is_bot, value.alias, value.country, value.nickname, value.level, value.max_hp,
        value.premium_available, ToShipInfo(value.ship, value.skin), ToSeason(value.season),
        ToBaseStatisticsData(value.statistics), value.frame_type_id, value.emotion_type_id,
        value.shell_type_id, value.location_type_id);
}

// Returned by value, unlike MatchInfo, which is shared. The rewards of the round are mapped in
// full, and an empty list stays an empty list here rather than an absent optional.
Ornavel::MatchRoundResult DataExtensions::ToMatchRoundResult(const Response::MatchRoundResult& value) {
    return Ornavel::MatchRoundResult(ToPlayerRoundResult(value.user), ToPlayerRoundResult(value.opponent),
                                     static_cast<E_MatchStatus>(value.match_status),
                                     ToReceivedItems(value.received_items));
}

// Attack and defense each come as a figure followed by its ship and cards parts; all three are
// taken from the reply, and nothing is added up here. The long run of similar values is matched by
// position alone, so the order must follow the constructor.
Ornavel::PlayerRoundResult DataExtensions::ToPlayerRoundResult(const Response::MatchUserResult& value) {
    return Ornavel::PlayerRoundResult(
        static_cast<E_PlayerStatus>(value.status), value.attack, value.ship_attack, value.cards_attack,
        value.defense, value.ship_defense, value.cards_defense, value.buff_heart, value.buff_octopus,
        value.buff_parrot, value.hp, value.hp_left, value.hp_add, value.reward_multiplier);
}

// Keeps the reply's order and does no sorting. The position shown to players should be read from
// each entry's own place, since a list may start further down: a first entry with place 51 stays
// 51.
std::vector<std::shared_ptr<UserPlace>> DataExtensions::ToUserPlaces(
    const std::vector<Response::UserPlace>& values) {
    std::vector<std::shared_ptr<UserPlace>> places;
    places.reserve(values.size());
    for (const Response::UserPlace& value : values) {
        places.push_back(ToUserPlace(value));
    }
    return places;
}

std::shared_ptr<UserPlace> DataExtensions::ToUserPlace(const Response::UserPlace& value) {
    return std::make_shared<UserPlace>(value.place, value.alias, value.nickname, value.level,
                                       value.rank_points, value.online, value.premium_available);
}

}  // namespace Ornavel
