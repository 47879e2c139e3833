#include "data/Season.h"

#include "core/time/TimeManager.h"

namespace Ornavel {

bool SeasonInfo::CheckEnded() const {
    return Core::TimeManager::Instance()->NetworkDateTime() > EndDate;
}

}  // namespace Ornavel
