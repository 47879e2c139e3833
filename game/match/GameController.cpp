/*
 * Drives a match from the loaded scene to the next one. Start prepares the behaviour, board and
 * HUD, but play begins only when the preloader is hidden. From there control passes back and
 * forth: StartRoundCoroutine hands the round to the board, the board's round-ended event starts
 * ResultRoundCoroutine, and that either starts the next round or ends the match. Boost clicks and
 * the refresh of the boost buttons run beside this loop. Every ending sets isEnded_ first, and the
 * loop and the clicks test it before they go on.
 */
#include "game/match/GameController.h"

#include <string>

#include "base/Log.h"
#include "game/rules/GameResources.h"
#include "core/localization/Localization.h"
#include "core/scenes/E_SceneBuildIndex.h"
#include "ui/scenes/SceneController.h"
#include "core/time/TimeManager.h"
#include "data/DataManager.h"
#include "data/player/PlayerInfo.h"
#include "data/ships/Ship.h"
#include "data/ships/ShipInfo.h"
#include "data/stuff/StuffType.h"
#include "engine/loop/Screen.h"
#include "engine/loop/Waits.h"
#include "game/rules/DeviceRandomSource.h"
#include "game/match/EventCategory1MatchBehavior.h"
#include "game/match/GameInterface.h"
#include "game/board/GameProcess.h"
#include "data/match/Match.h"
#include "game/rules/MatchSettings.h"
#include "game/rules/Round.h"
#include "game/battle/SkinPropertyHandler.h"
#include "game/match/TutorialMatchBehavior.h"
#include "services/statistics/StatisticsManager.h"
#include "ui/dialogs/MessageWindow.h"
#include "ui/windowing/WindowManager.h"

namespace Ornavel::Game {

namespace {

constexpr std::string_view kLogPrefix = "GameController";
constexpr float kDefaultSingleHintDelay = 4.0f;
constexpr float kResultDelay = 0.6f;
// The kinds whose buttons UpdateBoosts refreshes. A new kind needs an entry here and a case in
// BoostStock, or its button is not updated or shows a count of 0.
constexpr E_BoostType kBoostKinds[] = {E_BoostType::Catch, E_BoostType::Clean, E_BoostType::Shuffle,
                                       E_BoostType::Hint};

std::shared_ptr<Stuff> BoostStock(E_BoostType kind) {
    DataManager& store = *DataManager::Instance();
    switch (kind) {
        case E_BoostType::Catch:
            return store.CatchBoost();
        case E_BoostType::Clean:
            return store.CleanBoost();
        case E_BoostType::Shuffle:
            return store.ShuffleBoost();
        case E_BoostType::Hint:
            return store.HintBoost();
    }
    return nullptr;
}

// The tutorial match spends no boosts and its script presses them for a new player, who owns
// none: there a press needs no stock, in every other match it needs one.
bool HasBoostStock(const Match& match, E_BoostType kind) {
    return match.MatchType == E_MatchType::Tutorial || DataManager::Instance()->CanUseBoost(kind);
}

// Training and tutorial matches get the random source, while PvP and battle events are built
// without it. A type not listed gives null, which Start logs and which keeps rounds from starting.
std::unique_ptr<MatchBehavior::IMatchBehavior> CreateBehavior(
    const std::shared_ptr<Match>& match, const std::shared_ptr<const MatchSettings>& settings,
    IRandomSource& deviceRandom) {
    using namespace MatchBehavior;
    switch (match->MatchType) {
        case E_MatchType::Training:
            return std::make_unique<TrainingMatchBehavior>(match, settings, deviceRandom);
        case E_MatchType::PVP:
            return std::make_unique<PvpMatchBehavior>(match, settings);
        case E_MatchType::BattleEvent_Category1:
            return std::make_unique<EventCategory1MatchBehavior>(match, settings);
        case E_MatchType::Tutorial:
            return std::make_unique<TutorialMatchBehavior>(match, settings, deviceRandom);
        default:
            return nullptr;
    }
}

}  // namespace

GameController::GameController(IRandomSource& deviceRandom) : deviceRandom_(&deviceRandom) {}

GameController::GameController() : GameController(DeviceRandomSource::Shared()) {}

// Defined here and not in the header because destroying the unique_ptr needs the full type of the
// behaviour, which the header only declares.
GameController::~GameController() = default;

void GameController::SetGameProcess(GameProcess* gameProcess) {
    gameProcess_ = gameProcess;
}

void GameController::SetGameInterface(GameInterface* gameInterface) {
    gameInterface_ = gameInterface;
}

// These events outlive the controller, so each subscription here needs its counterpart in
// OnDisable. Otherwise an event raised later would call into a controller that is gone.
void GameController::OnEnable() {
    Core::SceneController::onPreloaderHided.Subscribe(this, &GameController::AfterStart);
    Core::TimeManager::onEverySecondUpdate.Subscribe(this, &GameController::UpdateBoosts);
    GameProcess::onRoundStarted.Subscribe(this, &GameController::UpdateBoosts);
    GameProcess::onRoundEnded.Subscribe(this, &GameController::GameProcess_OnRoundEnded);
    GameInterface::onBoostButtonClicked.Subscribe(this, &GameController::GameInterface_OnBoostButtonClicked);
}

void GameController::OnDisable() {
    Core::SceneController::onPreloaderHided.Unsubscribe(this, &GameController::AfterStart);
    Core::TimeManager::onEverySecondUpdate.Unsubscribe(this, &GameController::UpdateBoosts);
    GameProcess::onRoundStarted.Unsubscribe(this, &GameController::UpdateBoosts);
    GameProcess::onRoundEnded.Unsubscribe(this, &GameController::GameProcess_OnRoundEnded);
    GameInterface::onBoostButtonClicked.Unsubscribe(this,
                                                    &GameController::GameInterface_OnBoostButtonClicked);
}

// Each early return leaves matchBehavior_ null, and StartRound and the round-ended handler take
// that as a reason to do nothing. A failed start therefore ends in a log line and a still scene,
// not in a half-prepared round.
void GameController::Start() {
    Engine::Screen::SetSleepTimeout(Engine::SleepTimeout::NeverSleep);
    DataManager& store = *DataManager::Instance();
    match_ = store.Match();
    if (!match_) {
        Base::Log::Error(kLogPrefix, "The game scene started without a match");
        return;
    }
    if (!gameProcess_ || !gameInterface_) {
        Base::Log::Error(kLogPrefix, "The game scene lacks its board or its HUD");
        return;
    }
    matchSettings_ = Core::GameResources::GetMatchSettings(match_->MatchType);
    if (!matchSettings_) {
        Base::Log::Error(kLogPrefix, "No match settings for the match type");
        return;
    }
    matchBehavior_ = CreateBehavior(match_, matchSettings_, *deviceRandom_);
    // No return here: the board and the HUD are still prepared, but without a behaviour no round
    // can start on them.
    if (!matchBehavior_) {
        Base::Log::Error(kLogPrefix, "The match type has no behaviour: " + match_->ToString());
    }

    singleHintDelay_ = kDefaultSingleHintDelay;
    // With the newbie potion active, its Force becomes the hint delay in place of the default 4.
    // The default also stays when the stuff type is missing or is not a potion, since the cast
    // then gives null.
    if (store.UsedStuffs().Contains(E_StuffTypeId::PotionNewbie)) {
        const auto* type = store.StuffTypes().Get(E_StuffTypeId::PotionNewbie);
        if (const auto potion = type ? std::dynamic_pointer_cast<PotionStuffType>(*type) : nullptr) {
            singleHintDelay_ = potion->Force;
        }
    }
    std::vector<E_SkinPropertyType> skinProperties;
    if (match_->PlayerInfo && match_->PlayerInfo->ShipInfo) {
        skinProperties = match_->PlayerInfo->ShipInfo->SkinPropertyTypes;
    }
    // Built before the board's Init, which takes it. Without a ship the property list is empty,
    // and the handler still carries the hint delay.
    skinPropertyHandler_ =
        std::make_shared<const SkinPropertyHandler>(std::move(skinProperties), singleHintDelay_);

    gameProcess_->Init(matchSettings_, match_->Id, skinPropertyHandler_);
    gameInterface_->Init(match_);
    // Comes last because it asks the board which boosts can be used and writes the answer to the
    // HUD, so both need their Init first.
    UpdateBoosts();
}

// Start has to be done by the time the preloader hides. If it were not, StartRound would return
// without a word, and this handler is what sets the first round going.
void GameController::AfterStart() {
    StartRound();
}

void GameController::StartRound() {
    if (isEnded_ || !matchBehavior_ || !gameProcess_ || !gameInterface_) {
        return;
    }
    StartRoutine(StartRoundCoroutine());
}

Engine::Routine GameController::StartRoundCoroutine() {
    Round* round = gameProcess_->GetRound();
    gameProcess_->SetRoundSettings(matchBehavior_->GetRoundSettings(*round));
    // Fetched again because the pointer above was taken before the settings were applied; the
    // steps below should read the round as the board holds it now.
    round = gameProcess_->GetRound();
    if (round->Number() == 1) {
        co_await gameProcess_->MoveShowChips();
    } else {
        co_await gameInterface_->ShowPlayPanel();
    }
    co_await gameInterface_->ShowRoundNumberPanel(*round);
    // The check in StartRound was made before the waits above, so the board is tested again before
    // it is used.
    if (gameProcess_) {
        gameProcess_->StartRound();
    }
}

void GameController::GameProcess_OnRoundEnded() {
    if (isEnded_ || !matchBehavior_ || !gameProcess_ || !gameInterface_) {
        return;
    }
    StartRoutine(ResultRoundCoroutine());
}

Engine::Routine GameController::ResultRoundCoroutine() {
    co_await Engine::WaitSeconds(kResultDelay);
    // This reference is read across several waits, so the board has to keep the round until both
    // exchanges are over. The next round is requested only near the end of this routine, after the
    // last use.
    const Round& round = *gameProcess_->GetRound();

    bool isAttackRecord = false;
    bool isDefenseRecord = false;
    if (!match_->IsTraining()) {
        if (const auto* statistics = Services::StatisticsManager::Existing()) {
            // A record must beat the stored maximum: with a maximum of 120, a total of 120 is no
            // record and 121 is. Training matches set none, and without a statistics manager both
            // flags stay false.
            isAttackRecord = statistics->AttackMax() < round.Attack();
            isDefenseRecord = statistics->DefenseMax() < round.Defense();
        }
    }
    // A modifier of 1 is neutral and stands when the player has no ship or its type is not in the
    // data.
    float attackModifier = 1.0f;
    float defenseModifier = 1.0f;
    if (match_->PlayerInfo && match_->PlayerInfo->ShipInfo) {
        const ShipInfo& shipInfo = *match_->PlayerInfo->ShipInfo;
        if (const auto* ship = DataManager::Instance()->Ships().Get(shipInfo.TypeId); ship && *ship) {
            attackModifier = (*ship)->GetAttackModifier(shipInfo.Level);
            defenseModifier = (*ship)->GetDefenseModifier(shipInfo.Level);
        }
    }
    co_await gameInterface_->ShowBattlePanel(round, isAttackRecord, isDefenseRecord, attackModifier,
                                             defenseModifier);

    // Both exchanges share this callback. It ends the match while the routine is still inside the
    // wait, which is why isEnded_ is tested right after each of them.
    const auto fail = [this] { EndMatchWithError(); };
    co_await matchBehavior_->SendingEndMatchRound(
        match_->Id, round,
        [this, number = round.Number()](std::shared_ptr<MatchRoundData> data) {
            match_->SetMatchRoundData(number, std::move(data));
        },
        fail);
    if (isEnded_) {
        co_return;
    }
    co_await matchBehavior_->ReceivingGetMatchRound(
        match_->Id, round,
        [this, number = round.Number()](const MatchRoundResult& result) {
            match_->SetMatchRoundResult(number, result);
        },
        fail);
    if (isEnded_) {
        co_return;
    }

    if (onResultRoundReceived.HasListeners()) {
        onResultRoundReceived.Raise(match_);
    }

    // An early end has no battle to play, so the message takes its place. Both paths meet again
    // below, where the match either goes on or shows its end panel.
    if (match_->IsEarlyEnd()) {
        co_await ShowMatchEndedMessage();
    } else {
        co_await gameInterface_->ShowBattle(match_);
    }
    if (isEnded_) {
        co_return;
    }

    if (!match_->IsEnd()) {
        // Starts a new routine and leaves this one, so the rounds follow one another without
        // nesting.
        StartRound();
        co_return;
    }
    co_await gameInterface_->ShowEndPanel(match_);
    if (isEnded_) {
        co_return;
    }
    if (match_->IsEarlyEnd()) {
        EarlyEndMatch();
    } else {
        EndMatch();
    }
}

Engine::Routine GameController::ShowMatchEndedMessage() {
    using Ornavel::UI::Window::MessageWindow;
    auto* manager = Ornavel::UI::Window::WindowManager::Existing();
    const Engine::Ref<MessageWindow> window = manager ? manager->LoadWindow<MessageWindow>() : nullptr;
    // Without a window the routine only logs and returns, and the caller carries on to the
    // following steps, so a missing message does not hold up the match.
    if (!window) {
        Base::Log::Error(kLogPrefix, "The match-ended message cannot be shown");
        co_return;
    }
    window->onOkButtonClicked.Subscribe([window] {
        if (window) {
            window->Hide(true);
        }
    });
    const MatchRoundResult* result = match_->LastMatchRoundResult();
    const int playerStatus = result ? static_cast<int>(result->PlayerRoundResult.PlayerStatus) : 0;
    Core::Localization& texts = *Core::Localization::Instance();
    // The text key joins the match status and the player's status as numbers: statuses 2 and 1
    // give "window_match_ended_2_1". Without a last result the second number is 0. Renumbering
    // either enum would break these keys.
    window->Show(texts.Get("window_match_ended_title"),
                 texts.Get("window_match_ended_" + std::to_string(static_cast<int>(match_->MatchStatus)) +
                           "_" + std::to_string(playerStatus)),
                 true);
    // Holds the caller until the window is closed or gone. Looking once per frame also covers a
    // window closed by something other than its OK button.
    while (window && window->IsActive()) {
        co_await Engine::NextFrame();
    }
}

void GameController::UpdateBoosts() {
    // The every-second event can arrive before Start has found the match, so this has to cope with
    // missing parts.
    if (!gameInterface_ || !gameProcess_ || !match_) {
        return;
    }
    for (const E_BoostType kind : kBoostKinds) {
        const std::shared_ptr<Stuff> stock = BoostStock(kind);
        // The button is enabled only when the stock rule and the board both agree. A missing stock
        // shows 0, yet in the tutorial the button can still be enabled.
        gameInterface_->SetBoost(kind, stock ? stock->Count : 0,
                                 HasBoostStock(*match_, kind) && gameProcess_->CanUseBoost(kind));
    }
}

void GameController::GameInterface_OnBoostButtonClicked(E_BoostType boostType) {
    if (isEnded_ || !match_ || !gameProcess_) {
        return;
    }
    // Tested again at the click because the button's state dates from the last refresh and the
    // board may have changed since.
    if (!HasBoostStock(*match_, boostType) || !gameProcess_->CanUseBoost(boostType)) {
        return;
    }
    // The stock is charged only in matches that spend boosts, and only after both tests above have
    // passed, so a refused press costs nothing. The refresh at the end shows the new count at
    // once.
    if (match_->IsBoostSpent()) {
        DataManager::Instance()->UseBoost(boostType);
    }
    gameProcess_->UseBoost(boostType);
    UpdateBoosts();
}

// Called first by all three endings. The flag is set as well as the routines stopped, because a
// routine may be the very caller and has to see that it should leave, and because later clicks and
// round events must be ignored.
void GameController::StopMatchRoutines() {
    isEnded_ = true;
    StopAllRoutines();
}

void GameController::EndMatch() {
    StopMatchRoutines();
    DataManager::Instance()->EndMatch(true);
    Core::SceneController::Instance()->LoadScene(Core::E_SceneBuildIndex::Menu, true, true);
}

// Unlike EndMatch, this collects the rewards here, after the store has closed the match, and goes
// to the Start scene instead of the menu.
void GameController::EarlyEndMatch() {
    StopMatchRoutines();
    DataManager& store = *DataManager::Instance();
    store.EndMatch(true);
    store.CollectMatchRewards();
    Core::SceneController::Instance()->LoadScene(Core::E_SceneBuildIndex::Start, true, false);
}

// Passes false to the store, unlike the other two endings, and collects no rewards. Reached when
// either exchange of a round reports failure.
void GameController::EndMatchWithError() {
    StopMatchRoutines();
    DataManager::Instance()->EndMatch(false);
    Core::SceneController::Instance()->LoadScene(Core::E_SceneBuildIndex::Start, true, false);
}

}  // namespace Ornavel::Game
