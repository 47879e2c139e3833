/*
 * Turns board events and match results into what the player sees, by pushing values into views
 * held as nullable handles. SetParts supplies those views, Connect ties the board's static events
 * and the boost buttons to this object while it is enabled, and Init then links the ships' events
 * straight to the player cards and the battle panel. From there the event handlers update the
 * views at once, while the routines sequence panels over several frames and are meant to be
 * awaited one after another. The routines share two flags: one that outside code sets to hold
 * them, and one that a menu press sets to let the end panel's routine finish.
 */
#include "game/match/GameInterface.h"

#include <cmath>

#include "core/AudioManager.h"
#include "core/ObjectPool.h"
#include "core/localization/Localization.h"
#include "data/DataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/loop/Waits.h"
#include "engine/ui/text/Text.h"
#include "game/board/CollectionEffect.h"
#include "game/board/GameProcess.h"
#include "game/board/GridBg.h"
#include "data/match/Match.h"
#include "game/rules/Round.h"
#include "game/board/TextFly.h"
#include "game/battle/BaseShip.h"
#include "game/battle/BattleHandler.h"
#include "game/hud/EndGamePanel.h"
#include "game/hud/HudWidgets.h"
#include "game/hud/Panels.h"
#include "game/hud/PlayerView.h"

namespace Ornavel::Game {

namespace {

// Durations are in seconds. They are waited by the routines below, except kNoMoreStepsStand, which
// is handed to the banner itself.
constexpr float kPlayPanelDelay = 1.5f;
constexpr float kPlayPanelShowDelay = 0.2f;
constexpr float kBattlePanelShowDelay = 0.1f;
constexpr float kRoundNumberStand = 1.0f;
constexpr float kNoMoreStepsDelay = 0.2f;
constexpr float kNoMoreStepsStand = 1.0f;
constexpr float kEmotionsDelay = 1.0f;
constexpr float kSecondEmotionDelay = 0.3f;
constexpr const char* kTransitionSound = "Sounds/Tranzition";

// Stays silent when there is no audio manager, so the routines can call it without a check.
void PlaySound(const char* path) {
    if (Core::AudioManager* audio = Core::AudioManager::Instance()) {
        audio->PlaySound(path);
    }
}

// Takes the handle by value so that the suspended routine owns its copy; a reference to the
// caller's temporary could dangle. The handle is tested again each frame before use, and an empty
// one ends the wait at once without spending a frame.
template <class Panel>
Engine::Routine WhileAnimated(Engine::Ref<Panel> panel) {
    while (panel && panel->IsAnimated()) {
        co_await Engine::NextFrame();
    }
}

// Same wait as WhileAnimated, for the fly panels, which report their motion through IsAnimation
// instead of IsAnimated.
template <class Panel>
Engine::Routine WhileFlying(Engine::Ref<Panel> panel) {
    while (panel && panel->IsAnimation()) {
        co_await Engine::NextFrame();
    }
}

}  // namespace

// May be called before or after the HUD is enabled; when it is already connected, the
// subscriptions are moved over to the new buttons.
void GameInterface::SetParts(const Parts& parts) {
    textFlyParent_ = parts.textFlyParent;
    textFlyTemplate_ = parts.textFlyTemplate;
    collectionEffectTemplate_ = parts.collectionEffectTemplate;
    battleHandler_ = parts.battleHandler;
    playerView_ = parts.playerView;
    opponentView_ = parts.opponentView;
    timerText_ = parts.timerText;
    roundText_ = parts.roundText;
    luckyChipView_ = parts.luckyChipView;
    gridBg_ = parts.gridBg;
    // Remembered in a local because Connect(false) clears connected_, and the second test below
    // still needs the old value.
    const bool reconnect = connected_;
    // Must come before boostButtons_ is replaced: Connect walks that array to unsubscribe, so
    // swapping first would leave the old buttons still calling this object.
    if (reconnect) {
        Connect(false);
    }
    // The order is the slot order of BoostSlot, so the kind with value 1 must stand first and the
    // one with value 4 last. Reordering here would send counts and states to the wrong button.
    boostButtons_ = {parts.catchBoostButton, parts.cleanBoostButton, parts.shuffleBoostButton,
                     parts.hintBoostButton};
    if (reconnect) {
        Connect(true);
    }
    roundNumberFlyPanel_ = parts.roundNumberFlyPanel;
    startFlyPanel_ = parts.startFlyPanel;
    noMoreStepsFlyPanel_ = parts.noMoreStepsFlyPanel;
    timeUpFlyPanel_ = parts.timeUpFlyPanel;
    playPanel_ = parts.playPanel;
    battlePanel_ = parts.battlePanel;
    endGamePanel_ = parts.endGamePanel;
    // Repeats what Awake does, for the case where the parts arrive after Awake has run and found
    // no view.
    if (luckyChipView_) {
        luckyChipView_->Set(E_ChipType::None);
    }
}

void GameInterface::Awake() {
    if (luckyChipView_) {
        luckyChipView_->Set(E_ChipType::None);
    }
}

void GameInterface::OnEnable() {
    Connect(true);
}

void GameInterface::OnDisable() {
    Connect(false);
}

// The single place where subscriptions are made and dropped. Calling it twice with the same value
// does nothing, which keeps a handler from being subscribed twice and then running twice per
// event.
void GameInterface::Connect(bool connect) {
    if (connect == connected_) {
        return;
    }
    connected_ = connect;
    if (connect) {
        // These events are static and outlive this object, so each line here needs its counterpart
        // in the branch below; a handler left subscribed would be called on a HUD that is gone.
        GameProcess::onRoundBeforeStarted.Subscribe(this, &GameInterface::GameProcess_OnRoundBeforeStarted);
        GameProcess::onRoundTimeChanged.Subscribe(this, &GameInterface::GameProcess_OnRoundTimeChanged);
        GameProcess::onAttackChanged.Subscribe(this, &GameInterface::GameProcess_OnAttackChanged);
        GameProcess::onDefenseChanged.Subscribe(this, &GameInterface::GameProcess_OnDefenseChanged);
        GameProcess::onChipMatchCollected.Subscribe(this, &GameInterface::GameProcess_OnChipMatchCollected);
        GameProcess::onNoMoreSteps.Subscribe(this, &GameInterface::GameProcess_OnNoMoreSteps);
        GameProcess::onDebuffDisabled.Subscribe(this, &GameInterface::GameProcess_OnDebuffDisabled);
        GameProcess::onRoundBeforeEnded.Subscribe(this, &GameInterface::GameProcess_OnRoundBeforeEnded);
        GameProcess::onRoundEnded.Subscribe(this, &GameInterface::GameProcess_OnRoundEnded);
    } else {
        GameProcess::onRoundBeforeStarted.Unsubscribe(this, &GameInterface::GameProcess_OnRoundBeforeStarted);
        GameProcess::onRoundTimeChanged.Unsubscribe(this, &GameInterface::GameProcess_OnRoundTimeChanged);
        GameProcess::onAttackChanged.Unsubscribe(this, &GameInterface::GameProcess_OnAttackChanged);
        GameProcess::onDefenseChanged.Unsubscribe(this, &GameInterface::GameProcess_OnDefenseChanged);
        GameProcess::onChipMatchCollected.Unsubscribe(this, &GameInterface::GameProcess_OnChipMatchCollected);
        GameProcess::onNoMoreSteps.Unsubscribe(this, &GameInterface::GameProcess_OnNoMoreSteps);
        GameProcess::onDebuffDisabled.Unsubscribe(this, &GameInterface::GameProcess_OnDebuffDisabled);
        GameProcess::onRoundBeforeEnded.Unsubscribe(this, &GameInterface::GameProcess_OnRoundBeforeEnded);
        GameProcess::onRoundEnded.Unsubscribe(this, &GameInterface::GameProcess_OnRoundEnded);
    }
    // Button events belong to the individual buttons, so missing ones are simply passed over.
    for (const Engine::Ref<UI::BoostButton>& button : boostButtons_) {
        if (!button) {
            continue;
        }
        if (connect) {
            button->onClicked.Subscribe(this, &GameInterface::BoostButton_OnClick);
        } else {
            button->onClicked.Unsubscribe(this, &GameInterface::BoostButton_OnClick);
        }
    }
}

// Needs SetParts first, since a view that is absent now gets neither its starting values nor its
// link to a ship. The ship subscriptions are not undone here, so a second call with the same ships
// would add them again.
void GameInterface::Init(std::shared_ptr<Match> match) {
    match_ = std::move(match);
    if (!match_) {
        return;
    }
    if (battleHandler_) {
        battleHandler_->Init(match_);
    }
    // Ships are asked for only after the handler has received the match. Either may be null, and
    // then the views depending on it are left unlinked.
    Battle::BaseShip* playerShip = battleHandler_ ? battleHandler_->PlayerShip() : nullptr;
    Battle::BaseShip* opponentShip = battleHandler_ ? battleHandler_->OpponentShip() : nullptr;
    if (UI::PlayerView* view = playerView_.Get()) {
        if (playerShip != nullptr) {
            playerShip->onShipBonusShowed.Subscribe(view, &UI::PlayerView::ShipBonus);
            playerShip->onHpChanged.Subscribe(view, &UI::PlayerView::SetHp);
            // The cast picks the int overload; SetAttack and SetDefense also accept text, as the
            // opponent's card below shows, so the bare name would be ambiguous.
            playerShip->onAttackChanged.Subscribe(
                view, static_cast<void (UI::PlayerView::*)(int)>(&UI::PlayerView::SetAttack));
            playerShip->onDefenseChanged.Subscribe(
                view, static_cast<void (UI::PlayerView::*)(int)>(&UI::PlayerView::SetDefense));
            playerShip->onBuffShowed.Subscribe(view, &UI::PlayerView::ShowBuff);
            playerShip->onBuffHided.Subscribe(view, &UI::PlayerView::HideBuff);
        }
    }
    // The opponent's attack and defense events are deliberately not linked: the card keeps its
    // question marks until ShowBattle fills in the figures at the end of the match.
    if (UI::PlayerView* view = opponentView_.Get()) {
        if (opponentShip != nullptr) {
            opponentShip->onHpChanged.Subscribe(view, &UI::PlayerView::SetHp);
            opponentShip->onBuffShowed.Subscribe(view, &UI::PlayerView::ShowBuff);
            opponentShip->onBuffHided.Subscribe(view, &UI::PlayerView::HideBuff);
        }
    }
    if (UI::PlayerView* view = playerView_.Get(); view && match_->PlayerInfo) {
        view->Init(*match_->PlayerInfo, false, &DataManager::Instance()->UsedStuffs());
        view->SetAttack(0);
        view->SetDefense(0);
    }
    if (UI::PlayerView* view = opponentView_.Get(); view && match_->OpponentInfo) {
        view->Init(*match_->OpponentInfo, match_->IsBattleEvent(), nullptr);
        view->SetAttack(std::string("?"));
        view->SetDefense(std::string("?"));
    }
    if (UI::BattlePanel* panel = battlePanel_.Get(); panel && playerShip) {
        playerShip->onShipBonusShowed.Subscribe(panel, &UI::BattlePanel::ShipBonus);
        playerShip->onAttackChanged.Subscribe(panel, &UI::BattlePanel::SetAttack);
        playerShip->onDefenseChanged.Subscribe(panel, &UI::BattlePanel::SetDefense);
    }
    if (timerText_) {
        timerText_->SetText("0");
    }
    // Creates the copies up front, because one collected match can spawn many trails in a single
    // frame.
    if (collectionEffectTemplate_) {
        Core::ObjectPool::CreatePool(collectionEffectTemplate_->GetGameObject(), kCollectionEffectPoolSize);
    }
    if (gridBg_) {
        gridBg_->Darken(false, false);
    }
}

// Maps kinds 1 to 4 onto slots 0 to 3 and anything else to -1. For example, value 3 gives slot 2,
// while 0 gives -1 and 5 gives 4, which is out of range and also becomes -1. Callers must test for
// a negative slot before indexing.
int GameInterface::BoostSlot(E_BoostType boostType) {
    const int slot = static_cast<int>(boostType) - 1;
    return slot >= 0 && slot < 4 ? slot : -1;
}

UI::BoostButton* GameInterface::BoostButtonOf(E_BoostType boostType) const {
    const int slot = BoostSlot(boostType);
    return slot < 0 ? nullptr : boostButtons_[static_cast<std::size_t>(slot)].Get();
}

void GameInterface::SetBoost(E_BoostType boostType, int count, bool isActive) {
    const int slot = BoostSlot(boostType);
    if (slot < 0) {
        return;
    }
    // Stored even when the button is missing, so BoostCount and IsBoostActive answer from this
    // state and not from the view.
    boosts_[static_cast<std::size_t>(slot)] = BoostState{count, isActive};
    if (UI::BoostButton* button = BoostButtonOf(boostType)) {
        button->SetActive(isActive);
        button->SetCount(count);
    }
}

int GameInterface::BoostCount(E_BoostType boostType) const {
    const int slot = BoostSlot(boostType);
    return slot < 0 ? 0 : boosts_[static_cast<std::size_t>(slot)].count;
}

bool GameInterface::IsBoostActive(E_BoostType boostType) const {
    const int slot = BoostSlot(boostType);
    return slot >= 0 && boosts_[static_cast<std::size_t>(slot)].isActive;
}

void GameInterface::BoostButton_OnClick(E_BoostType boostType) {
    onBoostButtonClicked.Raise(boostType);
}

// Tests the flag before waiting, so it costs no frame when no pause is set. The flag is polled, so
// clearing it lets the routine go on at the next frame's check.
Engine::Routine GameInterface::HoldWhileManualPause() {
    while (isManualPause_) {
        co_await Engine::NextFrame();
    }
}

Engine::Routine GameInterface::ShowPlayPanel() {
    // The timed waits run even without the panels: the play panel is told to show 1.5 + 0.2 = 1.7
    // seconds after the routine starts.
    co_await Engine::WaitSeconds(kPlayPanelDelay);
    PlaySound(kTransitionSound);
    if (battlePanel_) {
        battlePanel_->Hide();
    }
    co_await Engine::WaitSeconds(kPlayPanelShowDelay);
    if (playPanel_) {
        playPanel_->Show();
    }
    co_await WhileAnimated(Engine::Ref<UI::PlayPanel>(playPanel_));
}

// The round is held by reference and read after a frame and a possible pause, so the caller must
// keep it alive at least until the banner is shown.
Engine::Routine GameInterface::ShowRoundNumberPanel(const Round& round) {
    onRoundNumberPanelBeforeShow.Raise();
    // The frame between the event and the pause test gives listeners time to set the pause flag.
    // The same pattern follows each event that precedes a hold in this class.
    co_await Engine::NextFrame();
    co_await HoldWhileManualPause();
    if (roundNumberFlyPanel_) {
        roundNumberFlyPanel_->Show(round.Number(), round.IsFinal(), round.LuckyChipType());
    }
    co_await WhileFlying(Engine::Ref<UI::RoundNumberFlyPanel>(roundNumberFlyPanel_));
    // Counted from the end of the fly-in, so the banner stands still for a full second before
    // listeners are told and it may leave.
    co_await Engine::WaitSeconds(kRoundNumberStand);
    onRoundNumberPanelShow.Raise();
    co_await Engine::NextFrame();
    co_await HoldWhileManualPause();
    if (roundNumberFlyPanel_) {
        roundNumberFlyPanel_->Hide();
    }
    co_await WhileFlying(Engine::Ref<UI::RoundNumberFlyPanel>(roundNumberFlyPanel_));
}

Engine::Routine GameInterface::ShowBattlePanel(const Round& round, bool isAttackRecord, bool isDefenseRecord,
                                               float attackModifier, float defenseModifier) {
    PlaySound(kTransitionSound);
    if (playPanel_) {
        playPanel_->Hide();
    }
    // The round's figures are read now: the board may start its next round while this waits.
    const int attack = round.Attack();
    const int defense = round.Defense();
    co_await Engine::WaitSeconds(kBattlePanelShowDelay);
    if (battlePanel_) {
        battlePanel_->Show(attack, isAttackRecord, defense, isDefenseRecord, attackModifier, defenseModifier);
    }
    co_await WhileAnimated(Engine::Ref<UI::BattlePanel>(battlePanel_));
}

// Takes shared ownership of the match, which keeps it alive across all the waits. Both events are
// raised even when there is no result or handler, so listeners waiting for them are not left
// hanging.
Engine::Routine GameInterface::ShowBattle(std::shared_ptr<Match> match) {
    onBattleStarted.Raise();
    co_await Engine::NextFrame();
    if (battlePanel_) {
        battlePanel_->HidePreloader();
    }
    co_await HoldWhileManualPause();
    const MatchRoundResult* result = match ? match->LastMatchRoundResult() : nullptr;
    const Engine::Ref<Battle::BattleHandler> handler = battleHandler_;
    if (result != nullptr && handler) {
        // Copied into the routine's own frame, so the values stay valid and unchanged while the
        // battle plays over many frames.
        const PlayerRoundResult player = result->PlayerRoundResult;
        const PlayerRoundResult opponent = result->OpponentRoundResult;
        co_await handler->ShowBattle(player, opponent);
    }
    onBattleEnded.Raise();
    co_await Engine::NextFrame();
    co_await HoldWhileManualPause();
    // Looked up again because frames have passed since the first lookup, and the earlier pointer
    // may no longer be the current result.
    result = match ? match->LastMatchRoundResult() : nullptr;
    // The opponent's real figures replace the question marks only once the match is over; after
    // earlier rounds they stay hidden.
    if (match && match->IsEnd() && opponentView_ && handler) {
        if (Battle::BaseShip* ship = handler->OpponentShip()) {
            opponentView_->SetAttack(ship->Attack());
            opponentView_->SetDefense(ship->Defense());
        }
    }
    if (result != nullptr && handler) {
        const PlayerRoundResult player = result->PlayerRoundResult;
        const PlayerRoundResult opponent = result->OpponentRoundResult;
        co_await handler->ShowAfterBattle(player, opponent);
    }
}

Engine::Routine GameInterface::ShowEndPanel(std::shared_ptr<Match> match) {
    // Cleared first, so that a press left over from before cannot end the wait below at once.
    isMenuButtonClicked_ = false;
    // Started alongside and not awaited: its one-second delay runs while the battle panel hides
    // and the end panel shows.
    StartRoutine(ShowEmotions(match, kEmotionsDelay));
    if (battlePanel_) {
        battlePanel_->Hide();
    }
    co_await WhileAnimated(Engine::Ref<UI::BattlePanel>(battlePanel_));
    const Engine::Ref<UI::EndGamePanel> panel = endGamePanel_;
    if (panel) {
        panel->Show(match);
    }
    co_await WhileAnimated(panel);
    onEndPanelShowed.Raise();
    // Subscribed only after the show animation, so presses made during it do not reach this
    // routine.
    if (panel) {
        panel->onMenuButtonClicked.Subscribe(this, &GameInterface::EndPanel_OnMenuButtonClicked);
    }
    // Ends through the panel's event, or, when there is no panel, through MenuButton_OnClick
    // setting the flag directly.
    while (!isMenuButtonClicked_) {
        co_await Engine::NextFrame();
    }
    if (panel) {
        panel->onMenuButtonClicked.Unsubscribe(this, &GameInterface::EndPanel_OnMenuButtonClicked);
    }
}

void GameInterface::MenuButton_OnClick() {
    // With a panel, the press goes through it, and the flag is set only if the panel raises its
    // event while ShowEndPanel is subscribed.
    if (endGamePanel_) {
        endGamePanel_->MenuButton_OnClick();
        return;
    }
    isMenuButtonClicked_ = true;
}

void GameInterface::ShowFlyText(const std::string& text, Engine::Vector3 position) {
    if (!textFlyTemplate_) {
        return;
    }
    // The copy comes from the pool under the text parent. If none is returned or it lacks the
    // component, no text appears.
    Engine::GameObject* copy =
        Core::ObjectPool::Spawn(textFlyTemplate_->GetGameObject(), textFlyParent_.Get());
    if (TextFly* fly = copy ? copy->GetComponent<TextFly>() : nullptr) {
        fly->Show(text, position);
    }
}

Engine::Routine GameInterface::ShowEmotions(std::shared_ptr<Match> match, float delay) {
    co_await Engine::WaitSeconds(delay);
    // Tested after the delay, so the match is judged by its state at that moment. Nothing is shown
    // for a match still running.
    if (!match || !match->IsEnd()) {
        co_return;
    }
    const MatchRoundResult* result = match->LastMatchRoundResult();
    if (result == nullptr) {
        co_return;
    }
    const int playerEmotion =
        match->PlayerInfo ? match->PlayerInfo->EmotionTypeId : UI::PlayerView::kNoEmotion;
    const int opponentEmotion =
        match->OpponentInfo ? match->OpponentInfo->EmotionTypeId : UI::PlayerView::kNoEmotion;
    const Engine::Ref<UI::PlayerView> player = playerView_;
    const Engine::Ref<UI::PlayerView> opponent = opponentView_;
    const auto show = [](const Engine::Ref<UI::PlayerView>& view, int emotion, E_EmotionItemType kind) {
        if (view) {
            view->ShowEmotion(emotion, kind);
        }
    };
    // The status is the player's own. The winner reacts first and the loser 0.3 seconds later; on
    // a draw both show the winning emotion, the player first. Other statuses show nothing.
    switch (result->PlayerRoundResult.PlayerStatus) {
        case E_PlayerStatus::Win:
            show(player, playerEmotion, E_EmotionItemType::Win);
            co_await Engine::WaitSeconds(kSecondEmotionDelay);
            show(opponent, opponentEmotion, E_EmotionItemType::Loss);
            break;
        case E_PlayerStatus::Loss:
            show(opponent, opponentEmotion, E_EmotionItemType::Win);
            co_await Engine::WaitSeconds(kSecondEmotionDelay);
            show(player, playerEmotion, E_EmotionItemType::Loss);
            break;
        case E_PlayerStatus::Draw:
            show(player, playerEmotion, E_EmotionItemType::Win);
            co_await Engine::WaitSeconds(kSecondEmotionDelay);
            show(opponent, opponentEmotion, E_EmotionItemType::Win);
            break;
        default:
            break;
    }
}

Engine::Routine GameInterface::ShowNoMoreSteps(int attack, int defense) {
    co_await Engine::WaitSeconds(kNoMoreStepsDelay);
    if (noMoreStepsFlyPanel_) {
        noMoreStepsFlyPanel_->ShowAndHide(attack, defense, kNoMoreStepsStand);
    }
}

void GameInterface::GameProcess_OnRoundBeforeStarted(Round& round) {
    if (timerText_) {
        // Rounded up here but down in the running updates: 59.4 seconds left shows 60 before the
        // start, then 59 once the time changes.
        timerText_->SetText(std::to_string(static_cast<int>(std::ceil(round.TimeLeft()))));
    }
    if (roundText_) {
        roundText_->SetText(std::to_string(round.Number()));
    }
    if (playerView_) {
        playerView_->SetAttack(round.Attack());
        playerView_->SetDefense(round.Defense());
    }
    if (luckyChipView_) {
        luckyChipView_->Set(round.LuckyChipType());
    }
    if (gridBg_) {
        // Called with false too, which clears the darkening a previous round may have left.
        gridBg_->Darken(round.IsDebuffContains(E_ChipType::OctopusBuff), false);
    }
}

void GameInterface::GameProcess_OnRoundTimeChanged(float timeLeft) {
    if (timerText_) {
        timerText_->SetText(std::to_string(static_cast<int>(std::floor(timeLeft))));
    }
}

void GameInterface::GameProcess_OnAttackChanged(int value) {
    if (playerView_) {
        playerView_->SetAttack(value);
    }
}

void GameInterface::GameProcess_OnDefenseChanged(int value) {
    if (playerView_) {
        playerView_->SetDefense(value);
    }
}

void GameInterface::GameProcess_OnChipMatchCollected(const ChipMatchInfo& info) {
    // A working copy that climbs 65 units per text so the lines do not overlap. With combo 3 and
    // multiplication 2, the combo stands at +65 and "x2" at +130; with combo 1 there is no combo
    // text and "x2" takes +65.
    Engine::Vector3 position = info.middleChipsPosition;
    if (info.combo > 1) {
        position.y += kFlyTextStep;
        ShowFlyText(Core::Localization::Instance()->Get("game_combo", info.combo), position);
    }
    if (info.multiplication > 1) {
        position.y += kFlyTextStep;
        std::string text = "x";
        text += std::to_string(info.multiplication);
        ShowFlyText(text, position);
    }
    if (!collectionEffectTemplate_ || !playerView_) {
        return;
    }
    const auto trail = [this](Engine::Vector3 from, UI::StatIcon* icon, int gradient) {
        if (icon == nullptr) {
            return;
        }
        Engine::GameObject* copy = Core::ObjectPool::Spawn(collectionEffectTemplate_->GetGameObject());
        CollectionEffect* effect = copy ? copy->GetComponent<CollectionEffect>() : nullptr;
        if (effect == nullptr) {
            return;
        }
        // The callback runs long after this function returns, so it holds its own handle to the
        // icon and tests it on arrival.
        const Engine::Ref<UI::StatIcon> target(icon);
        // Set on every spawn and before Show, since a pooled copy may still carry the callback of
        // its previous flight.
        effect->onTrackEnded = [target] {
            if (target) {
                target->PlaySingle();
            }
        };
        effect->Show(from, icon->GetTransform()->Position(), gradient);
    };
    // Each chip sends one trail per stat gained, so five chips giving both attack and defense
    // spawn ten. Gradient 0 goes with attack and 1 with defense.
    for (const Engine::Vector3& from : info.chipPositions) {
        if (info.attack > 0) {
            trail(from, playerView_->AttackStatIcon(), 0);
        }
        if (info.defense > 0) {
            trail(from, playerView_->DefenseStatIcon(), 1);
        }
    }
}

void GameInterface::GameProcess_OnNoMoreSteps(int attack, int defense) {
    // Run as a separate routine because the event handler cannot wait; the figures are passed by
    // value and stay valid through the delay.
    StartRoutine(ShowNoMoreSteps(attack, defense));
}

void GameInterface::GameProcess_OnDebuffDisabled(E_ChipType type) {
    // Only this chip type darkens the grid, so the end of any other debuff leaves the grid as it
    // is.
    if (type == E_ChipType::OctopusBuff && gridBg_) {
        gridBg_->Darken(false, true);
    }
}

// Shows the time-up banner, which stays until GameProcess_OnRoundEnded hides it, so the two events
// must come as a pair. Buffs are cleared from both cards here, before the round is closed.
void GameInterface::GameProcess_OnRoundBeforeEnded() {
    if (timeUpFlyPanel_) {
        timeUpFlyPanel_->Show();
    }
    if (playerView_) {
        playerView_->HideBuffs();
    }
    if (opponentView_) {
        opponentView_->HideBuffs();
    }
}

void GameInterface::GameProcess_OnRoundEnded() {
    if (timeUpFlyPanel_) {
        timeUpFlyPanel_->Hide();
    }
}

}  // namespace Ornavel::Game
