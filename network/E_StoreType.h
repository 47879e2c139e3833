#pragma once
#include <cstdint>

namespace Ornavel::Network {

// Where a product is paid, sent as `store_type` of a purchase: `Inside` for a price in game
// stuff, the platform stores for real money.
enum class E_StoreType : std::int32_t {
    Inside = 1,
    GooglePlay = 2,
    AppStore = 3,
};

}  // namespace Ornavel::Network
