/*
 * Serves the chest catalogue, the player's chest counts and the opening of a chest. Opening runs
 * from the checks through payment and removal of the chest to the draw, whose items go through
 * Grant into the reply.
 */
#include "server/core/Refusal.h"
#include "server/inventory/Grant.h"
#include "server/inventory/Inventory.h"
#include "server/progress/Progress.h"
#include "server/shop/ChestRules.h"
#include "server/core/Json.h"
#include "server/shop/Routes.h"

namespace Ornavel::Server::Shop {
namespace {

nlohmann::json ChestTypes(Call& call) {
    std::vector<Response::ChestType> types;
    for (const ChestKind& kind : Inventory::Catalogue(call).chestTypes)
        types.push_back(kind.type);
    return {{"chest_types", ToJson(types)}};
}

nlohmann::json UserChests(Call& call) {
    std::vector<Response::Chest> chests;
    // Walks the catalogue rather than the player's holdings, so a type the player holds none of
    // still gets an entry.
    for (const ChestKind& kind : Inventory::Catalogue(call).chestTypes)
        chests.push_back({.type_id = kind.type.id, .count = Inventory::ClampedCount(Inventory::ChestCount(call, kind.type.id))});
    return {{"chests", ToJson(chests)}};
}

nlohmann::json Open(Call& call) {
    const int typeId = call.params.Int("chest_type_id");
    const ChestKind* chest = Inventory::Catalogue(call).Chest(typeId);
    if (chest == nullptr)
        throw Refused(Code::SOMETHING_NOT_FOUND, "chest type " + std::to_string(typeId) + " does not exist");
    // Both checks come before Pay, so a refused request spends no keys; the one above also guards
    // the chest pointer used below.
    if (Inventory::ChestCount(call, typeId) < 1)
        throw Refused(Code::ABSENCE_CHEST, "the player holds no chest of type " + std::to_string(typeId));
    Inventory::Pay(call, chest->type.keys);
    Inventory::AddChests(call, typeId, -1);
    nlohmann::json items = Grant(call, DrawChest(*chest));
    // Reported once for each chest opened, however many items it gave.
    Progress::OnChestOpened(call, call.userId);
    return {{"received_items", std::move(items)}};
}

}  // namespace

void AddChestRoutes(Router& router) {
    router.Add(MakeRoute(Method::Get, "chest/type_list", {}, ChestTypes));
    router.Add(MakeRoute(Method::Get, "user/chests", {}, UserChests));
    // The parameter name listed here must match the one Open reads.
    router.Add(MakeRoute(Method::Post, "user/chest/open", {"chest_type_id"}, Open));
}

}  // namespace Ornavel::Server::Shop
