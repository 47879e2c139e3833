#include "data/match/Match.h"

#include <cmath>
#include <utility>

#include "base/Log.h"
#include "data/match/RecordText.h"

namespace Ornavel {
namespace {

bool IsEndStatus(E_MatchStatus status) {
    return status == E_MatchStatus::Ended || status == E_MatchStatus::Disconnection ||
           status == E_MatchStatus::Cheater;
}

}  // namespace

Match::Match(E_MatchType matchType, int id, std::shared_ptr<Ornavel::PlayerInfo> playerInfo,
             std::shared_ptr<Ornavel::PlayerInfo> opponentInfo, int locationTypeId,
             std::optional<Ornavel::BotInfo> botInfo, std::optional<ReceivedItems> extraRewards)
    : MatchType(matchType),
      Id(id),
      LocationTypeId(locationTypeId),
      PlayerInfo(std::move(playerInfo)),
      OpponentInfo(std::move(opponentInfo)),
      BotInfo(std::move(botInfo)),
      ExtraRewards(std::move(extraRewards)) {}

void Match::SetMatchRoundData(int roundNumber, std::shared_ptr<MatchRoundData> data) {
    if (!data) {
        Base::Log::Error("Match", "SetMatchRoundData without data for round " + std::to_string(roundNumber));
        return;
    }
    RoundNumber = roundNumber;
    MatchRoundDatas.Set(roundNumber, std::move(data));
}

std::shared_ptr<MatchRoundData> Match::LastMatchRoundData() const {
    const std::shared_ptr<MatchRoundData>* data = MatchRoundDatas.Get(RoundNumber);
    return data != nullptr ? *data : nullptr;
}

void Match::SetMatchRoundResult(int roundNumber, const MatchRoundResult& result) {
    if (roundNumber != RoundNumber) {
        Base::Log::Error("Match", "MatchRoundResult roundNumber does not match MatchRoundData");
        return;
    }
    MatchRoundResults.Set(roundNumber, result);
    MatchStatus = result.MatchStatus;
    if (!IsEndStatus(MatchStatus))
        return;
    Rewards.insert(Rewards.end(), result.ReceivedItems.begin(), result.ReceivedItems.end());
    if (result.PlayerRoundResult.PlayerStatus != E_PlayerStatus::Win)
        ExtraRewards.reset();
}

void Match::DoubleReward() {
    if (IsDoubleReward)
        return;
    // Marked first: the offer is used up by this call whatever follows, so no later call can
    // double the rewards.
    IsDoubleReward = true;
    // The multiplier comes with the final round result; without one there is nothing to apply,
    // and multiplying by an absent (zero) factor would wipe the player's experience.
    const MatchRoundResult* last = LastMatchRoundResult();
    if (last == nullptr) {
        Base::Log::Error("Match", "DoubleReward: no round result for round " + std::to_string(RoundNumber));
        return;
    }
    const float multiplier = last->PlayerRoundResult.RewardMultiplier;
    for (const auto& item : Rewards) {
        if (!item || item->Type() != E_ReceivedItemType::Exp)
            continue;
        // A single-precision product, widened and then rounded half away from zero: 1.5 x 5
        // gives 8, 1.5 x 3 gives 5.
        const float product = multiplier * static_cast<float>(item->Count());
        item->SetCount(static_cast<int>(std::round(static_cast<double>(product))));
    }
    if (ExtraRewards)
        Rewards.insert(Rewards.end(), ExtraRewards->begin(), ExtraRewards->end());
}

float Match::RewardMultiplier() const {
    const MatchRoundResult* last = LastMatchRoundResult();
    return last ? last->PlayerRoundResult.RewardMultiplier : 0.0f;
}

bool Match::IsEarlyEnd() const {
    return MatchStatus == E_MatchStatus::Disconnection || MatchStatus == E_MatchStatus::Cheater;
}

bool Match::IsEnd() const {
    return IsEndStatus(MatchStatus);
}

std::string Match::ToString() const {
    // Before any round result the multiplier is not defined and is left out.
    const MatchRoundResult* last = LastMatchRoundResult();
    return "[Match] MatchType: " + Ornavel::ToString(MatchType) + ", Id: " + std::to_string(Id) +
           ", MatchStatus: " + Ornavel::ToString(MatchStatus) +
           ", LocationTypeId: " + std::to_string(LocationTypeId) +
           ", RoundNumber: " + std::to_string(RoundNumber) +
           ", PlayerInfo: " + (PlayerInfo ? PlayerInfo->ToString() : "") +
           ", OpponentInfo: " + (OpponentInfo ? OpponentInfo->ToString() : "") +
           ", ExtraRewards: " + RecordText::Items(ExtraRewards) +
           " RewardMultiplier: " + (last ? RecordText::Float(last->PlayerRoundResult.RewardMultiplier) : "") +
           ", Rewards: " + RecordText::Items(Rewards);
}

}  // namespace Ornavel
