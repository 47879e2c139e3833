/*
 * Keeps what each player owns in the `inv_` tables: ships, skins, stuff, used stuff, chests,
 * cosmetics and the current choices. Every query on these tables outside Migrate is bound to
 * `call.userId`, so an id belonging to another player is treated as not found. Currencies share
 * the stuff functions but live in Accounts, and IsCurrency decides which side is used. Types are
 * checked against the ShopWorld catalogue when skins, ships and cosmetics are created. Functions
 * that check and then write do so in separate statements, so they rely on the caller's transaction
 * to hold the two together.
 */
#include "server/inventory/Inventory.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "server/core/Accounts.h"
#include "server/core/Refusal.h"

namespace Ornavel::Server::Inventory {
namespace {

std::string PropertiesText(const std::vector<int>& properties) { return nlohmann::json(properties).dump(); }

// Parses without exceptions: broken text or anything but an array gives an empty list, and entries
// that are not integers are dropped, so `[4,"x",2.5,7]` reads as 4 and 7.
std::vector<int> PropertiesOf(const std::string& text) {
    const auto value = nlohmann::json::parse(text, nullptr, false);
    std::vector<int> properties;
    if (value.is_array())
        for (const auto& entry : value)
            if (entry.is_number_integer())
                properties.push_back(entry.get<int>());
    return properties;
}

// Narrows the store's 64-bit integers to the `int` of the response records. Used for levels and
// counts as well as ids, so stored values must fit an `int`.
int AsId(std::int64_t value) { return static_cast<int>(value); }

// Throws for any other kind, so a wrong kind stops before an SQL statement is put together.
const char* CurrentColumn(ItemKind kind) {
    switch (kind) {
    case ItemKind::Frame:
        return "frame_id";
    case ItemKind::Emotion:
        return "emotion_id";
    case ItemKind::Shell:
        return "shell_id";
    case ItemKind::Location:
        return "location_id";
    default:
        throw Refused(Code::SERVER_ERROR, "not a cosmetic kind");
    }
}

// An UPDATE on a missing row changes nothing and reports no error, so this must come before any
// write to `inv_current`. An existing row keeps its choices, as the insert is ignored.
void EnsureCurrentRow(Call& call) {
    call.store.Exec("INSERT OR IGNORE INTO inv_current(user_id) VALUES (?)", call.userId);
}

// Reads by position: the indexes must follow the column order of `kShipColumns`.
Response::Ship ShipOfRow(const Row& row) {
    return Response::Ship{.id = AsId(row.Int(0)),
                          .type_id = AsId(row.Int(1)),
                          .level = AsId(row.Int(2)),
                          .skin_id = AsId(row.Int(3)),
                          .type_skin_id = AsId(row.Int(4))};
}

// The LEFT JOIN keeps a ship in the result even when its skin row is missing; its skin type then
// reads as 0. Callers append their WHERE directly, so the trailing space is needed.
constexpr const char* kShipColumns =
    "SELECT s.id, s.type_id, s.level, s.skin_id, COALESCE(k.type_id, 0) FROM inv_ships s "
    "LEFT JOIN inv_skins k ON k.id = s.skin_id ";

}  // namespace

// The keys carry rules the code depends on. The composite primary keys of `inv_stuff` and
// `inv_chests` are the conflict targets of the upserts below, and the unique keys allow one ship
// per type and one cosmetic per kind and type. `inv_skins` has no such key, so a player may own
// several skins of one type.
void Migrate(Store& store) {
    store.Migrate("inventory-1", R"sql(
CREATE TABLE inv_ships (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL,
    type_id INTEGER NOT NULL,
    level INTEGER NOT NULL,
    skin_id INTEGER NOT NULL DEFAULT 0,
    UNIQUE (user_id, type_id)
);
CREATE TABLE inv_skins (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL,
    type_id INTEGER NOT NULL,
    properties TEXT NOT NULL DEFAULT '[]'
);
CREATE INDEX inv_skins_user ON inv_skins(user_id);
CREATE TABLE inv_stuff (
    user_id INTEGER NOT NULL,
    stuff_id INTEGER NOT NULL,
    count INTEGER NOT NULL,
    PRIMARY KEY (user_id, stuff_id)
);
CREATE TABLE inv_used_stuff (
    user_id INTEGER NOT NULL,
    stuff_id INTEGER NOT NULL,
    left_count INTEGER NOT NULL,
    PRIMARY KEY (user_id, stuff_id)
);
CREATE TABLE inv_chests (
    user_id INTEGER NOT NULL,
    type_id INTEGER NOT NULL,
    count INTEGER NOT NULL,
    PRIMARY KEY (user_id, type_id)
);
CREATE TABLE inv_cosmetics (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL,
    kind INTEGER NOT NULL,
    type_id INTEGER NOT NULL,
    UNIQUE (user_id, kind, type_id)
);
CREATE TABLE inv_current (
    user_id INTEGER PRIMARY KEY,
    ship_id INTEGER NOT NULL DEFAULT 0,
    frame_id INTEGER NOT NULL DEFAULT 0,
    emotion_id INTEGER NOT NULL DEFAULT 0,
    shell_id INTEGER NOT NULL DEFAULT 0,
    location_id INTEGER NOT NULL DEFAULT 0
);
)sql");
}

const ShopWorld& Catalogue(const Call& call) { return call.world.Get<ShopWorld>(); }

// Stuff the player never had has no row and counts as 0.
std::int64_t StuffCount(Call& call, int stuffTypeId) {
    if (IsCurrency(stuffTypeId))
        return Accounts::Balance(call.store, call.userId, stuffTypeId);
    return call.store
        .QueryInt("SELECT count FROM inv_stuff WHERE user_id = ? AND stuff_id = ?", call.userId, stuffTypeId)
        .value_or(0);
}

// The sign picks the direction: -30 becomes a TakeStuff of 30, with its check for enough, and 0
// writes nothing. A positive amount creates the row or adds to it. The type is not checked against
// the catalogue here; GrantItems does that before calling.
void AddStuff(Call& call, int stuffTypeId, std::int64_t amount) {
    if (amount == 0)
        return;
    if (amount < 0) {
        TakeStuff(call, stuffTypeId, -amount);
        return;
    }
    if (IsCurrency(stuffTypeId)) {
        Accounts::Credit(call.store, call.userId, stuffTypeId, amount);
        return;
    }
    call.store.Exec(
        "INSERT INTO inv_stuff(user_id, stuff_id, count) VALUES (?, ?, ?) "
        "ON CONFLICT(user_id, stuff_id) DO UPDATE SET count = count + excluded.count",
        call.userId, stuffTypeId, amount);
}

// Zero and negative amounts are ignored, so this cannot be used to add stuff.
void TakeStuff(Call& call, int stuffTypeId, std::int64_t amount) {
    if (amount <= 0)
        return;
    if (IsCurrency(stuffTypeId)) {
        Accounts::Debit(call.store, call.userId, stuffTypeId, amount);
        return;
    }
    // The table itself does not forbid negative counts, so this check is what keeps them at 0 or
    // above. It also ensures that the UPDATE finds a row, since a missing one counts as 0 and is
    // refused.
    if (StuffCount(call, stuffTypeId) < amount)
        throw Refused(Code::DEFICIENT_OF_RESOURCE, "not enough of stuff " + std::to_string(stuffTypeId));
    call.store.Exec("UPDATE inv_stuff SET count = count - ? WHERE user_id = ? AND stuff_id = ?", amount,
                    call.userId, stuffTypeId);
}

void Pay(Call& call, const std::vector<Response::Stuff>& price, std::int64_t times) {
    // All lines are checked first, so a short line refuses before anything was taken (the
    // transaction would undo it too, but the message then names the line that was short).
    std::map<int, std::int64_t> due;
    // Lines for the same stuff are summed before the check. With 150 owned, two lines of 60 at
    // `times` 2 would each pass alone at 120, but together they need 240 and are refused. The cast
    // comes before the multiplication so that the product is computed in 64 bits.
    for (const auto& line : price)
        due[line.id] += static_cast<std::int64_t>(line.count) * times;
    for (const auto& [id, amount] : due)
        if (StuffCount(call, id) < amount)
            throw Refused(Code::DEFICIENT_OF_RESOURCE, "not enough of stuff " + std::to_string(id));
    for (const auto& [id, amount] : due)
        TakeStuff(call, id, amount);
}

// Goes through AddStuff, so a line with a negative count takes stuff instead, and can be refused
// after earlier lines were already added.
void Credit(Call& call, const std::vector<Response::Stuff>& lines, std::int64_t times) {
    for (const auto& line : lines)
        AddStuff(call, line.id, static_cast<std::int64_t>(line.count) * times);
}

std::vector<Response::UsedStuff> UsedStuffs(Call& call) {
    std::vector<Response::UsedStuff> used;
    for (const Row& row : call.store.QueryRows(
             "SELECT stuff_id, left_count FROM inv_used_stuff WHERE user_id = ? ORDER BY stuff_id", call.userId))
        used.push_back({.id = AsId(row.Int(0)), .left_count = AsId(row.Int(1))});
    return used;
}

// Lowers every active stuff of the player by one and then removes those used up: a `left_count` of
// 1 becomes 0 and its row is deleted in the same call, so UsedStuffs no longer lists it.
void SpendUsedStuffs(Call& call) {
    call.store.Exec("UPDATE inv_used_stuff SET left_count = left_count - 1 WHERE user_id = ?", call.userId);
    call.store.Exec("DELETE FROM inv_used_stuff WHERE user_id = ? AND left_count <= 0", call.userId);
}

std::optional<Response::Ship> ShipById(Call& call, int shipId) {
    auto row = call.store.QueryRow(std::string(kShipColumns) + "WHERE s.user_id = ? AND s.id = ?", call.userId,
                                   shipId);
    if (!row)
        return std::nullopt;
    return ShipOfRow(*row);
}

// At most one row can match, because the table is unique on user and type. BuildShip uses this to
// refuse a second ship of a type, and GrantShip to choose between raising and building.
std::optional<Response::Ship> ShipOfType(Call& call, int shipTypeId) {
    auto row = call.store.QueryRow(std::string(kShipColumns) + "WHERE s.user_id = ? AND s.type_id = ?",
                                   call.userId, shipTypeId);
    if (!row)
        return std::nullopt;
    return ShipOfRow(*row);
}

std::vector<Response::Ship> Ships(Call& call) {
    std::vector<Response::Ship> ships;
    for (const Row& row :
         call.store.QueryRows(std::string(kShipColumns) + "WHERE s.user_id = ? ORDER BY s.id", call.userId))
        ships.push_back(ShipOfRow(row));
    return ships;
}

// Falls back to the owned ship with the lowest id when no choice is stored or the stored id is not
// a ship of this player. Nothing comes back only for a player without ships, and the fallback is
// not written to `inv_current`.
std::optional<Response::Ship> CurrentShip(Call& call) {
    const int current = Currents(call).ship;
    if (current != 0)
        if (auto ship = ShipById(call, current))
            return ship;
    auto ships = Ships(call);
    if (ships.empty())
        return std::nullopt;
    return ships.front();
}

std::optional<Response::Skin> SkinById(Call& call, int skinId) {
    auto row = call.store.QueryRow("SELECT id, type_id, properties FROM inv_skins WHERE user_id = ? AND id = ?",
                                   call.userId, skinId);
    if (!row)
        return std::nullopt;
    return Response::Skin{.id = AsId(row->Int(0)), .type_id = AsId(row->Int(1)), .properties = PropertiesOf(row->Text(2))};
}

std::vector<Response::Skin> Skins(Call& call) {
    std::vector<Response::Skin> skins;
    for (const Row& row : call.store.QueryRows(
             "SELECT id, type_id, properties FROM inv_skins WHERE user_id = ? ORDER BY id", call.userId))
        skins.push_back(
            {.id = AsId(row.Int(0)), .type_id = AsId(row.Int(1)), .properties = PropertiesOf(row.Text(2))});
    return skins;
}

// Each call makes a new skin, even of a type already owned. The catalogue's properties are copied
// into the row, so a later change to the catalogue does not alter skins already given out.
Response::Skin AddSkin(Call& call, int skinTypeId) {
    const SkinKind* kind = Catalogue(call).Skin(skinTypeId);
    if (kind == nullptr)
        throw Refused(Code::SOMETHING_NOT_FOUND, "skin type " + std::to_string(skinTypeId) + " does not exist");
    call.store.Exec("INSERT INTO inv_skins(user_id, type_id, properties) VALUES (?, ?, ?)", call.userId, skinTypeId,
                    PropertiesText(kind->properties));
    return {.id = AsId(call.store.LastInsertId()), .type_id = skinTypeId, .properties = kind->properties};
}

// Creates the ship's default skin first, because the ship's row stores the skin's id. Both
// refusals come before any write, so a ship that cannot be built leaves no stray skin behind.
std::pair<Response::Ship, Response::Skin> BuildShip(Call& call, int shipTypeId, int level) {
    const ShopWorld& world = Catalogue(call);
    const Response::ShipType* type = world.Ship(shipTypeId);
    if (type == nullptr)
        throw Refused(Code::NOT_FOUND_USER_SHIP_TYPE, "ship type " + std::to_string(shipTypeId) + " does not exist");
    if (ShipOfType(call, shipTypeId))
        throw Refused(Code::TRY_RECREATE_TO_SHIP, "the ship of type " + std::to_string(shipTypeId) + " is built");
    const Response::Skin skin = AddSkin(call, type->def_type_skin_id);
    // A level of 0 becomes 1 and one above the maximum becomes `levelMax`, which must itself be at
    // least 1 for `std::clamp` to be defined.
    level = std::clamp(level, 1, world.levelMax);
    call.store.Exec("INSERT INTO inv_ships(user_id, type_id, level, skin_id) VALUES (?, ?, ?, ?)", call.userId,
                    shipTypeId, level, skin.id);
    // The id has to be read before the next insert: EnsureCurrentRow may add a row of its own and
    // change what LastInsertId answers.
    const Response::Ship ship{.id = AsId(call.store.LastInsertId()),
                              .type_id = shipTypeId,
                              .level = level,
                              .skin_id = skin.id,
                              .type_skin_id = skin.type_id};
    EnsureCurrentRow(call);
    // The condition `ship_id = 0` makes the new ship current only when none is chosen yet; a later
    // build leaves the player's choice alone.
    call.store.Exec("UPDATE inv_current SET ship_id = ? WHERE user_id = ? AND ship_id = 0", ship.id, call.userId);
    return {ship, skin};
}

// Stores the level as given, so the caller keeps it within range, as GrantShip does with
// `levelMax`. An id that is not a ship of this player changes nothing.
void SetShipLevel(Call& call, int shipId, int level) {
    call.store.Exec("UPDATE inv_ships SET level = ? WHERE user_id = ? AND id = ?", level, call.userId, shipId);
}

std::int64_t ChestCount(Call& call, int chestTypeId) {
    return call.store
        .QueryInt("SELECT count FROM inv_chests WHERE user_id = ? AND type_id = ?", call.userId, chestTypeId)
        .value_or(0);
}

// A negative count removes chests: with 5 owned, -2 passes the check and the upsert leaves 3.
// Without the check, a player with no row would get one holding a negative count. A row that
// reaches 0 stays and reads the same as a missing one.
void AddChests(Call& call, int chestTypeId, std::int64_t count) {
    if (count < 0 && ChestCount(call, chestTypeId) < -count)
        throw Refused(Code::ABSENCE_CHEST, "no chest of type " + std::to_string(chestTypeId));
    call.store.Exec(
        "INSERT INTO inv_chests(user_id, type_id, count) VALUES (?, ?, ?) "
        "ON CONFLICT(user_id, type_id) DO UPDATE SET count = count + excluded.count",
        call.userId, chestTypeId, count);
}

// Safe to repeat for a type already owned: the existing item's id is returned and nothing is
// inserted, which would otherwise break the table's unique key. The kind is tested together with
// the type, so a kind that is not a cosmetic is refused as unknown.
int AddCosmetic(Call& call, ItemKind kind, int typeId) {
    const ShopWorld& world = Catalogue(call);
    const bool known = (kind == ItemKind::Frame && world.HasFrame(typeId)) ||
                       (kind == ItemKind::Emotion && world.HasEmotion(typeId)) ||
                       (kind == ItemKind::Shell && world.HasShell(typeId)) ||
                       (kind == ItemKind::Location && world.HasLocation(typeId));
    if (!known)
        throw Refused(Code::SOMETHING_NOT_FOUND, "cosmetic " + std::to_string(static_cast<int>(kind)) + "/" +
                                                     std::to_string(typeId) + " does not exist");
    if (auto owned = call.store.QueryInt("SELECT id FROM inv_cosmetics WHERE user_id = ? AND kind = ? AND type_id = ?",
                                         call.userId, static_cast<int>(kind), typeId))
        return AsId(*owned);
    call.store.Exec("INSERT INTO inv_cosmetics(user_id, kind, type_id) VALUES (?, ?, ?)", call.userId,
                    static_cast<int>(kind), typeId);
    return AsId(call.store.LastInsertId());
}

// Takes the id of an owned item, not a type id. The kind must match too, so a frame's id asked for
// as a shell gives nothing.
std::optional<int> CosmeticType(Call& call, ItemKind kind, int itemId) {
    auto type = call.store.QueryInt("SELECT type_id FROM inv_cosmetics WHERE user_id = ? AND kind = ? AND id = ?",
                                    call.userId, static_cast<int>(kind), itemId);
    if (!type)
        return std::nullopt;
    return AsId(*type);
}

std::vector<Cosmetic> Cosmetics(Call& call, ItemKind kind) {
    std::vector<Cosmetic> owned;
    for (const Row& row : call.store.QueryRows(
             "SELECT id, type_id FROM inv_cosmetics WHERE user_id = ? AND kind = ? ORDER BY id", call.userId,
             static_cast<int>(kind)))
        owned.push_back({AsId(row.Int(0)), AsId(row.Int(1))});
    return owned;
}

// Filled by position, so the SELECT must keep its columns in the order of the members of Current.
// A player without a row gets a default Current.
Current Currents(Call& call) {
    auto row = call.store.QueryRow(
        "SELECT ship_id, frame_id, emotion_id, shell_id, location_id FROM inv_current WHERE user_id = ?", call.userId);
    if (!row)
        return {};
    return {AsId(row->Int(0)), AsId(row->Int(1)), AsId(row->Int(2)), AsId(row->Int(3)), AsId(row->Int(4))};
}

// Does not check that the ship belongs to the player; CurrentShip falls back to another ship if it
// does not.
void SetCurrentShip(Call& call, int shipId) {
    EnsureCurrentRow(call);
    call.store.Exec("UPDATE inv_current SET ship_id = ? WHERE user_id = ?", shipId, call.userId);
}

// `itemId` is the id of the owned item, as AddCosmetic returns it, and is stored without a check
// of ownership.
void SetCurrentCosmetic(Call& call, ItemKind kind, int itemId) {
    EnsureCurrentRow(call);
    // The column name comes from a fixed table above, never from the request.
    call.store.Exec(std::string("UPDATE inv_current SET ") + CurrentColumn(kind) + " = ? WHERE user_id = ?", itemId,
                    call.userId);
}

CurrentTypes CurrentCosmeticTypes(Call& call) {
    const Current current = Currents(call);
    // Turns item ids into type ids. An unset choice skips the query, and an id the player does not
    // own in that kind also gives 0, so 0 covers both cases.
    const auto type = [&](ItemKind kind, int id) { return id == 0 ? 0 : CosmeticType(call, kind, id).value_or(0); };
    return {type(ItemKind::Frame, current.frame), type(ItemKind::Emotion, current.emotion),
            type(ItemKind::Shell, current.shell), type(ItemKind::Location, current.location)};
}

}  // namespace Ornavel::Server::Inventory
