#pragma once
// A dated loading background: the start scene picks, from the templates in "PreloaderBgs", the
// first whose range contains the current UTC time, else the first marked `IsDefault`. The range
// runs from `DateStart` 00:00 to `DateEnd` 00:00 UTC, both ends included, so a range meant to
// cover one day ends at 00:00 of the next day.
#include "base/DateTime.h"
#include "engine/scene/Behaviour.h"

namespace Ornavel::Core {

class PreloaderBg : public Engine::Behaviour {
public:
    struct Date {
        int Day = 1;
        int Month = 1;
        int Year = 1;
    };

    bool IsDefault = false;
    Date DateStart;
    Date DateEnd;

    // Whether the UTC time lies in the range; a date that does not exist (31 February) makes
    // the range empty.
    bool Contains(Base::DateTime utcNow) const;
};

}  // namespace Ornavel::Core
