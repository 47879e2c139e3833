/*
 * Keeps the conditions for the rate-the-app prompt and writes them out as text. The constructor
 * copies the numbers and flags unchanged and moves the reward list in. Whether the conditions are
 * met is not decided here; the class just carries the values.
 */
#include "data/settings/RateAppSettings.h"

#include <utility>

#include "base/Format.h"
#include "core/SystemExtensions.h"

namespace Ornavel {

// The integer conditions stand side by side, so the compiler would accept two of them swapped;
// keep call sites in this exact order.
RateAppSettings::RateAppSettings(bool enable, bool showNativeOnlyEnable, int firstCondWinstreak,
                                 int firstCondMatches, int firstCondSessionMatches, int secondCondWinstreak,
                                 int secondCondSessionLegendarySkinFromChest,
                                 bool secondCondSuccessShipUpgrade, int cooldownMatches,
                                 std::vector<std::shared_ptr<ReceivedItem>> reward)
    : Enable(enable),
      ShowNativeOnlyEnable(showNativeOnlyEnable),
      FirstCondWinstreak(firstCondWinstreak),
      FirstCondMatches(firstCondMatches),
      FirstCondSessionMatches(firstCondSessionMatches),
      SecondCondWinstreak(secondCondWinstreak),
      SecondCondSessionLegendarySkinFromChest(secondCondSessionLegendarySkinFromChest),
      SecondCondSuccessShipUpgrade(secondCondSuccessShipUpgrade),
      CooldownMatches(cooldownMatches),
      Reward(std::move(reward)) {}

std::string RateAppSettings::ToString() const {
    // The first call ends in ", " so that the second half continues the list. Numbering restarts
    // there: FirstCondMatches is {0} again, although it is the fourth field overall.
    return Base::Format("[RateAppSettings] Enable: {0}, ShowNativeOnlyEnable: {1}, FirstCondWinstreak: {2}, ",
                        Enable, ShowNativeOnlyEnable, FirstCondWinstreak) +
           Base::Format(
               "FirstCondMatches: {0}, FirstCondSessionMatches: {1}, SecondCondWinstreak: {2}, "
               "SecondCondSessionLegendarySkinFromChest: {3}, SecondCondSuccessShipUpgrade: {4}, "
               "CooldownMatches: {5}, Reward: {6}",
               FirstCondMatches, FirstCondSessionMatches, SecondCondWinstreak,
               SecondCondSessionLegendarySkinFromChest, SecondCondSuccessShipUpgrade, CooldownMatches,
               Core::SystemExtensions::ArrayToString(Reward));
}

}  // namespace Ornavel
