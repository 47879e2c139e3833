/*
 * Builds the one-line log text of a search result.
 */
#include "data/match/MatchInfo.h"

#include "data/match/RecordText.h"

namespace Ornavel {

std::string MatchInfo::ToString() const {
    // A null player leaves its part blank; absent extra rewards print "null", an empty list
    // "[Array]".
    return "[MatchInfo] Id: " + std::to_string(Id) +
           ", PlayerInfo: " + (PlayerInfo ? PlayerInfo->ToString() : "") +
           ", OpponentInfo: " + (OpponentInfo ? OpponentInfo->ToString() : "") +
           ", LocationTypeId: " + std::to_string(LocationTypeId) +
           ", ExtraRewards: " + RecordText::Items(ExtraRewards);
}

}  // namespace Ornavel
