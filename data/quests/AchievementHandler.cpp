/*
 * Translates events of the data store into achievement progress and writes it back to the same
 * store. Handlers are attached while the component is enabled and detached when it is disabled.
 * Two kinds of update are used: Add passes an increment for things that are counted, such as
 * matches or sold skins, and Set passes a figure that stands for itself, such as a level, a streak
 * or one round's attack. The handler keeps no progress of its own, so events raised while it is
 * disabled are not made up for later.
 */
#include "data/quests/AchievementHandler.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/DataManager.h"
#include "data/quests/E_AchievementTypeId.h"
#include "data/seasons/Season.h"
#include "data/ships/Ship.h"
#include "data/match/Match.h"

namespace Ornavel {
namespace {

using A = E_AchievementTypeId;

}  // namespace

// Each subscription here needs its counterpart in OnDisable with the same event and method; an
// event added to only one of the two lists would break the pairing.
void AchievementHandler::OnEnable() {
    DataManager::onMatchEnded.Subscribe(this, &AchievementHandler::DataManager_OnMatchEnded);
    DataManager::onShipCreated.Subscribe(this, &AchievementHandler::DataManager_OnShipCreated);
    DataManager::onShipUpgraded.Subscribe(this, &AchievementHandler::DataManager_OnShipUpgraded);
    DataManager::onUserLevelChenged.Subscribe(this, &AchievementHandler::DataManager_OnUserLevelChenged);
    DataManager::onSeasonChenged.Subscribe(this, &AchievementHandler::DataManager_OnSeasonChenged);
    DataManager::onDailyQuestRewardCollected.Subscribe(
        this, &AchievementHandler::DataManager_OnDailyQuestRewardCollected);
    DataManager::onSkinSelled.Subscribe(this, &AchievementHandler::DataManager_OnSkinSelled);
}

void AchievementHandler::OnDisable() {
    DataManager::onMatchEnded.Unsubscribe(this, &AchievementHandler::DataManager_OnMatchEnded);
    DataManager::onShipCreated.Unsubscribe(this, &AchievementHandler::DataManager_OnShipCreated);
    DataManager::onShipUpgraded.Unsubscribe(this, &AchievementHandler::DataManager_OnShipUpgraded);
    DataManager::onUserLevelChenged.Unsubscribe(this, &AchievementHandler::DataManager_OnUserLevelChenged);
    DataManager::onSeasonChenged.Unsubscribe(this, &AchievementHandler::DataManager_OnSeasonChenged);
    DataManager::onDailyQuestRewardCollected.Unsubscribe(
        this, &AchievementHandler::DataManager_OnDailyQuestRewardCollected);
    DataManager::onSkinSelled.Unsubscribe(this, &AchievementHandler::DataManager_OnSkinSelled);
}

void AchievementHandler::DataManager_OnMatchEnded(std::shared_ptr<Match> match) {
    // A match that does not count leaves every kind untouched, including the round figures further
    // down.
    if (match == nullptr || !match->IsAchievementEnabled()) {
        return;
    }
    DataManager& store = *DataManager::Instance();
    store.AddAchievementProgress(A::PLAY_MATCHES, 1);

    const MatchRoundResult* last = match->LastMatchRoundResult();
    if (last != nullptr && last->PlayerRoundResult.PlayerStatus == E_PlayerStatus::Win) {
        store.AddAchievementProgress(A::WIN_MATCHES, 1);
        // Inside the win branch on purpose of the count: extra rewards of a match that was not won
        // add nothing. Both the doubling flag and the rewards themselves must be present.
        if (match->IsDoubleReward && match->ExtraRewards.has_value()) {
            store.AddAchievementProgress(A::COLLECT_EXTRA_REWARDS, 1);
        }
        // Other matches that passed the check at the top still count as played and won, but do not
        // touch the streak.
        if (match->MatchType == E_MatchType::PVP) {
            // The standing is the one from before the server's update of the season, so this win
            // is not in its streak yet. Without a standing the streak so far counts as 0.
            const std::shared_ptr<Season>& season = store.Season();
            // A stored streak of 4 is reported as 5. Adding in 64 bits keeps the step past the
            // largest int defined, and the minimum below brings the result back into range before
            // the cast.
            const std::int64_t streak = (season != nullptr ? season->WinStreak : 0) + std::int64_t{1};
            store.SetAchievementProgress(A::MAKE_WIN_STREAK, static_cast<int>(std::min<std::int64_t>(
                                                                 streak, std::numeric_limits<int>::max())));
        }
    }

    // Runs for lost and drawn matches too. Set is called with each round's own figure, not with a
    // sum or a maximum over the match, while boosts and rows add up across the rounds.
    for (const auto& [number, round] : match->MatchRoundDatas) {
        const MatchRoundData& data = *round;
        store.SetAchievementProgress(A::COLLECT_ATTACK_PER_ROUND, data.Attack());
        store.SetAchievementProgress(A::COLLECT_DEFENSE_PER_ROUND, data.Defense());
        // Rounds without boosts are skipped, so no increment of 0 is sent.
        if (const int boosts = data.GetUsedBoostCount(); boosts >= 1) {
            store.AddAchievementProgress(A::USE_BOOSTS, boosts);
        }
        store.SetAchievementProgress(A::MAKE_MATCH_COMBO, data.GetComboMax());
        store.AddAchievementProgress(A::COLLECT_FIVE_IN_ROW, data.GetChipsInRowCountOrMore(5));
    }
}

void AchievementHandler::DataManager_OnShipCreated(std::shared_ptr<Ship> ship,
                                                   const std::vector<std::shared_ptr<Stuff>>&,
                                                   E_StuffTypeId) {
    if (ship != nullptr) {
        // The value is the ship's type id, not a number of ships, because the targets of this kind
        // are type ids.
        DataManager::Instance()->SetAchievementProgress(A::CREATE_SHIP, ship->TypeId());
    }
}

void AchievementHandler::DataManager_OnShipUpgraded(std::shared_ptr<Ship>,
                                                    const std::vector<std::shared_ptr<Stuff>>&, E_StuffTypeId,
                                                    bool success) {
    // A failed upgrade raises the same event, so the flag has to be checked before counting.
    if (success) {
        DataManager::Instance()->AddAchievementProgress(A::UPGRADE_SHIP, 1);
    }
}

void AchievementHandler::DataManager_OnUserLevelChenged(int, int level) {
    // The new level is passed as it is, not the difference: a jump from 3 to 5 reports 5.
    DataManager::Instance()->SetAchievementProgress(A::LEVEL_UP_USER, level);
}

void AchievementHandler::DataManager_OnSeasonChenged(std::shared_ptr<Season> season) {
    DataManager& store = *DataManager::Instance();
    // The first standing of a run is the load at start-up, not a change the player made.
    if (season != nullptr && store.PrevSeason() != nullptr) {
        // Reports the total rank points of the new standing, not the points gained since the
        // previous one.
        store.SetAchievementProgress(A::REACH_RANK_POINTS, season->RankPoints);
    }
}

void AchievementHandler::DataManager_OnDailyQuestRewardCollected(
    std::shared_ptr<DailyQuest>, const std::vector<std::shared_ptr<ReceivedItem>>&) {
    // One step per claimed quest, however many items the reward held.
    DataManager::Instance()->AddAchievementProgress(A::COMPLETE_DAILY_QUESTS, 1);
}

void AchievementHandler::DataManager_OnSkinSelled(std::shared_ptr<Skin>,
                                                  const std::vector<std::shared_ptr<Stuff>>&) {
    // One step per sale event; the price plays no part.
    DataManager::Instance()->AddAchievementProgress(A::SELL_SKINS, 1);
}

}  // namespace Ornavel
