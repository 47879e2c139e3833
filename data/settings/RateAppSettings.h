#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/stuff/ReceivedItem.h"

namespace Ornavel {

// The server's rules of the rate-the-app prompt, a part of the server settings.
class RateAppSettings {
public:
    RateAppSettings() = default;
    RateAppSettings(bool enable, bool showNativeOnlyEnable, int firstCondWinstreak, int firstCondMatches,
                    int firstCondSessionMatches, int secondCondWinstreak,
                    int secondCondSessionLegendarySkinFromChest, bool secondCondSuccessShipUpgrade,
                    int cooldownMatches, std::vector<std::shared_ptr<ReceivedItem>> reward);

    // "[RateAppSettings] Enable: {0}, ShowNativeOnlyEnable: {1}, FirstCondWinstreak: {2}, " and
    // the other fields by name in order.
    std::string ToString() const;

    bool Enable = false;
    bool ShowNativeOnlyEnable = false;
    int FirstCondWinstreak = 0;
    int FirstCondMatches = 0;
    int FirstCondSessionMatches = 0;
    int SecondCondWinstreak = 0;
    int SecondCondSessionLegendarySkinFromChest = 0;
    bool SecondCondSuccessShipUpgrade = false;
    int CooldownMatches = 0;
    std::vector<std::shared_ptr<ReceivedItem>> Reward;
};

}  // namespace Ornavel
