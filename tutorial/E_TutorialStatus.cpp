/*
 * Turns a tutorial status into its enumerator's name, or into its decimal number when no case
 * matches, so the text is never empty.
 */
#include "data/player/E_TutorialStatus.h"

namespace Ornavel {

std::string ToString(E_TutorialStatus status) {
    switch (status) {
        case E_TutorialStatus::NotCompleted:
            return "NotCompleted";
        case E_TutorialStatus::InProcess:
            return "InProcess";
        case E_TutorialStatus::Completed:
            return "Completed";
        case E_TutorialStatus::Skipped:
            return "Skipped";
    }
    return std::to_string(static_cast<std::int32_t>(status));
}

}  // namespace Ornavel
