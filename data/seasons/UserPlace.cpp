/*
 * Formats one world rating row as a single line of text, passing both flags through
 * RecordText::Bool before they are inserted.
 */
#include "data/seasons/UserPlace.h"

#include "base/Format.h"
#include "data/match/RecordText.h"

namespace Ornavel {

std::string UserPlace::ToString() const {
    return Base::Format(
        "[UserPlace] Place: {0}, Alias: {1}, Nickname: {2}, Level: {3}, RankPoints: {4}, IsOnline: {5}, "
        "PremiumAvailable: {6}",
        Place, Alias, Nickname, Level, RankPoints, RecordText::Bool(IsOnline),
        RecordText::Bool(PremiumAvailable));
}

}  // namespace Ornavel
