#include "data/topics/SeasonTopic.h"

#include "data/Season.h"

namespace Ornavel {

void SeasonTopic::SetSeason(std::shared_ptr<Ornavel::Season> value) {
    if (season_) {
        prevSeason_ = season_;
    }
    season_ = value;
    onSeasonChenged.Raise(value);
}

void SeasonTopic::SetSeasonInfo(std::shared_ptr<Ornavel::SeasonInfo> value) {
    seasonInfo_ = value;
    onSeasonInfoChenged.Raise(value);
}

std::shared_ptr<Rank> SeasonTopic::GetRank(int rankPoints) const {
    if (!seasonInfo_ || seasonInfo_->Ranks.Empty()) {
        return nullptr;
    }
    for (const auto& [number, rank] : seasonInfo_->Ranks) {
        if (rank && rank->MaxRankPoins >= rankPoints) {
            return rank;
        }
    }
    return seasonInfo_->Ranks.First()->second;
}

std::shared_ptr<Rank> SeasonTopic::GetCurrentRank() const {
    return season_ ? GetRank(season_->RankPoints) : nullptr;
}

bool SeasonTopic::CheckEndedSeason() const {
    return seasonInfo_ && seasonInfo_->CheckEnded();
}

}  // namespace Ornavel
