/*
 * Loads the shop's catalogue from a folder of JSON files, answers lookups by id and checks that
 * the catalogue agrees with itself. Reading and checking are two passes: ReadShopWorld throws at
 * the first file, key or type that does not read, while Check runs over the finished world and
 * returns the first broken rule as text. The split is needed because the files refer to each
 * other, so a reference can be followed only when all of them are loaded. Lookups hand out
 * pointers into the world's own lists, which therefore must not change while such a pointer is in
 * use.
 */
#include "server/shop/ShopWorld.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/JsonRecord.h"

namespace Ornavel::Server {
namespace {

using nlohmann::json;

// Ties the world's folder to the file names, so the reading code below names just the file.
struct FileReader {
    std::filesystem::path folder;

    // Gives the whole file as one JSON object. A file that cannot be opened, does not parse or
    // holds something else at its top, such as a list, throws with the file's name in the message.
    json Open(const char* name) const {
        const std::filesystem::path path = folder / name;
        std::ifstream in(path, std::ios::binary);
        if (!in)
            throw std::runtime_error(std::string(name) + ": cannot be read from " + folder.string());
        std::stringstream text;
        text << in.rdbuf();
        // Parsing without exceptions lets the message name the file instead of repeating the
        // parser's own error.
        json value = json::parse(text.str(), nullptr, false);
        if (value.is_discarded() || !value.is_object())
            throw std::runtime_error(std::string(name) + ": not a JSON object");
        return value;
    }
};

// Marked noreturn because the readers below rely on it: after a call to it they go on as if the
// value were good.
[[noreturn]] void Broken(const char* file, const std::string& what) {
    throw std::runtime_error(std::string(file) + ": " + what);
}

// Turns the record reader's error text into an exception that says where it happened, in the form
// "ships.json: ship_types: ...".
template <class T>
void ReadInto(const char* file, const json& value, const std::string& where, T& out) {
    if (auto error = Platform::Json::ReadValue(value, out))
        Broken(file, where + ": " + *error);
}

// A missing key counts as an empty list, and only a value of another type is an error. The result
// is a reference into `object`, so that object has to outlive it.
const json& ArrayAt(const char* file, const json& object, const char* key) {
    // Static, because the function returns a reference and a local empty list would be gone by the
    // time the caller reads it.
    static const json kEmpty = json::array();
    const auto found = object.find(key);
    if (found == object.end())
        return kEmpty;
    if (!found->is_array())
        Broken(file, std::string(key) + " is not a list");
    return *found;
}

template <class T>
std::vector<T> ReadList(const char* file, const json& object, const char* key) {
    std::vector<T> list;
    ReadInto(file, ArrayAt(file, object, key), key, list);
    return list;
}

// The fallback stands in for a missing key only. A value that is present but not whole throws, and
// that includes 3.0, which the parser keeps as a floating-point number.
int IntAt(const char* file, const json& object, const char* key, int fallback) {
    const auto found = object.find(key);
    if (found == object.end())
        return fallback;
    if (!found->is_number_integer())
        Broken(file, std::string(key) + " is not a whole number");
    return found->get<int>();
}

// Takes whole and fractional numbers alike, so both 72 and 72.5 read as hours.
double NumberAt(const char* file, const json& object, const char* key, double fallback) {
    const auto found = object.find(key);
    if (found == object.end())
        return fallback;
    if (!found->is_number())
        Broken(file, std::string(key) + " is not a number");
    return found->get<double>();
}

std::vector<int> IntsAt(const char* file, const json& object, const char* key) {
    std::vector<int> list;
    ReadInto(file, ArrayAt(file, object, key), key, list);
    return list;
}

// Walks the list and returns the first entry with the id, or null. The pointer leads into the list
// itself and is lost when the list is moved or grown. The decltype only names the pointer's type
// and is not evaluated, so an empty list is fine.
template <class List>
auto FindById(const List& list, int id) -> decltype(&list.front()) {
    for (const auto& entry : list)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

}  // namespace

bool IsCurrency(int stuffTypeId) {
    return (stuffTypeId >= 1 && stuffTypeId <= 4) || stuffTypeId == kHardCurrency;
}

const Response::ShipType* ShopWorld::Ship(int id) const { return FindById(shipTypes, id); }
const Response::StuffType* ShopWorld::Stuff(int id) const { return FindById(stuffTypes, id); }
const Response::PiggyBankType* ShopWorld::PiggyBankType(int id) const { return FindById(piggyBankTypes, id); }
bool ShopWorld::HasFrame(int id) const { return FindById(frameTypes, id) != nullptr; }
bool ShopWorld::HasEmotion(int id) const { return FindById(emotionTypes, id) != nullptr; }
bool ShopWorld::HasShell(int id) const { return FindById(shellTypes, id) != nullptr; }
bool ShopWorld::HasLocation(int id) const { return FindById(locationTypes, id) != nullptr; }

// The id of a skin sits one level down, in `type`, so FindById does not fit; chests and products
// have their own loops for the same reason.
const SkinKind* ShopWorld::Skin(int id) const {
    for (const SkinKind& kind : skinTypes)
        if (kind.type.id == id)
            return &kind;
    return nullptr;
}

const ChestKind* ShopWorld::Chest(int id) const {
    for (const ChestKind& kind : chestTypes)
        if (kind.type.id == id)
            return &kind;
    return nullptr;
}

const ProductKind* ShopWorld::Product(int id) const {
    for (const ProductKind& kind : products)
        if (kind.product.id == id)
            return &kind;
    return nullptr;
}

// The last step that the level has reached wins, which works only with steps in ascending order,
// as the check demands. With steps of 1.0 from level 1, 0.8 from 5 and 0.5 from 10, level 7 gets
// 0.8 and level 12 gets 0.5. A level below the first step, or an empty list, gives 1.0.
double ShopWorld::UpgradeChanceAt(int level) const {
    double chance = 1.0;
    for (const UpgradeChance& step : upgradeChances)
        if (level >= step.fromLevel)
            chance = step.chance;
    return chance;
}

// Builds the world file by file and throws at the first thing that does not read. All eight files
// must exist, though most keys in them may be left out. Ids that point to other entries are not
// followed here; that is left to Check. Each file has its own block, so its parsed JSON is freed
// before the next one is opened.
ShopWorld ReadShopWorld(const std::filesystem::path& folder) {
    const FileReader files{folder};
    ShopWorld world;

    {
        const char* file = "ships.json";
        const json root = files.Open(file);
        world.levelMax = IntAt(file, root, "level_max", 30);
        // The steps keep the order of the file. They are not sorted here, and a wrong order is
        // reported by the check.
        for (const json& step : ArrayAt(file, root, "upgrade_chances")) {
            if (!step.is_object())
                Broken(file, "an upgrade_chances entry is not an object");
            world.upgradeChances.push_back(
                {IntAt(file, step, "from_level", 1), NumberAt(file, step, "chance", 1.0)});
        }
        world.shipTypes = ReadList<Response::ShipType>(file, root, "ship_types");
    }
    {
        const char* file = "skins.json";
        const json root = files.Open(file);
        for (const json& entry : ArrayAt(file, root, "skin_types")) {
            SkinKind kind;
            ReadInto(file, entry, "skin_types", kind.type);
            // The properties stand beside the type's own fields in the same entry, but are kept
            // outside the record in SkinKind.
            kind.properties = IntsAt(file, entry, "properties");
            world.skinTypes.push_back(std::move(kind));
        }
    }
    {
        const char* file = "stuff.json";
        // The opened JSON is a temporary that lives until the end of this statement, long enough
        // for ReadList to copy the records out of it.
        world.stuffTypes = ReadList<Response::StuffType>(file, files.Open(file), "stuff_types");
    }
    {
        const char* file = "chests.json";
        const json root = files.Open(file);
        for (const json& entry : ArrayAt(file, root, "chest_types")) {
            ChestKind kind;
            ReadInto(file, entry, "chest_types", kind.type);
            // A chest's slots are a list of lists: each slot holds its own draws with their
            // weights.
            for (const json& slot : ArrayAt(file, entry, "slots")) {
                if (!slot.is_array())
                    Broken(file, "chest " + std::to_string(kind.type.id) + ": a slot is not a list");
                std::vector<ChestDraw> draws;
                for (const json& draw : slot) {
                    if (!draw.is_object())
                        Broken(file, "chest " + std::to_string(kind.type.id) + ": a draw is not an object");
                    ChestDraw one;
                    // A weight left out becomes 0, which the check refuses, so it cannot slip
                    // through unnoticed.
                    one.weight = IntAt(file, draw, "weight", 0);
                    one.item.type = IntAt(file, draw, "type", 0);
                    one.item.type_id = IntAt(file, draw, "type_id", 0);
                    one.countMin = IntAt(file, draw, "count_min", 1);
                    // Falls back to the minimum just read, so the order of these two lines
                    // matters: "count_min": 5 alone gives exactly 5, and a draw with neither gives
                    // 1.
                    one.countMax = IntAt(file, draw, "count_max", one.countMin);
                    draws.push_back(one);
                }
                kind.slots.push_back(std::move(draws));
            }
            world.chestTypes.push_back(std::move(kind));
        }
    }
    {
        const char* file = "cosmetics.json";
        const json root = files.Open(file);
        world.frameTypes = ReadList<Response::FrameType>(file, root, "frame_types");
        world.emotionTypes = ReadList<Response::EmotionType>(file, root, "emotion_types");
        world.shellTypes = ReadList<Response::ShellType>(file, root, "shell_types");
        world.locationTypes = ReadList<Response::LocationType>(file, root, "location_types");
    }
    {
        const char* file = "products.json";
        const json root = files.Open(file);
        for (const json& entry : ArrayAt(file, root, "products")) {
            ProductKind kind;
            ReadInto(file, entry, "products", kind.product);
            // Read only when the key is there, so that no start at all stays distinct from a start
            // at 0 hours.
            if (entry.contains("starts_in_hours"))
                kind.startsInHours = NumberAt(file, entry, "starts_in_hours", 0);
            if (entry.contains("ends_in_hours"))
                kind.endsInHours = NumberAt(file, entry, "ends_in_hours", 0);
            world.products.push_back(std::move(kind));
        }
    }
    {
        const char* file = "piggy_banks.json";
        const json root = files.Open(file);
        world.piggyBankTypes = ReadList<Response::PiggyBankType>(file, root, "piggy_bank_types");
        world.piggyBankDurationHours = NumberAt(file, root, "duration_hours", 72);
        world.piggyBankLastChanceHours = NumberAt(file, root, "last_chance_hours", 24);
    }
    {
        const char* file = "new_account.json";
        const json root = files.Open(file);
        NewAccountKit& kit = world.newAccount;
        // Without a ship_type_id the kit gets 0. Catalogue ids must be positive, so the check then
        // reports that the first ship does not exist.
        kit.shipTypeId = IntAt(file, root, "ship_type_id", 0);
        kit.frameTypeIds = IntsAt(file, root, "frame_type_ids");
        kit.emotionTypeIds = IntsAt(file, root, "emotion_type_ids");
        kit.shellTypeIds = IntsAt(file, root, "shell_type_ids");
        kit.locationTypeIds = IntsAt(file, root, "location_type_ids");
        // Here 0 is allowed and means that no current emotion is named.
        kit.currentEmotionTypeId = IntAt(file, root, "current_emotion_type_id", 0);
        kit.stuffs = ReadList<Response::Stuff>(file, root, "stuffs");
        kit.usedStuffs = ReadList<Response::UsedStuff>(file, root, "used_stuffs");
        kit.chests = ReadList<Response::Chest>(file, root, "chests");
    }
    return world;
}

namespace {

// One run over a finished world. The helpers do not return a verdict but hand their findings to
// Fail, which keeps the first one, so the order of the checks decides which message is shown.
class Checker {
public:
    explicit Checker(const ShopWorld& world) : world_(world) {}

    // Goes through the catalogue in a fixed order, ids first, then each kind of entry with the
    // references it makes, and last the new account. Empty means that every check passed.
    std::optional<std::string> Run() {
        Unique("ships.json", "ship", world_.shipTypes, [](const auto& e) { return e.id; });
        Unique("stuff.json", "stuff", world_.stuffTypes, [](const auto& e) { return e.id; });
        Unique("skins.json", "skin", world_.skinTypes, [](const auto& e) { return e.type.id; });
        Unique("chests.json", "chest", world_.chestTypes, [](const auto& e) { return e.type.id; });
        Unique("cosmetics.json", "frame", world_.frameTypes, [](const auto& e) { return e.id; });
        Unique("cosmetics.json", "emotion", world_.emotionTypes, [](const auto& e) { return e.id; });
        Unique("cosmetics.json", "shell", world_.shellTypes, [](const auto& e) { return e.id; });
        Unique("cosmetics.json", "location", world_.locationTypes, [](const auto& e) { return e.id; });
        Unique("products.json", "product", world_.products, [](const auto& e) { return e.product.id; });
        Unique("piggy_banks.json", "piggy bank", world_.piggyBankTypes, [](const auto& e) { return e.id; });
        // The one early way out. The checks below find entries by id, and a lookup returns the
        // first match, so with a doubled id they could be looking at the wrong entry.
        if (failure_)
            return failure_;

        if (world_.levelMax < 1)
            Fail("ships.json: level_max must be at least 1");
        // Starting from 0 makes the first from_level at least 1. Each later one must be greater
        // than the one before it; an equal level is refused as well.
        int previous = 0;
        for (const UpgradeChance& step : world_.upgradeChances) {
            if (step.fromLevel <= previous)
                Fail("ships.json: upgrade_chances are not in ascending order of from_level");
            // A chance of exactly 1 is allowed, a step that can never succeed is not.
            if (step.chance <= 0 || step.chance > 1)
                Fail("ships.json: upgrade chance from level " + std::to_string(step.fromLevel) +
                     " is not above 0 and at most 1");
            previous = step.fromLevel;
        }
        for (const auto& ship : world_.shipTypes) {
            const std::string where = "ships.json: ship " + std::to_string(ship.id);
            if (ship.hp <= 0)
                Fail(where + " has no positive hp");
            Prices(where + " price_create", ship.price_create);
            Prices(where + " price_extra", ship.price_extra);
            const SkinKind* skin = world_.Skin(ship.def_type_skin_id);
            // Fail does not leave the function, so the ownership test hangs on an else: it would
            // otherwise follow a null pointer.
            if (skin == nullptr)
                Fail(where + " names default skin " + std::to_string(ship.def_type_skin_id) +
                     ", which does not exist");
            else if (skin->type.type_ship_id != ship.id)
                Fail(where + ": its default skin " + std::to_string(skin->type.id) + " belongs to ship " +
                     std::to_string(skin->type.type_ship_id));
            // CreatePrice adds the extra by searching price_extra for this id and adds nothing
            // when it is not there. Requiring the line here keeps a build from losing that part of
            // its price.
            bool extraListed = false;
            for (const auto& line : ship.price_extra) {
                const auto* stuff = world_.Stuff(line.id);
                // Unknown stuff is passed over, as Prices has reported it already. The two groups
                // are the ones ExtraLine accepts, so a line of another group could not be used for
                // an upgrade.
                if (stuff && stuff->group_id != static_cast<int>(StuffGroup::Drafts) &&
                    stuff->group_id != static_cast<int>(StuffGroup::Folios))
                    Fail(where + " price_extra names stuff " + std::to_string(line.id) +
                         ", which is neither a draft nor a folio");
                extraListed = extraListed || line.id == ship.create_extra_id;
            }
            if (!extraListed)
                Fail(where + ": create_extra_id " + std::to_string(ship.create_extra_id) +
                     " is not one of its price_extra lines");
        }
        for (const SkinKind& skin : world_.skinTypes) {
            const std::string where = "skins.json: skin " + std::to_string(skin.type.id);
            if (!world_.Ship(skin.type.type_ship_id))
                Fail(where + " names ship " + std::to_string(skin.type.type_ship_id) + ", which does not exist");
            Prices(where + " price_sell", skin.type.price_sell);
        }
        for (const auto& stuff : world_.stuffTypes) {
            const std::string where = "stuff.json: stuff " + std::to_string(stuff.id);
            if (stuff.group_id < 1 || stuff.group_id > 9)
                Fail(where + " has unknown group " + std::to_string(stuff.group_id));
            Prices(where + " price_buy", stuff.price_buy);
            Prices(where + " price_sell", stuff.price_sell);
            for (int ship : stuff.parameters.ship_type_ids)
                if (!world_.Ship(ship))
                    Fail(where + " names ship " + std::to_string(ship) + ", which does not exist");
            // A new set for each stuff: choice ids must differ within one stuff, but two stuffs
            // may use the same ones.
            std::set<int> choices;
            for (const auto& choice : stuff.parameters.select_received_items) {
                if (!choices.insert(choice.id).second)
                    Fail(where + " offers choice " + std::to_string(choice.id) + " twice");
                Item(where + " choice " + std::to_string(choice.id), choice.received_item, true);
            }
            // Potions are the one group that needs a left_count_max; for the others its value is
            // not looked at.
            if (stuff.group_id == static_cast<int>(StuffGroup::Potions) && stuff.parameters.left_count_max <= 0)
                Fail(where + " is a potion without a positive left_count_max");
        }
        for (const ChestKind& chest : world_.chestTypes) {
            const std::string where = "chests.json: chest " + std::to_string(chest.type.id);
            Prices(where + " keys", chest.type.keys);
            // An empty chest or an empty slot would have nothing to draw from.
            if (chest.slots.empty())
                Fail(where + " has no slots");
            for (std::size_t s = 0; s < chest.slots.size(); ++s) {
                // Slots count from 1 in the messages, so index 0 is reported as slot 1.
                const std::string slot = where + " slot " + std::to_string(s + 1);
                if (chest.slots[s].empty())
                    Fail(slot + " has no draws");
                for (const ChestDraw& draw : chest.slots[s]) {
                    if (draw.weight <= 0)
                        Fail(slot + " has a weight that is not positive");
                    // Equal bounds are fine and mean a fixed count; 5 to 3 is refused.
                    if (draw.countMin <= 0 || draw.countMax < draw.countMin)
                        Fail(slot + " has a count range that is not positive and ascending");
                    // A draw's count comes from its range and not from the item record. The copy
                    // gets the lower bound so that it is a complete reward, and Item is told to
                    // leave the count alone because the range was tested just above.
                    Response::ReceivedItem item = draw.item;
                    item.count = draw.countMin;
                    Item(slot, item, false);
                }
            }
        }
        for (const ProductKind& kind : world_.products) {
            const auto& product = kind.product;
            const std::string where = "products.json: product " + std::to_string(product.id);
            Prices(where + " stuff_price", product.stuff_price);
            // A product sold for money needs a price and a store id and may not also cost stuff.
            // The other products may have an empty stuff_price.
            if (product.is_donate) {
                // Written as a negated comparison so that a NaN price is refused too;
                // `donate_price <= 0` would let it pass.
                if (!(product.donate_price > 0))
                    Fail(where + " is sold for money without a positive donate_price");
                if (product.google_play_product_id.empty())
                    Fail(where + " is sold for money without a google_play_product_id");
                if (!product.stuff_price.empty())
                    Fail(where + " has both a donate_price and a stuff_price");
            }
            if (product.max_amount < 0)
                Fail(where + " has a negative max_amount");
            // The discount is a fraction: 0.3 passes, while 1 or a percentage such as 30 does not.
            if (product.discount < 0 || product.discount >= 1)
                Fail(where + " has a discount outside 0 to below 1");
            // The comparison needs both ends, so a product with just a start or just an end
            // passes. Equal times are refused, since the offer would have no length.
            if (kind.startsInHours && kind.endsInHours && *kind.endsInHours <= *kind.startsInHours)
                Fail(where + " ends before it starts");
            for (const auto& item : product.received_items)
                Item(where, item, true);
            const auto& swaps = product.parameters;
            // Each of these may name another product to show in this one's place; 0 means there is
            // none.
            for (int swap : {swaps.x2_swap_product_id, swaps.sale_30_x2_swap_product_id,
                             swaps.sale_50_x2_swap_product_id, swaps.sale_80_x2_swap_product_id,
                             swaps.sale_30_swap_product_id, swaps.sale_50_swap_product_id})
                if (swap != 0 && !world_.Product(swap))
                    Fail(where + " swaps to product " + std::to_string(swap) + ", which does not exist");
        }
        // A store product id has to lead back to a single product. Only products sold for money
        // enter the set, so the others may leave the id empty.
        std::set<std::string> storeIds;
        for (const ProductKind& kind : world_.products)
            if (kind.product.is_donate && !storeIds.insert(kind.product.google_play_product_id).second)
                Fail("products.json: store product id " + kind.product.google_play_product_id +
                     " is used by two products");
        for (const auto& piggy : world_.piggyBankTypes) {
            const std::string where = "piggy_banks.json: piggy bank " + std::to_string(piggy.id);
            // Together these give 0 < min <= max. A minimum equal to the maximum is allowed.
            if (piggy.step_task_value <= 0 || piggy.min_task_value <= 0 ||
                piggy.max_task_value < piggy.min_task_value)
                Fail(where + " needs a positive step and 0 < min_task_value <= max_task_value");
            const ProductKind* product = world_.Product(piggy.product_id);
            if (!product)
                Fail(where + " names product " + std::to_string(piggy.product_id) + ", which does not exist");
        }
        if (world_.piggyBankDurationHours <= 0)
            Fail("piggy_banks.json: duration_hours is not positive");
        NewAccount();
        return failure_;
    }

private:
    // Keeps the first message and drops the later ones. It returns to its caller, so code after a
    // call must still cope with the bad value.
    void Fail(std::string message) {
        if (!failure_)
            failure_ = std::move(message);
    }

    // The caller passes a function that reads the id, because some lists hold it directly and
    // others inside `type` or `product`. Each call has its own set, so a frame and a shell may
    // share a number.
    template <class List, class Id>
    void Unique(const char* file, const char* what, const List& list, Id id) {
        std::set<int> seen;
        for (const auto& entry : list) {
            const int value = id(entry);
            // An id that is not positive is reported but not remembered, so 0 remains free to mean
            // "none" elsewhere in the files.
            if (value <= 0)
                Fail(std::string(file) + ": a " + what + " has id " + std::to_string(value) + ", not positive");
            else if (!seen.insert(value).second)
                Fail(std::string(file) + ": " + what + " " + std::to_string(value) + " is listed twice");
        }
    }

    // Used for every list of stuff and counts that works as a price, chest keys and sell prices
    // included. An empty list passes, and callers that need a line must ask for it themselves.
    void Prices(const std::string& where, const std::vector<Response::Stuff>& lines) {
        std::set<int> kinds;
        for (const auto& line : lines) {
            if (!world_.Stuff(line.id))
                Fail(where + " names stuff " + std::to_string(line.id) + ", which does not exist");
            if (line.count <= 0)
                Fail(where + ": the price of stuff " + std::to_string(line.id) + " is not positive");
            // One line per kind: two lines of 5 have to be written as one of 10.
            if (!kinds.insert(line.id).second)
                Fail(where + " lists stuff " + std::to_string(line.id) + " twice");
        }
    }

    // A reward of a chest, a product or a choice. Kinds that other parts of the server grant
    // (experience, points, passes) carry no catalogue id to check.
    void Item(const std::string& where, const Response::ReceivedItem& item, bool countMatters) {
        // Picks up the place and the item from the call, so each case below names only the
        // catalogue it searched.
        const auto missing = [&](const char* what) {
            Fail(where + " names " + what + " " + std::to_string(item.type_id) + ", which does not exist");
        };
        // The kind comes from the file as a plain number, and a number without a case of its own
        // lands in the default branch.
        switch (static_cast<ItemKind>(item.type)) {
        case ItemKind::Stuff:
            if (!world_.Stuff(item.type_id))
                missing("stuff");
            break;
        case ItemKind::Chest:
            if (!world_.Chest(item.type_id))
                missing("chest");
            break;
        case ItemKind::Skin:
            if (!world_.Skin(item.type_id))
                missing("skin");
            break;
        case ItemKind::Frame:
            if (!world_.HasFrame(item.type_id))
                missing("frame");
            break;
        case ItemKind::Emotion:
            if (!world_.HasEmotion(item.type_id))
                missing("emotion");
            break;
        case ItemKind::Shell:
            if (!world_.HasShell(item.type_id))
                missing("shell");
            break;
        case ItemKind::Location:
            if (!world_.HasLocation(item.type_id))
                missing("location");
            break;
        case ItemKind::PiggyBank:
            if (!world_.PiggyBankType(item.type_id))
                missing("piggy bank");
            break;
        // Both ship rewards carry a ship type's id in type_id.
        case ItemKind::ShipToLevel:
        case ItemKind::ShipAddLevel:
            if (!world_.Ship(item.type_id))
                missing("ship");
            break;
        case ItemKind::Exp:
        case ItemKind::RankPoints:
        case ItemKind::BattleSeasonPass:
        case ItemKind::BattlePoints:
        case ItemKind::BattleEventPoints:
        case ItemKind::BattleSeasonAddLevel:
        case ItemKind::BattleSeasonLastChance:
            break;
        default:
            Fail(where + " grants item kind " + std::to_string(item.type) + ", which the server cannot grant");
            // Leaves at once, since the count of a reward that cannot be granted has no meaning.
            return;
        }
        if (countMatters && item.count <= 0)
            Fail(where + ": the count of a granted item is not positive");
    }

    // Checks that whatever a new account starts with exists in the catalogue.
    void NewAccount() {
        const NewAccountKit& kit = world_.newAccount;
        const char* file = "new_account.json";
        if (!world_.Ship(kit.shipTypeId))
            Fail(std::string(file) + ": first ship " + std::to_string(kit.shipTypeId) + " does not exist");
        // The lookup is passed as a pointer to a member function, so one loop serves all four
        // cosmetic lists. An empty list is an error here, as an account needs at least one of
        // each.
        const auto each = [&](const std::vector<int>& ids, bool (ShopWorld::*has)(int) const, const char* what) {
            if (ids.empty())
                Fail(std::string(file) + ": a new account needs at least one " + what);
            for (int id : ids)
                if (!(world_.*has)(id))
                    Fail(std::string(file) + ": " + what + " " + std::to_string(id) + " does not exist");
        };
        each(kit.frameTypeIds, &ShopWorld::HasFrame, "frame");
        each(kit.emotionTypeIds, &ShopWorld::HasEmotion, "emotion");
        each(kit.shellTypeIds, &ShopWorld::HasShell, "shell");
        each(kit.locationTypeIds, &ShopWorld::HasLocation, "location");
        // The chosen emotion must be among those the kit gives; being in the catalogue is not
        // enough.
        if (kit.currentEmotionTypeId != 0 &&
            std::find(kit.emotionTypeIds.begin(), kit.emotionTypeIds.end(), kit.currentEmotionTypeId) ==
                kit.emotionTypeIds.end())
            Fail(std::string(file) + ": current emotion " + std::to_string(kit.currentEmotionTypeId) +
                 " is not one the account owns");
        for (const auto& line : kit.stuffs) {
            if (!world_.Stuff(line.id))
                Fail(std::string(file) + " names stuff " + std::to_string(line.id) + ", which does not exist");
            if (line.count <= 0)
                Fail(std::string(file) + ": the amount of stuff " + std::to_string(line.id) + " is not positive");
        }
        for (const auto& used : kit.usedStuffs) {
            const auto* stuff = world_.Stuff(used.id);
            // Used stuff must be of the potion group, so an id that exists but belongs to another
            // group fails as well.
            if (!stuff || stuff->group_id != static_cast<int>(StuffGroup::Potions))
                Fail(std::string(file) + ": used stuff " + std::to_string(used.id) + " is not a potion");
        }
        for (const auto& chest : kit.chests)
            if (!world_.Chest(chest.type_id) || chest.count <= 0)
                Fail(std::string(file) + ": chest " + std::to_string(chest.type_id) +
                     " does not exist or has no positive count");
    }

    // Held by reference, so the world must outlive the checker. Check meets this by using a
    // temporary checker on itself.
    const ShopWorld& world_;
    std::optional<std::string> failure_;
};

}  // namespace

// Returns nothing when the world is consistent, otherwise the first problem with the file it is
// in.
std::optional<std::string> ShopWorld::Check() const { return Checker(*this).Run(); }

}  // namespace Ornavel::Server
