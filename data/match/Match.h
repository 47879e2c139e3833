#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "data/player/PlayerInfo.h"
#include "data/stuff/ReceivedItem.h"
#include "data/match/BotInfo.h"
#include "data/match/E_MatchStatus.h"
#include "data/match/E_MatchType.h"
#include "data/match/MatchRoundData.h"
#include "data/match/MatchRoundResult.h"

namespace Ornavel {

// The match being played, from its creation to the hand-over of its rewards. The data store
// owns it (DataManager.Match); the match engine changes it only through the constructor and
// the three operations below, everyone else reads it. Main thread only.
class Match {
public:
    using ReceivedItems = std::vector<std::shared_ptr<ReceivedItem>>;

    Match(E_MatchType matchType, int id, std::shared_ptr<Ornavel::PlayerInfo> playerInfo,
          std::shared_ptr<Ornavel::PlayerInfo> opponentInfo, int locationTypeId,
          std::optional<Ornavel::BotInfo> botInfo, std::optional<ReceivedItems> extraRewards);

    E_MatchType MatchType;
    // The server's match id; 0 in local matches.
    int Id;
    E_MatchStatus MatchStatus = E_MatchStatus::Started;
    int LocationTypeId;
    // The round whose data was stored last; 0 before the first round.
    int RoundNumber = 0;
    std::shared_ptr<Ornavel::PlayerInfo> PlayerInfo;
    std::shared_ptr<Ornavel::PlayerInfo> OpponentInfo;
    // Absent in server matches.
    std::optional<Ornavel::BotInfo> BotInfo;
    // What the end-of-match ad offer adds; reaches Rewards only through DoubleReward. Dropped
    // when the match ends without the player's win.
    std::optional<ReceivedItems> ExtraRewards;
    // By round number, in the order in which the rounds were stored. Each is the Round's own
    // object (shared, not copied), so it shows what the round added after the hand-over.
    Base::OrderedMap<int, std::shared_ptr<MatchRoundData>> MatchRoundDatas;
    Base::OrderedMap<int, MatchRoundResult> MatchRoundResults;
    bool IsDoubleReward = false;
    ReceivedItems Rewards;

    // Makes roundNumber the current round, then stores its data (replacing an earlier entry).
    // Null data is refused with an error and changes nothing.
    void SetMatchRoundData(int roundNumber, std::shared_ptr<MatchRoundData> data);
    // Stores the result of the current round and takes its status; a final status also books
    // the match's rewards. A number other than RoundNumber is logged and nothing is stored.
    void SetMatchRoundResult(int roundNumber, const MatchRoundResult& result);
    // Multiplies the experience rewards by the reward multiplier and adds the extra rewards;
    // once per match: the first call marks the match doubled even when it finds no round result
    // to take the multiplier from (it then logs an error and changes no reward).
    void DoubleReward();

    // Null when nothing is stored for RoundNumber.
    std::shared_ptr<MatchRoundData> LastMatchRoundData() const;
    const MatchRoundResult* LastMatchRoundResult() const { return MatchRoundResults.Get(RoundNumber); }
    // The player's multiplier in the last round result; 0 while there is none.
    float RewardMultiplier() const;

    bool IsEarlyEnd() const;
    bool IsEnd() const;
    bool IsBattleEvent() const { return MatchType == E_MatchType::BattleEvent_Category1; }
    // Only these matches take boosts out of the player's stock.
    bool IsBoostSpent() const { return IsServerMatch(); }
    bool IsDailyQuestEnabled() const { return IsServerMatch(); }
    bool IsAchievementEnabled() const { return IsServerMatch(); }
    bool IsDailyWinEnabled() const { return IsServerMatch(); }
    bool IsPiggyBankEnabled() const { return IsServerMatch(); }
    bool IsTraining() const {
        return MatchType == E_MatchType::Tutorial || MatchType == E_MatchType::Training;
    }
    bool IsOpponentInfoEnabled() const { return MatchType == E_MatchType::PVP; }

    std::string ToString() const;

private:
    bool IsServerMatch() const {
        return MatchType == E_MatchType::PVP || MatchType == E_MatchType::BattleEvent_Category1;
    }
};

}  // namespace Ornavel
