#include "data/topics/SeasonTopic.h"

#include "data/DataManager.h"
#include "data/seasons/Season.h"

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

void SeasonTopic::SetSeasonReward(std::shared_ptr<Ornavel::SeasonReward> value) {
    seasonReward_ = std::move(value);
}

void SeasonTopic::CollectSeasonReward() {
    if (!seasonReward_) {
        return;
    }
    // Dropped before the rewards are applied, so a listener of the reward events that collects
    // again finds nothing left to apply.
    const std::shared_ptr<Ornavel::SeasonReward> reward = std::move(seasonReward_);
    seasonReward_.reset();
    DataManager::Instance()->ApplyReceivedItems(reward->ReceivedItems);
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
    // Points above every maximum belong to a player past the top rank's range, not to a beginner.
    return seasonInfo_->Ranks.Last()->second;
}

std::shared_ptr<Rank> SeasonTopic::GetCurrentRank() const {
    return season_ ? GetRank(season_->RankPoints) : nullptr;
}

bool SeasonTopic::CheckEndedSeason() const {
    return seasonInfo_ && seasonInfo_->CheckEnded();
}

}  // namespace Ornavel
