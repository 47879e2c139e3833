#pragma once
// Creates the event match against the picked bot once it has the focus: the new-match request,
// one read of both players' cards, then the match handed to the data store and one free attack
// used. A refusal shows the server's error and leads back to the event page through
// `onBackButtonClicked`, with the attacks unchanged. It has no back button of its own.
#include <functional>
#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/loop/Routine.h"
#include "data/match/E_MatchType.h"
#include "menu/pages/SinglePage.h"

namespace Ornavel {
struct MatchInfo;
}  // namespace Ornavel

namespace Ornavel::Menu::BattleEvents {

class BattleEventCreationMatchPage : public SinglePage {
public:
    void OnFocus() override;
    void StopAndBack();

    static Engine::GameObject* CreateTemplate();

protected:
    Engine::Routine AfterShowCoroutine();
    Engine::Routine SendingNewMatch(E_MatchType matchType, int botId, std::function<void(int)> success,
                                    std::function<void()> error);
    Engine::Routine SendingSearchOpponent(int matchId,
                                          std::function<void(std::shared_ptr<MatchInfo>)> success,
                                          std::function<void()> error);
};

}  // namespace Ornavel::Menu::BattleEvents
