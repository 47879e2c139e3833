/*
 * Gives the text form of a match status.
 */
#include "data/match/E_MatchStatus.h"

namespace Ornavel {

std::string ToString(E_MatchStatus status) {
    switch (status) {
        case E_MatchStatus::SearchOpponent:
            return "SearchOpponent";
        case E_MatchStatus::Started:
            return "Started";
        case E_MatchStatus::Ended:
            return "Ended";
        case E_MatchStatus::Disconnection:
            return "Disconnection";
        case E_MatchStatus::Canceled:
            return "Canceled";
        case E_MatchStatus::Cheater:
            return "Cheater";
    }
    // The status number is taken from the server unchanged, so one without an enumerator can
    // arrive here; 0 gives "0".
    return std::to_string(static_cast<std::int32_t>(status));
}

}  // namespace Ornavel
