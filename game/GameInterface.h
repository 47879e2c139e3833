#pragma once
// The match HUD. Least form: only what the tutorial drives the match by is declared so far, the
// six static events that mark the HUD's moments and the manual pause flag that holds its
// routines; the HUD itself (timer, cards, boost buttons, banners, panels, battle, end panel)
// joins with the match HUD, which raises these events and reads the flag. One per Game scene.
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "game/E_BoostType.h"

namespace Ornavel::Game {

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

private:
    bool isManualPause_ = false;
};

}  // namespace Ornavel::Game
