#pragma once
// The server's item catalogues: ships and their upgrade odds, skins, stuff, chests and what they
// hold, the four cosmetic kinds, the store's products, piggy banks and what a new account owns.
// Each catalogue entry is read from server/world/*.json into the reply record the client reads,
// so `.../type_list` answers with exactly what the file says; the few server-only keys (a chest's
// draws, a skin's properties, a product's sale period) sit beside the record's own keys.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "network/response/Chest.h"
#include "network/response/PiggyBank.h"
#include "network/response/Product.h"
#include "network/response/ReceivedItem.h"
#include "network/response/StuffsBody.h"
#include "network/response/catalogues/ChestTypesBody.h"
#include "network/response/catalogues/EmotionTypesBody.h"
#include "network/response/catalogues/FrameTypesBody.h"
#include "network/response/catalogues/LocationTypesBody.h"
#include "network/response/catalogues/PiggyBankTypesBody.h"
#include "network/response/catalogues/ShellTypesBody.h"
#include "network/response/catalogues/ShipTypesBody.h"
#include "network/response/catalogues/SkinTypesBody.h"
#include "network/response/catalogues/StuffTypesBody.h"

namespace Ornavel::Server {

class World;
namespace Response = Ornavel::Network::Response;

// Received-item kinds, by their wire numbers.
enum class ItemKind : int {
    Stuff = 1,
    Chest = 2,
    Skin = 3,
    Pirate = 4,
    Exp = 5,
    RankPoints = 6,
    BattleSeasonPass = 7,
    BattlePoints = 8,
    Frame = 9,
    Emotion = 10,
    Shell = 11,
    Location = 12,
    BattleSeasonLastChance = 13,
    PiggyBank = 14,
    BattleEventPoints = 15,
    ShipToLevel = 16,
    ShipAddLevel = 17,
    BattleSeasonAddLevel = 18,
};

// Stuff groups, by the catalogue's numbers.
enum class StuffGroup : int {
    Resources = 1,
    Boosters = 2,
    Drafts = 3,
    Folios = 4,
    Potions = 5,
    DraftsChoice = 6,
    FolioChoice = 7,
    ChestChoice = 8,
    Keys = 9,
};

// One possible draw of a chest slot: `weight` against the slot's other entries, and an amount
// drawn evenly from `count_min` to `count_max`.
struct ChestDraw {
    int weight = 0;
    Response::ReceivedItem item;  // type and type_id; count is drawn
    int countMin = 1;
    int countMax = 1;
};

struct ChestKind {
    Response::ChestType type;
    // Opening draws one entry of each slot.
    std::vector<std::vector<ChestDraw>> slots;
};

struct SkinKind {
    Response::SkinType type;
    // The properties every skin of this type is issued with.
    std::vector<int> properties;
};

struct ProductKind {
    Response::Product product;
    // The sale period as hours from now (the server's clock at each reply); none = no date.
    std::optional<double> startsInHours;
    std::optional<double> endsInHours;
};

struct UpgradeChance {
    int fromLevel = 1;
    double chance = 1.0;
};

struct NewAccountKit {
    int shipTypeId = 0;
    std::vector<int> frameTypeIds, emotionTypeIds, shellTypeIds, locationTypeIds;
    int currentEmotionTypeId = 0;  // 0: the first of the list
    std::vector<Response::Stuff> stuffs;
    std::vector<Response::UsedStuff> usedStuffs;
    std::vector<Response::Chest> chests;
};

struct ShopWorld {
    int levelMax = 30;
    std::vector<UpgradeChance> upgradeChances;  // ascending by fromLevel
    std::vector<Response::ShipType> shipTypes;
    std::vector<SkinKind> skinTypes;
    std::vector<Response::StuffType> stuffTypes;
    std::vector<ChestKind> chestTypes;
    std::vector<Response::FrameType> frameTypes;
    std::vector<Response::EmotionType> emotionTypes;
    std::vector<Response::ShellType> shellTypes;
    std::vector<Response::LocationType> locationTypes;
    std::vector<ProductKind> products;
    std::vector<Response::PiggyBankType> piggyBankTypes;
    double piggyBankDurationHours = 72;
    double piggyBankLastChanceHours = 24;
    NewAccountKit newAccount;

    const Response::ShipType* Ship(int id) const;
    const SkinKind* Skin(int id) const;
    const Response::StuffType* Stuff(int id) const;
    const ChestKind* Chest(int id) const;
    const ProductKind* Product(int id) const;
    const Response::PiggyBankType* PiggyBankType(int id) const;
    bool HasFrame(int id) const;
    bool HasEmotion(int id) const;
    bool HasShell(int id) const;
    bool HasLocation(int id) const;
    // The chance that an upgrade from this level succeeds.
    double UpgradeChanceAt(int level) const;

    // The first inconsistency, e.g. "chests.json: chest 4 slot 2 draws stuff 99, which does not
    // exist"; none when the catalogues agree with each other.
    std::optional<std::string> Check() const;
    // The world's check of this section (World::Check).
    std::optional<std::string> Check(const World&) const { return Check(); }
};

// Reads the catalogues from `folder`; throws std::runtime_error naming the file and what is wrong
// with it (missing, not JSON, a field of the wrong type).
ShopWorld ReadShopWorld(const std::filesystem::path& folder);

// The stuff kinds the wallet keeps (gold, wood, cotton, iron and hard currency); every other kind
// is kept with the inventory.
bool IsCurrency(int stuffTypeId);
inline constexpr int kGold = 1;
inline constexpr int kHardCurrency = 71;

}  // namespace Ornavel::Server
