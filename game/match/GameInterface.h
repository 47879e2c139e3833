#pragma once
// The match HUD: the round timer and number, the lucky chip, the two player cards, the boost
// buttons, the banners, the swap between the board and the round totals, the ships' battle after
// each round, the emotions and the end panel. It reacts to the board's static events while it
// is enabled and offers the step routines the match controller runs and awaits each round.
//
// The tutorial drives the first match through the six static events and the manual pause flag,
// which holds the HUD's routines at four fixed points. Every view is optional: a HUD built
// without one skips what that view would show and its waits, so the routines still end. One per
// Game scene.
#include <array>
#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/math/Vector3.h"
#include "game/board/ChipMatchInfo.h"
#include "data/match/E_BoostType.h"
#include "data/match/E_ChipType.h"

namespace Engine {
class GameObject;
class Text;
class Transform;
}  // namespace Engine

namespace Ornavel {
class Match;
}

namespace Ornavel::Game {

class CollectionEffect;
class GridBg;
class Round;
class TextFly;

namespace Battle {
class BattleHandler;
}

namespace UI {
class BattlePanel;
class BoostButton;
class EndGamePanel;
class FlyPanel;
class LuckyChipView;
class NoMoreStepsFlyPanel;
class PlayPanel;
class PlayerView;
class RoundNumberFlyPanel;
}  // namespace UI

class GameInterface : public Engine::Behaviour {
public:
    static constexpr int kCollectionEffectPoolSize = 20;
    static constexpr float kFlyTextStep = 65.0f;

    struct Parts {
        Engine::Transform* textFlyParent = nullptr;
        TextFly* textFlyTemplate = nullptr;
        CollectionEffect* collectionEffectTemplate = nullptr;
        Battle::BattleHandler* battleHandler = nullptr;
        UI::PlayerView* playerView = nullptr;
        UI::PlayerView* opponentView = nullptr;
        Engine::Text* timerText = nullptr;
        Engine::Text* roundText = nullptr;
        UI::LuckyChipView* luckyChipView = nullptr;
        GridBg* gridBg = nullptr;
        UI::BoostButton* catchBoostButton = nullptr;
        UI::BoostButton* cleanBoostButton = nullptr;
        UI::BoostButton* shuffleBoostButton = nullptr;
        UI::BoostButton* hintBoostButton = nullptr;
        UI::RoundNumberFlyPanel* roundNumberFlyPanel = nullptr;
        UI::FlyPanel* startFlyPanel = nullptr;
        UI::NoMoreStepsFlyPanel* noMoreStepsFlyPanel = nullptr;
        UI::FlyPanel* timeUpFlyPanel = nullptr;
        UI::PlayPanel* playPanel = nullptr;
        UI::BattlePanel* battlePanel = nullptr;
        UI::EndGamePanel* endGamePanel = nullptr;
    };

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

    void SetParts(const Parts& parts);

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
    // Presses the end panel's menu button (ignored until the panel's buttons are clickable).
    void MenuButton_OnClick();

    void ShowFlyText(const std::string& text, Engine::Vector3 position);
    Engine::Routine ShowEmotions(std::shared_ptr<Match> match, float delay);
    Engine::Routine ShowNoMoreSteps(int attack, int defense);
    void BoostButton_OnClick(E_BoostType boostType);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct BoostState {
        int count = 0;
        bool isActive = false;
    };
    // Indexed by kind - 1.
    static int BoostSlot(E_BoostType boostType);
    UI::BoostButton* BoostButtonOf(E_BoostType boostType) const;

    Engine::Routine HoldWhileManualPause();
    void Connect(bool connect);
    void EndPanel_OnMenuButtonClicked() { isMenuButtonClicked_ = true; }

    void GameProcess_OnRoundBeforeStarted(Round& round);
    void GameProcess_OnRoundTimeChanged(float timeLeft);
    void GameProcess_OnAttackChanged(int value);
    void GameProcess_OnDefenseChanged(int value);
    void GameProcess_OnChipMatchCollected(const ChipMatchInfo& info);
    void GameProcess_OnNoMoreSteps(int attack, int defense);
    void GameProcess_OnDebuffDisabled(E_ChipType type);
    void GameProcess_OnRoundBeforeEnded();
    void GameProcess_OnRoundEnded();

    Engine::Ref<Engine::Transform> textFlyParent_;
    Engine::Ref<TextFly> textFlyTemplate_;
    Engine::Ref<CollectionEffect> collectionEffectTemplate_;
    Engine::Ref<Battle::BattleHandler> battleHandler_;
    Engine::Ref<UI::PlayerView> playerView_;
    Engine::Ref<UI::PlayerView> opponentView_;
    Engine::Ref<Engine::Text> timerText_;
    Engine::Ref<Engine::Text> roundText_;
    Engine::Ref<UI::LuckyChipView> luckyChipView_;
    Engine::Ref<GridBg> gridBg_;
    std::array<Engine::Ref<UI::BoostButton>, 4> boostButtons_;
    Engine::Ref<UI::RoundNumberFlyPanel> roundNumberFlyPanel_;
    Engine::Ref<UI::FlyPanel> startFlyPanel_;
    Engine::Ref<UI::NoMoreStepsFlyPanel> noMoreStepsFlyPanel_;
    Engine::Ref<UI::FlyPanel> timeUpFlyPanel_;
    Engine::Ref<UI::PlayPanel> playPanel_;
    Engine::Ref<UI::BattlePanel> battlePanel_;
    Engine::Ref<UI::EndGamePanel> endGamePanel_;

    bool isManualPause_ = false;
    bool connected_ = false;
    std::shared_ptr<Match> match_;
    std::array<BoostState, 4> boosts_{};
    bool isMenuButtonClicked_ = false;
};

}  // namespace Ornavel::Game
