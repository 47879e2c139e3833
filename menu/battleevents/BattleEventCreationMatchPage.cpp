/*
 * Creates a battle event match in two server requests made one after the other: the first yields a
 * match id, the second uses it to fetch the opponent. Their results come back through callbacks
 * into locals of AfterShowCoroutine, which stores the match once both have succeeded. A failure in
 * either request shows the server error first and then leaves the page through StopAndBack.
 */
#include "menu/battleevents/BattleEventCreationMatchPage.h"

#include <utility>

#include "data/DataExtensions.h"
#include "data/DataManager.h"
#include "data/match/MatchInfo.h"
#include "menu/shell/MenuTemplate.h"
#include "menu/shell/ServerErrorStep.h"
#include "network/NetworkController.h"
#include "network/RequestParameters.h"
#include "network/response/MatchRoundResult.h"

namespace Ornavel::Menu::BattleEvents {

void BattleEventCreationMatchPage::OnFocus() {
    // Each time the page gains focus, the whole sequence starts again with a new match request.
    StartRoutine(AfterShowCoroutine());
    SinglePage::OnFocus();
}

// Stopping the routines comes first, so that a sequence still waiting cannot go on to store a
// match after the cancel and the return to the previous page.
void BattleEventCreationMatchPage::StopAndBack() {
    StopAllRoutines();
    DataManager::Instance()->CancelMatch(0.0f);
    BackButton_OnClick();
}

Engine::Routine BattleEventCreationMatchPage::AfterShowCoroutine() {
    const int botId = DataManager::Instance()->BattleEventSelectedBotId();
    int matchId = 0;
    // The callbacks write into locals by reference. This works because the coroutine's frame stays
    // alive while it awaits the routine that calls them.
    std::function<void(int)> keepMatchId = [&matchId](int id) { matchId = id; };
    std::function<void()> stopAndBack = [this] { StopAndBack(); };
    Engine::Routine newMatch =
        SendingNewMatch(E_MatchType::BattleEvent_Category1, botId, keepMatchId, stopAndBack);
    // The id is not checked after this wait. A failed request ends the sequence through
    // stopAndBack; without that, the search would go out with match id 0.
    co_await std::move(newMatch);

    std::shared_ptr<MatchInfo> info;
    std::function<void(std::shared_ptr<MatchInfo>)> keepInfo = [&info](std::shared_ptr<MatchInfo> value) {
        info = std::move(value);
    };
    Engine::Routine opponent = SendingSearchOpponent(matchId, keepInfo, stopAndBack);
    co_await std::move(opponent);
    // Covers a search that succeeded but whose conversion gave no match info. No error window
    // appears in this case.
    if (!info) {
        StopAndBack();
        co_return;
    }
    DataManager& store = *DataManager::Instance();
    store.CreateBattleEventMatch(info->Id, info->PlayerInfo, info->OpponentInfo, info->LocationTypeId,
                                 info->ExtraRewards);
    // Comes last, so neither a failed request nor an empty match info gets as far as the attack.
    store.MakeBattleEventAttack();
}

Engine::Routine BattleEventCreationMatchPage::SendingNewMatch(E_MatchType matchType, int botId,
                                                              std::function<void(int)> success,
                                                              std::function<void()> error) {
    Network::RequestParameters::BattleEventMatch parameters;
    parameters.bot_id = botId;
    const Network::RequestPtr request =
        Network::NetworkController::Instance()->NewMatch(matchType, parameters);
    co_await request;
    if (!request->IsError()) {
        if (const auto reply = request->GetResponse<Network::Response::MatchNewBody>()) {
            if (success) {
                success(reply->data.match_id);
            }
            co_return;
        }
    }
    // Reached by a request error and also by a reply without the expected body. The error callback
    // waits until ShowServerError has finished, so the page is not left while the message is still
    // being handled.
    Engine::Routine window = ShowServerError(request->ResponseCode(), request->ResponseMessage());
    co_await std::move(window);
    if (error) {
        error();
    }
}

Engine::Routine BattleEventCreationMatchPage::SendingSearchOpponent(
    int matchId, std::function<void(std::shared_ptr<MatchInfo>)> success, std::function<void()> error) {
    const Network::RequestPtr request = Network::NetworkController::Instance()->GetMatchOpponent(matchId);
    co_await request;
    if (!request->IsError()) {
        if (const auto reply = request->GetResponse<Network::Response::MatchOpponentBody>()) {
            if (success) {
                // The id is passed along with the reply's data for the conversion to use.
                success(DataExtensions::ToMatchInfo(reply->data, matchId));
            }
            co_return;
        }
    }
    Engine::Routine window = ShowServerError(request->ResponseCode(), request->ResponseMessage());
    co_await std::move(window);
    if (error) {
        error();
    }
}

Engine::GameObject* BattleEventCreationMatchPage::CreateTemplate() {
    Engine::GameObject* root = MenuTemplate::CreatePageRoot("BattleEventCreationMatchPage");
    root->AddComponent<BattleEventCreationMatchPage>();
    return root;
}

}  // namespace Ornavel::Menu::BattleEvents
