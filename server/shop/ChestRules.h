#pragma once
// What opening a chest yields: one draw from each of its slots, by the slots' weights, with an
// amount drawn evenly in the draw's range.
#include <vector>

#include "server/shop/ShopWorld.h"

namespace Ornavel::Server::Shop {

std::vector<Response::ReceivedItem> DrawChest(const ChestKind& chest);

}  // namespace Ornavel::Server::Shop
