/*
 * Stores the login, account offer and nickname prompt settings and writes them out as text. No
 * value is checked or adjusted on the way in, so special values such as the -1 repeat setting
 * reach the readers unchanged. The gift list is moved in, but its items are shared pointers, so
 * other holders may still refer to the same items.
 */
#include "data/settings/AuthorizationSettings.h"

#include <utility>

#include "base/Format.h"
#include "core/SystemExtensions.h"

namespace Ornavel {

AuthorizationSettings::AuthorizationSettings(bool enable, bool silentEnable,
                                             int condFirstShowAuthwindowMatches,
                                             int condRepeatShowAuthwindowMatches,
                                             std::vector<std::shared_ptr<ReceivedItem>> giftReceivedItems,
                                             bool inputNicknameAtStartEnable,
                                             int condFirstShowNicknamewindowMatches)
    : Enable(enable),
      SilentEnable(silentEnable),
      CondFirstShowAuthwindowMatches(condFirstShowAuthwindowMatches),
      CondRepeatShowAuthwindowMatches(condRepeatShowAuthwindowMatches),
      GiftReceivedItems(std::move(giftReceivedItems)),
      InputNicknameAtStartEnable(inputNicknameAtStartEnable),
      CondFirstShowNicknamewindowMatches(condFirstShowNicknamewindowMatches) {}

std::string AuthorizationSettings::ToString() const {
    // Arguments are matched to placeholders by position, so a reordered field must move in both
    // the text and the argument list.
    return Base::Format(
        "[AuthorizationSettings] Enable: {0}, SilentEnable: {1}, CondFirstShowAuthwindowMatches: {2}, "
        "CondRepeatShowAuthwindowMatches: {3}, GiftReceivedItems: {4}, InputNicknameAtStartEnable: {5}, "
        "CondFirstShowNicknamewindowMatches: {6}",
        Enable, SilentEnable, CondFirstShowAuthwindowMatches, CondRepeatShowAuthwindowMatches,
        Core::SystemExtensions::ArrayToString(GiftReceivedItems), InputNicknameAtStartEnable,
        CondFirstShowNicknamewindowMatches);
}

}  // namespace Ornavel
