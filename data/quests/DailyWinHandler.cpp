/*
 * Adds a win to the daily-wins track when a match that counts for it ends with the player's status
 * as Win in the last round's result. The count itself lives in the data store.
 */
#include "data/quests/DailyWinHandler.h"

#include "data/DataManager.h"
#include "data/match/Match.h"

namespace Ornavel {

void DailyWinHandler::OnEnable() {
    DataManager::onMatchEnded.Subscribe(this, &DailyWinHandler::DataManager_OnMatchEnded);
}

void DailyWinHandler::OnDisable() {
    DataManager::onMatchEnded.Unsubscribe(this, &DailyWinHandler::DataManager_OnMatchEnded);
}

void DailyWinHandler::DataManager_OnMatchEnded(std::shared_ptr<Match> match) {
    if (match == nullptr || !match->IsDailyWinEnabled()) {
        return;
    }
    const MatchRoundResult* last = match->LastMatchRoundResult();
    if (last != nullptr && last->PlayerRoundResult.PlayerStatus == E_PlayerStatus::Win) {
        // Runs at most once per ended match, however many rounds were played.
        DataManager::Instance()->AddDailyWinProgress();
    }
}

}  // namespace Ornavel
