#pragma once
#include "data/player/E_TutorialStatus.h"

namespace Ornavel {

// The tutorial state of the player's account (`UserInfo.TutorialSettings`).
class TutorialSettings {
public:
    explicit TutorialSettings(E_TutorialStatus mainStatus) : Status(mainStatus) {}

    bool IsCompleted() const {
        return Status == E_TutorialStatus::Completed || Status == E_TutorialStatus::Skipped;
    }
    void SetStatus(E_TutorialStatus tutorialStatus) { Status = tutorialStatus; }

    E_TutorialStatus Status;
};

}  // namespace Ornavel
