#pragma once
// The shop's routes by topic; RegisterShopRoutes adds them all.
#include <string>
#include <vector>

#include "server/core/Router.h"

namespace Ornavel::Server::Shop {

void AddShipRoutes(Router& router);
void AddStuffRoutes(Router& router);
void AddChestRoutes(Router& router);
void AddCosmeticRoutes(Router& router);
void AddStoreRoutes(Router& router);

// A signed route of a player's own items.
inline Route MakeRoute(Method method, std::string path, std::vector<std::string> fields, Handler handler) {
    Route route;
    route.method = method;
    route.path = std::move(path);
    route.signedFields = std::move(fields);
    route.form = Form::Signed;
    route.takesSalt = true;
    route.handler = std::move(handler);
    route.needsUser = true;
    return route;
}

// Field limits shared by the routes: a count asked for must be 1 or more and at most this.
inline constexpr int kCountMax = 100000;
int CountField(const Params& params, std::string_view name);

}  // namespace Ornavel::Server::Shop
