/*
 * Serves the stuff catalogue and a player's holdings, and lets the player buy, sell, use or
 * exchange stuff. The handlers that change something share one pattern: KnownStuff finds the
 * catalogue entry, the request is checked against it, and only then are counts changed through
 * Inventory. Where stuff is given up, NeedOwned comes before TakeStuff. Potions in use are kept
 * apart from the held counts, as rows of inv_used_stuff with a left_count.
 */
#include <algorithm>

#include "server/core/Refusal.h"
#include "server/inventory/Grant.h"
#include "server/inventory/Inventory.h"
#include "server/core/Json.h"
#include "server/shop/Routes.h"

namespace Ornavel::Server::Shop {

// Both ends are allowed, so 1 and kCountMax pass while 0 and kCountMax + 1 are refused. A negative
// count must not get through, as it would turn a payment into a gain.
int CountField(const Params& params, std::string_view name) {
    const int count = params.Int(name);
    if (count < 1 || count > kCountMax)
        throw Refused(Code::RECIPE_IS_NOT_VALID,
                      "field " + std::string(name) + " must be from 1 to " + std::to_string(kCountMax));
    return count;
}

namespace {

bool InGroup(const Response::StuffType& type, StuffGroup group) { return type.group_id == static_cast<int>(group); }

// Returns a reference into the catalogue, not a copy, so a handler must not keep it beyond the
// catalogue's life.
const Response::StuffType& KnownStuff(Call& call) {
    const int id = call.params.Int("stuff_type_id");
    const Response::StuffType* type = Inventory::Catalogue(call).Stuff(id);
    if (type == nullptr)
        throw Refused(Code::SOMETHING_NOT_FOUND, "stuff type " + std::to_string(id) + " does not exist");
    return *type;
}

// Tells two shortages apart: owning 0 gives NO_STUFF_FOUND_USER, while owning 3 when 5 are needed
// gives DEFICIENT_OF_RESOURCE.
void NeedOwned(Call& call, int stuffTypeId, std::int64_t count) {
    const std::int64_t owned = Inventory::StuffCount(call, stuffTypeId);
    if (owned <= 0)
        throw Refused(Code::NO_STUFF_FOUND_USER, "the player has no stuff " + std::to_string(stuffTypeId));
    if (owned < count)
        throw Refused(Code::DEFICIENT_OF_RESOURCE, "not enough of stuff " + std::to_string(stuffTypeId));
}

nlohmann::json StuffTypes(Call& call) {
    return {{"stuff_types", ToJson(Inventory::Catalogue(call).stuffTypes)}};
}

nlohmann::json UserStuffs(Call& call) {
    // Every kind of the catalogue, held or not: the client keeps one count per kind.
    Response::StuffsData data;
    // Counts are 64-bit in the inventory, so ClampedCount fits each one to the reply's field. A
    // kind the player lacks is still listed.
    for (const auto& type : Inventory::Catalogue(call).stuffTypes)
        data.stuffs.push_back({.id = type.id, .count = Inventory::ClampedCount(Inventory::StuffCount(call, type.id))});
    data.used_stuffs = Inventory::UsedStuffs(call);
    return ToJson(data);
}

nlohmann::json Buy(Call& call) {
    const Response::StuffType& type = KnownStuff(call);
    const int count = CountField(call.params, "count");
    // Either an empty price or an inactive type stops the sale. An empty price has to be caught
    // here, since paying it would cost nothing. Drafts and folios get a refusal code of their own.
    if (type.price_buy.empty() || !type.is_active) {
        if (InGroup(type, StuffGroup::Drafts) || InGroup(type, StuffGroup::Folios))
            throw Refused(Code::DRAFT_NOT_FOR_SALE, "this draft is not for sale");
        throw Refused(Code::DISABLE_FOR_BUY, "stuff " + std::to_string(type.id) + " is not for sale");
    }
    Inventory::Pay(call, type.price_buy, count);
    Inventory::AddStuff(call, type.id, count);
    return nullptr;
}

nlohmann::json Sell(Call& call) {
    const Response::StuffType& type = KnownStuff(call);
    const int count = CountField(call.params, "count");
    // Only the sell price decides; is_active is not asked, so stuff withdrawn from sale can still
    // be sold back.
    if (type.price_sell.empty())
        throw Refused(Code::DISABLE_FOR_SELL, "stuff " + std::to_string(type.id) + " is not bought back");
    NeedOwned(call, type.id, count);
    Inventory::TakeStuff(call, type.id, count);
    Inventory::Credit(call, type.price_sell, count);
    return nullptr;
}

nlohmann::json Use(Call& call) {
    const Response::StuffType& type = KnownStuff(call);
    if (!InGroup(type, StuffGroup::Potions))
        throw Refused(Code::ITEM_UNAVAILABLE_FOR_USE, "stuff " + std::to_string(type.id) + " cannot be used");
    NeedOwned(call, type.id, 1);
    // One potion of each potion type at a time; an experience potion replaces another one.
    const ShopWorld& world = Inventory::Catalogue(call);
    // Looks for an active potion of the same subgroup. Subgroup 1 has its old row deleted to make
    // room; in another subgroup the refusal comes before TakeStuff, so the player keeps the new
    // potion.
    for (const auto& used : Inventory::UsedStuffs(call)) {
        const auto* active = world.Stuff(used.id);
        // A used stuff that is no longer in the catalogue has no subgroup to compare, so it blocks
        // nothing.
        if (active == nullptr || !InGroup(*active, StuffGroup::Potions) || active->subgroup_id != type.subgroup_id)
            continue;
        if (type.subgroup_id != 1)
            throw Refused(Code::ITEM_UNAVAILABLE_FOR_USE, "a potion of this kind is active");
        call.store.Exec("DELETE FROM inv_used_stuff WHERE user_id = ? AND stuff_id = ?", call.userId, used.id);
    }
    Inventory::TakeStuff(call, type.id, 1);
    // The potion starts with its full left_count_max; what was left of a replaced one is not
    // added.
    call.store.Exec("INSERT OR REPLACE INTO inv_used_stuff(user_id, stuff_id, left_count) VALUES (?, ?, ?)",
                    call.userId, type.id, type.parameters.left_count_max);
    return nullptr;
}

nlohmann::json Choice(Call& call) {
    const Response::StuffType& type = KnownStuff(call);
    if (!InGroup(type, StuffGroup::DraftsChoice) && !InGroup(type, StuffGroup::FolioChoice) &&
        !InGroup(type, StuffGroup::ChestChoice))
        throw Refused(Code::ITEM_UNAVAILABLE_FOR_USE, "stuff " + std::to_string(type.id) + " offers no choice");
    const nlohmann::json choice = call.params.Json("select_id");
    // The order matters: a key is looked up only after contains has found it, because reading a
    // missing key of a const object is undefined in this JSON library.
    if (!choice.is_object() || !choice.contains("id") || !choice["id"].is_number_integer() ||
        !choice.contains("count") || !choice["count"].is_number_integer())
        throw Refused(Code::RECIPE_IS_NOT_VALID, "field select_id must be {\"id\":..,\"count\":..}");
    const int optionId = choice["id"].get<int>();
    // Read as 64-bit so that an oversized number reaches the range check below instead of being
    // narrowed into a small valid one.
    const long long count = choice["count"].get<long long>();
    if (count < 1 || count > kCountMax)
        throw Refused(Code::RECIPE_IS_NOT_VALID, "the count of select_id must be from 1 to " + std::to_string(kCountMax));
    const auto& options = type.parameters.select_received_items;
    // The id names an option within this stuff's own list, not the type_id of the item it gives.
    const auto option = std::find_if(options.begin(), options.end(), [&](const auto& o) { return o.id == optionId; });
    if (option == options.end())
        throw Refused(Code::NO_ITEM, "stuff " + std::to_string(type.id) + " offers no choice " + std::to_string(optionId));
    NeedOwned(call, type.id, count);
    Inventory::TakeStuff(call, type.id, count);
    Response::ReceivedItem item = option->received_item;
    // An option with a count of 0 gives one item per piece handed in: 3 pieces give 3, and with an
    // option count of 20 they give 60.
    item.count = static_cast<int>(std::max(1, item.count) * count);
    return {{"received_items", Grant(call, {item})}};
}

}  // namespace

void AddStuffRoutes(Router& router) {
    router.Add(MakeRoute(Method::Get, "stuff/type_list", {}, StuffTypes));
    router.Add(MakeRoute(Method::Get, "user/stuffs", {}, UserStuffs));
    router.Add(MakeRoute(Method::Post, "stuff/buy", {"stuff_type_id", "count"}, Buy));
    router.Add(MakeRoute(Method::Post, "stuff/sell", {"stuff_type_id", "count"}, Sell));
    router.Add(MakeRoute(Method::Post, "stuff/use", {"stuff_type_id"}, Use));
    router.Add(MakeRoute(Method::Post, "stuff/choice", {"stuff_type_id", "select_id"}, Choice));
}

}  // namespace Ornavel::Server::Shop
