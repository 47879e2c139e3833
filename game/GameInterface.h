#pragma once
// The match HUD. Least form: the six static events that mark the HUD's moments, the manual
// pause flag that holds its routines, and the calls of the match controller with the steps that
// need no view (the events, the pauses, the waits, the boost buttons' state). The views
// themselves (timer, cards, banners, panels, the ships' battle, the end panel) join with the
// match HUD; until then the routines show nothing. One per Game scene.
#include <array>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "game/E_BoostType.h"

namespace Ornavel {
class Match;
}

namespace Ornavel::Game {

class Round;

class GameInterface : public Engine::Behaviour {
public:
    // The round-number banner is about to show.
    static inline Engine::Event<> onRoundNumberPanelBeforeShow;
    // The banner has shown and stood, before it hides.
    static inline Engine::Event<> onRoundNumberPanelShow;
    static inline Engine::Event<> onBattleStarted;
    // The battle's exchange of fire is over, before its after-part.
    static inline Engine::Event<> onBattleEnded;
    // A boost button was tapped.
    static inline Engine::Event<E_BoostType> onBoostButtonClicked;
    // The end-of-match panel has finished its show animation.
    static inline Engine::Event<> onEndPanelShowed;

    // While true the HUD holds before showing and before hiding the round banner, and before the
    // battle and its after-part. False at start.
    bool IsManualPause() const { return isManualPause_; }
    void SetIsManualPause(bool value) { isManualPause_ = value; }

    // Once, before the first round.
    void Init(std::shared_ptr<Match> match);
    // The button of Catch, Clean, Shuffle or Hint; any other kind does nothing.
    void SetBoost(E_BoostType boostType, int count, bool isActive);
    int BoostCount(E_BoostType boostType) const;
    bool IsBoostActive(E_BoostType boostType) const;

    // Before rounds 2 and later: the battle panel gives way to the play panel.
    Engine::Routine ShowPlayPanel();
    // The round banner, before each round starts.
    Engine::Routine ShowRoundNumberPanel(const Round& round);
    // The round's totals while the exchange with the behaviour runs.
    Engine::Routine ShowBattlePanel(const Round& round, bool isAttackRecord, bool isDefenseRecord,
                                    float attackModifier, float defenseModifier);
    // The ships fire at each other by the match's last round result.
    Engine::Routine ShowBattle(std::shared_ptr<Match> match);
    // The end panel; ends when its menu button is pressed.
    Engine::Routine ShowEndPanel(std::shared_ptr<Match> match);
    // The end panel's menu button.
    void MenuButton_OnClick() { isMenuButtonClicked_ = true; }

private:
    struct BoostState {
        int count = 0;
        bool isActive = false;
    };
    // Indexed by kind - 1.
    static int BoostSlot(E_BoostType boostType);

    Engine::Routine HoldWhileManualPause();

    bool isManualPause_ = false;
    std::shared_ptr<Match> match_;
    std::array<BoostState, 4> boosts_{};
    bool isMenuButtonClicked_ = false;
};

}  // namespace Ornavel::Game
