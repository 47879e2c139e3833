// The shop module: its world sections and its routes.
#include "server/core/Modules.h"
#include "server/inventory/Inventory.h"
#include "server/shop/PiggyBanks.h"
#include "server/shop/Purchases.h"
#include "server/shop/Routes.h"
#include "server/shop/ShopWorld.h"

namespace Ornavel::Server {

void LoadShopWorld(World& world) {
    try {
        world.Put(ReadShopWorld(world.Folder()));
    } catch (const WorldError&) {
        // Passed on as it is; this handler has to stand before the general one, which would
        // otherwise wrap it again.
        throw;
    } catch (const std::exception& error) {
        // The reader reports bad files as runtime_error; callers get the same text as a
        // WorldError.
        throw WorldError(error.what());
    }
}

void RegisterShopRoutes(Router& router, Store& store) {
    // The tables are created before any route that uses them is added.
    Inventory::Migrate(store);
    Shop::MigratePurchases(store);
    Shop::MigratePiggyBanks(store);
    Shop::AddShipRoutes(router);
    Shop::AddStuffRoutes(router);
    Shop::AddChestRoutes(router);
    Shop::AddCosmeticRoutes(router);
    Shop::AddStoreRoutes(router);
}

}  // namespace Ornavel::Server
