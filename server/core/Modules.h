#pragma once
// The server's modules. Each reads its sections of the world, then registers its routes (and
// creates its tables through Store::Migrate); the server calls the loaders first, checks the
// world, then calls the registrations.
#include "server/core/Router.h"
#include "server/core/Store.h"
#include "server/core/World.h"

namespace Ornavel::Server {

// Settings, accounts, keys and salts, profiles, analytics.
void LoadAccountWorld(World& world);
void RegisterAccountRoutes(Router& router, Store& store);

// Ships, skins, stuff, chests, cosmetics, the store and purchases.
void LoadShopWorld(World& world);
void RegisterShopRoutes(Router& router, Store& store);

// Matches, bots and captcha.
void LoadMatchWorld(World& world);
void RegisterMatchRoutes(Router& router, Store& store);

// Seasons, the battle pass, battle events, quests, daily rewards, achievements, ratings.
void LoadProgressWorld(World& world);
void RegisterProgressRoutes(Router& router, Store& store);

}  // namespace Ornavel::Server
