// Empty stand-ins of the modules that have not landed yet, so the server links and starts
// without them. Weak: a module's own definition replaces its stand-in (the server library is
// linked whole, so the linker always sees both).
#include <vector>

#include "network/response/ReceivedItem.h"
#include "server/core/Accounts.h"
#include "server/core/Json.h"
#include "server/core/Modules.h"
#include "server/inventory/Gallery.h"
#include "server/inventory/Grant.h"
#include "server/progress/Progress.h"

namespace Ornavel::Server {

__attribute__((weak)) void LoadShopWorld(World&) {}
__attribute__((weak)) void RegisterShopRoutes(Router&, Store&) {}
__attribute__((weak)) void LoadMatchWorld(World&) {}
__attribute__((weak)) void RegisterMatchRoutes(Router&, Store&) {}
__attribute__((weak)) void LoadProgressWorld(World&) {}
__attribute__((weak)) void RegisterProgressRoutes(Router&, Store&) {}

__attribute__((weak)) nlohmann::json GalleryOf(Call&) {
    nlohmann::json gallery = nlohmann::json::object();
    for (const char* list : {"ships", "skins", "frames", "emotions", "shells", "locations"})
        gallery[list] = nlohmann::json::array();
    for (const char* current : {"curr_ship_id", "curr_frame_id", "curr_emotion_id", "curr_shell_id", "curr_location_id"})
        gallery[current] = 0;
    return gallery;
}

// Until the inventory lands: currencies (received-item kind 1 with a currency's stuff kind) go to
// the wallet, other kinds are answered as given without being kept.
__attribute__((weak)) nlohmann::json Grant(Call& call, const std::vector<Network::Response::ReceivedItem>& items) {
    nlohmann::json granted = nlohmann::json::array();
    for (const auto& item : items) {
        if (item.type == 1 && item.count > 0)
            Accounts::Credit(call.store, call.userId, item.type_id, item.count);
        granted.push_back(ToJson(item));
    }
    return granted;
}

__attribute__((weak)) Network::Response::Season Progress::SeasonStanding(Call&, std::int64_t) {
    return {};
}

}  // namespace Ornavel::Server

// Until the progress module lands: the reward path's progress kinds change nothing.
namespace Ornavel::Server::Progress {
__attribute__((weak)) void AddRankPoints(Call&, std::int64_t, int) {}
__attribute__((weak)) void ActivateBattlePass(Call&, std::int64_t) {}
__attribute__((weak)) void AddBattlePoints(Call&, std::int64_t, int) {}
__attribute__((weak)) void AddBattleSeasonLevels(Call&, std::int64_t, int) {}
__attribute__((weak)) void AddBattleEventPoints(Call&, std::int64_t, int) {}
__attribute__((weak)) void OnChestOpened(Call&, std::int64_t) {}
__attribute__((weak)) void OnShipCreated(Call&, std::int64_t, int) {}
__attribute__((weak)) void OnShipUpgraded(Call&, std::int64_t) {}
__attribute__((weak)) void OnSkinSold(Call&, std::int64_t) {}
__attribute__((weak)) nlohmann::json GrantBattleSeasonLastChance(Call&, std::int64_t) { return nlohmann::json::array(); }
}  // namespace Ornavel::Server::Progress
