/*
 * Draws a chest's contents by walking each slot's weights.
 */
#include "server/shop/ChestRules.h"

#include "server/inventory/Random.h"

namespace Ornavel::Server::Shop {

std::vector<Response::ReceivedItem> DrawChest(const ChestKind& chest) {
    std::vector<Response::ReceivedItem> items;
    for (const auto& slot : chest.slots) {
        // With weights 5, 3 and 2, a pick of 6 passes the first draw, leaving 1, and lands on the
        // second.
        std::int64_t total = 0;
        for (const ChestDraw& draw : slot)
            total += draw.weight;
        // An empty or weightless slot yields nothing.
        if (total <= 0)
            continue;
        std::int64_t pick = Random::Between(0, total - 1);
        for (const ChestDraw& draw : slot) {
            if (pick >= draw.weight) {
                pick -= draw.weight;
                continue;
            }
            Response::ReceivedItem item = draw.item;
            // The drawn amount replaces the template item's count.
            item.count = static_cast<int>(Random::Between(draw.countMin, draw.countMax));
            items.push_back(item);
            break;
        }
    }
    return items;
}

}  // namespace Ornavel::Server::Shop
