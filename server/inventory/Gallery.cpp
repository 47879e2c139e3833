/*
 * Builds the answer that shows a player's whole collection, and fills the inventory of a fresh
 * account. Both go through the Inventory functions, which read and write the rows of
 * `call.userId`. What the setup chooses as current is what the gallery later reads back through
 * Currents.
 */
#include "server/inventory/Gallery.h"

#include "network/response/UserGalleryBody.h"
#include "server/inventory/Inventory.h"
#include "server/core/Json.h"

namespace Ornavel::Server {
namespace {

template <class T>
std::vector<T> OwnedOf(Call& call, ItemKind kind) {
    std::vector<T> owned;
    for (const Inventory::Cosmetic& item : Inventory::Cosmetics(call, kind))
        owned.push_back(T{.id = item.id, .type_id = item.type_id});
    return owned;
}

}  // namespace

nlohmann::json GalleryOf(Call& call) {
    Response::UserGalleryData gallery;
    gallery.ships = Inventory::Ships(call);
    gallery.skins = Inventory::Skins(call);
    gallery.frames = OwnedOf<Response::Frame>(call, ItemKind::Frame);
    gallery.emotions = OwnedOf<Response::Emotion>(call, ItemKind::Emotion);
    gallery.shells = OwnedOf<Response::Shell>(call, ItemKind::Shell);
    gallery.locations = OwnedOf<Response::Location>(call, ItemKind::Location);
    const Inventory::Current current = Inventory::Currents(call);
    gallery.curr_ship_id = current.ship;
    gallery.curr_frame_id = current.frame;
    gallery.curr_emotion_id = current.emotion;
    gallery.curr_shell_id = current.shell;
    gallery.curr_location_id = current.location;
    return ToJson(gallery);
}

void Inventory::SetUpNewAccount(Call& call) {
    // The row in `inv_current` marks an account as set up. BuildShip below creates it, so nothing
    // may create that row for a new account before this test, or the kit would be skipped.
    if (call.store.QueryInt("SELECT 1 FROM inv_current WHERE user_id = ?", call.userId))
        return;
    const NewAccountKit& kit = Catalogue(call).newAccount;
    const auto firstShip = BuildShip(call, kit.shipTypeId, 1);
    SetCurrentShip(call, firstShip.first.id);

    const auto own = [&](ItemKind kind, const std::vector<int>& types, int current) {
        // `chosen` starts as the first type's item and moves to the one matching `current`: with
        // types 3, 5, 7 and current 5 it ends on the item of type 5. An empty list leaves 0,
        // meaning no choice.
        int chosen = 0;
        for (int type : types) {
            const int id = AddCosmetic(call, kind, type);
            if (chosen == 0 || type == current)
                chosen = id;
        }
        SetCurrentCosmetic(call, kind, chosen);
    };
    own(ItemKind::Frame, kit.frameTypeIds, 0);
    own(ItemKind::Emotion, kit.emotionTypeIds, kit.currentEmotionTypeId);
    own(ItemKind::Shell, kit.shellTypeIds, 0);
    own(ItemKind::Location, kit.locationTypeIds, 0);

    Credit(call, kit.stuffs);
    for (const auto& used : kit.usedStuffs)
        call.store.Exec("INSERT OR REPLACE INTO inv_used_stuff(user_id, stuff_id, left_count) VALUES (?, ?, ?)",
                        call.userId, used.id, used.left_count);
    for (const auto& chest : kit.chests)
        AddChests(call, chest.type_id, chest.count);
}

}  // namespace Ornavel::Server
