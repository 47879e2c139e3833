#include "services/OfferwallManager.h"

namespace Ornavel::Services {

void OfferwallManager::Init(std::string_view key, std::string_view placementId, std::string_view userId) {
    sdkKey_ = key;
    placementId_ = placementId;
    userId_ = userId;
}

}  // namespace Ornavel::Services
