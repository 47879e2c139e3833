/*
 * Registers two routes for each kind of cosmetic, one listing the catalogue and one choosing the
 * current item. The table kMembers drives it all: each row supplies the paths, keys and refusal
 * code that the shared handlers use.
 */
#include "server/core/Refusal.h"
#include "server/inventory/Inventory.h"
#include "server/core/Json.h"
#include "server/shop/Routes.h"

namespace Ornavel::Server::Shop {
namespace {

// The field name serves twice, as the route's declared parameter and as the name the handler
// reads.
struct Member {
    ItemKind kind;
    const char* typeList;  // route of the catalogue
    const char* listKey;   // its data key
    const char* current;   // route that chooses one
    const char* field;     // the owned item's id field
    Code absent;
};

constexpr Member kMembers[] = {
    {ItemKind::Emotion, "emotion/type_list", "emotion_types", "user/emotion/current", "emotion_id", Code::ABSENCE_EMOTION},
    {ItemKind::Frame, "frame/type_list", "frame_types", "user/frame/current", "frame_id", Code::ABSENCE_FRAME},
    {ItemKind::Shell, "shell/type_list", "shell_types", "user/shell/current", "shell_id", Code::ABSENCE_SHELL},
    {ItemKind::Location, "location/type_list", "location_types", "user/location/current", "location_id",
     Code::ABSENCE_LOCATION},
};

nlohmann::json TypesOf(const ShopWorld& world, ItemKind kind) {
    switch (kind) {
    case ItemKind::Emotion:
        return ToJson(world.emotionTypes);
    case ItemKind::Frame:
        return ToJson(world.frameTypes);
    case ItemKind::Shell:
        return ToJson(world.shellTypes);
    // Location relies on the default branch, so a new kind in the table needs its own case or it
    // would list locations.
    default:
        return ToJson(world.locationTypes);
    }
}

}  // namespace

void AddCosmeticRoutes(Router& router) {
    for (const Member& member : kMembers) {
        // Each handler keeps its own copy of the row, whose pointers refer to string literals, so
        // it stays valid after the loop.
        router.Add(MakeRoute(Method::Get, member.typeList, {}, [member](Call& call) -> nlohmann::json {
            return {{member.listKey, TypesOf(Inventory::Catalogue(call), member.kind)}};
        }));
        router.Add(MakeRoute(Method::Post, member.current, {member.field}, [member](Call& call) -> nlohmann::json {
            // The owned item's id, not its type: the client keeps both and sends the id.
            const int itemId = call.params.Int(member.field);
            // Ownership is checked before the choice is stored, and a failure uses the row's own
            // code.
            if (!Inventory::CosmeticType(call, member.kind, itemId))
                throw Refused(member.absent, "the player owns no item " + std::to_string(itemId) + " of this kind");
            Inventory::SetCurrentCosmetic(call, member.kind, itemId);
            return nullptr;
        }));
    }
}

}  // namespace Ornavel::Server::Shop
