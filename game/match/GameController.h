#pragma once
// The one controller of the game scene: it takes the match the data store holds, picks the
// match behaviour of its type, prepares the board and the HUD, and runs the match as a loop of
// rounds (settings from the behaviour, the round on the board, the exchange of its totals, the
// announcement, the battle) until it leaves the scene by one of its three endings.
#include <memory>

#include "data/match/MatchEvents.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "data/match/E_BoostType.h"

namespace Ornavel {
class Match;
class MatchSettings;
}  // namespace Ornavel

namespace Ornavel::Game {

class GameInterface;
class GameProcess;
class IRandomSource;
class SkinPropertyHandler;

namespace MatchBehavior {
class IMatchBehavior;
}

class GameController : public Engine::Behaviour {
public:
    // Raised after each round once its data and result are stored in the match. The event lives
    // with the match records, so that listeners below the match flow reach it too.
    static inline Engine::Event<std::shared_ptr<Match>>& onResultRoundReceived = MatchEvents::onResultRoundReceived;

    // The device source gives the local behaviours' bot draws; it must outlive the controller.
    explicit GameController(IRandomSource& deviceRandom);
    GameController();
    ~GameController() override;

    // Scene wiring, set before the scene starts.
    void SetGameProcess(GameProcess* gameProcess);
    void SetGameInterface(GameInterface* gameInterface);

    void AfterStart();
    void StartRound();
    void UpdateBoosts();
    void EndMatch();
    void EarlyEndMatch();
    void EndMatchWithError();

    // Null before the scene started, and for a match type without a behaviour.
    MatchBehavior::IMatchBehavior* GetMatchBehavior() const { return matchBehavior_.get(); }
    float SingleHintDelay() const { return singleHintDelay_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    Engine::Routine StartRoundCoroutine();
    Engine::Routine ResultRoundCoroutine();
    Engine::Routine ShowMatchEndedMessage();
    void GameProcess_OnRoundEnded();
    void GameInterface_OnBoostButtonClicked(E_BoostType boostType);
    void StopMatchRoutines();

    IRandomSource* deviceRandom_;
    Engine::Ref<GameProcess> gameProcess_;
    Engine::Ref<GameInterface> gameInterface_;
    std::unique_ptr<MatchBehavior::IMatchBehavior> matchBehavior_;
    std::shared_ptr<Match> match_;
    std::shared_ptr<const MatchSettings> matchSettings_;
    std::shared_ptr<const SkinPropertyHandler> skinPropertyHandler_;
    float singleHintDelay_ = 4.0f;
    // Set by the endings: a routine that called one from a callback stops at once instead of
    // going on to its next step.
    bool isEnded_ = false;
};

}  // namespace Ornavel::Game
