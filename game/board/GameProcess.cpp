/*
 * Runs the chip board of a match: it fills the grid, turns input into swaps, scores lines, refills
 * columns and plays the round out. Init has to come first, then SetRoundSettings and StartRound
 * for a round. From there Update drives the loop: input starts a swap task, its end searches for
 * lines, scored chips go to a delete task, the refill makes chips fall, and their landing searches
 * again. Chip status tells which step is handling a chip, while the routines for shuffling, Parrot
 * removal and the round's end wait on isAllChipsStopped_.
 */
#include "game/board/GameProcess.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "base/Log.h"
#include "core/AudioManager.h"
#include "game/rules/GameResources.h"
#include "core/ObjectPool.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/Input.h"
#include "engine/assets/Resources.h"
#include "engine/loop/Screen.h"
#include "engine/loop/Time.h"
#include "engine/scene/Transform.h"
#include "engine/loop/Waits.h"
#include "game/board/Cell.h"
#include "game/board/Chip.h"
#include "game/board/ChipTemplates.h"
#include "game/rules/DeviceRandomSource.h"
#include "game/battle/SkinPropertyHandler.h"

namespace Ornavel::Game {
namespace {

constexpr const char* kLog = "GameProcess";
constexpr int kCells = Config::GRID_COL * Config::GRID_ROW;
// The board's timed waits count as due within 10 microseconds of their end, as the engine's
// own waits do, because summed float frame times fall just short of round figures.
constexpr float kDueTolerance = 1e-5f;
// Added to a chip's speed factor per second, so a fall from rest reaches the full factor of 1
// after 1 / 3.5, about 0.29 seconds.
constexpr float kFallAcceleration = 3.5f;
constexpr float kFallUnitsPerSpeed = 50.0f;
// Share of the way covered per second: a row crosses in about 0.3 seconds, whatever the distance.
constexpr float kBoardMoveSpeed = 3.3333f;
constexpr float kHideRowDelay = 0.09f;
constexpr float kShowRowDelay = 0.1f;
// Intensity lost per second, so the fade from 1 to 0 takes about a third of a second.
constexpr float kOctopusFadeSpeed = 3.0f;
constexpr const char* kIntensity = "_Intensity";

// PlaySound and PlayVoice index by the Sound value, so the order here has to follow that enum. The
// static_assert in Init checks the count, not the order.
constexpr std::array<const char*, 20> kSoundPaths = {
    "Sounds/ChipSwap",        "Sounds/ChipUnswap",  "Sounds/ChipDelete1",    "Sounds/ChipDelete2",
    "Sounds/ChipDelete3",     "Sounds/ChipDelete4", "Sounds/ChipDelete5",    "Sounds/ChipDelete6",
    "Sounds/ChipsFalling",    "Sounds/NoMoreSteps", "Sounds/ScatterCollect", "Sounds/SpyglassCollect",
    "Sounds/HeartCollect",    "Sounds/BuffCollect", "Sounds/SingleHint",     "Sounds/BoostCatchUse",
    "Sounds/BoostShuffleUse", "Sounds/Exellent",    "Sounds/Great",          "Sounds/NotBad",
};

// Shifts the kind's number up by one, so that a kind numbered -1 gets slot 0 instead of an index
// before the array. Other numbers may still fall outside the table, which is why Init and
// SpawnChip compare the slot with kKindSlots before indexing.
int KindSlot(E_ChipType type) {
    return static_cast<int>(type) + 1;
}

// A hinting chip pulses between its own size and a little above it, twice a second.
Engine::AnimationCurve DefaultHintCurve() {
    Engine::AnimationCurve curve;
    // Keys stand a quarter of a second apart from 0 to 5 seconds, even ones at 1 and odd ones at
    // 1.15, so the peaks are at 0.25, 0.75 and so on. Whole seconds, 0 included, give size 1: a
    // hint whose remaining time runs down to 0 ends at the chip's own size.
    for (int i = 0; i <= 20; ++i)
        curve.AddKey({0.25f * static_cast<float>(i), i % 2 == 0 ? 1.0f : 1.15f, 0.0f, 0.0f});
    return curve;
}

bool Contains(const std::vector<E_ChipType>& list, E_ChipType type) {
    return std::find(list.begin(), list.end(), type) != list.end();
}

}  // namespace

// Keeps a pointer to the random source, which therefore has to outlive this object. The grey
// material defaults to the one the chip templates share, so the Octopus fade reaches the chips on
// the board. The reserved sizes spare the scratch lists from growing during play; they are no
// limits.
GameProcess::GameProcess(IRandomSource& deviceRandom)
    : deviceRandom_(&deviceRandom),
      grid_(deviceRandom),
      grayscaleMaterial_(ChipGrayscaleMaterial()),
      chipHintAnimationCurve_(DefaultHintCurve()) {
    cachePosList_.reserve(3 * kCells);
    tasks_.reserve(32);
    linePositions_.reserve(2 * kCells);
    lineEnds_.reserve(kCells);
    deletePositions_.reserve(kCells);
    chipMatchInfo_.chipPositions.reserve(kCells);
}

GameProcess::GameProcess() : GameProcess(DeviceRandomSource::Shared()) {}

void GameProcess::SetCamera(Engine::Camera* camera) {
    camera_ = camera;
}

void GameProcess::SetBoard(Engine::GameObject* board) {
    board_ = board;
}

// Chips are spawned under this transform and the grid's cell positions are used as local to it.
// Left unset, Init takes this object's own transform.
void GameProcess::SetChipsContainer(Engine::Transform* chipsContainer) {
    chipsContainer_ = chipsContainer;
}

// The Octopus fade writes to this object, so chips show the fade only if they are drawn with the
// same one. Null is allowed: the fade then just takes its time.
void GameProcess::SetGrayscaleMaterial(std::shared_ptr<Engine::Material> material) {
    grayscaleMaterial_ = std::move(material);
}

// Sets up what lasts for the whole match: the grid, the Round, the chip pools and templates, and
// the sounds. Null settings are logged and leave everything as it was, and without an earlier Init
// SetRoundSettings then refuses to run. A kind with no slot or no template is logged and skipped,
// so it joins neither list of base kinds.
void GameProcess::Init(std::shared_ptr<const MatchSettings> matchSettings, int matchId,
                       std::shared_ptr<const SkinPropertyHandler> skinPropertyHandler) {
    if (!matchSettings) {
        Base::Log::Error(kLog, "Init: no match settings");
        return;
    }
    matchSettings_ = std::move(matchSettings);
    matchId_ = matchId;
    skinPropertyHandler_ = std::move(skinPropertyHandler);
    if (!board_)
        board_ = GetGameObject();
    if (!chipsContainer_)
        chipsContainer_ = GetTransform();
    grid_.Init(Config::GRID_COL, Config::GRID_ROW, Config::GRID_CELL_WIDTH, Config::GRID_CELL_HEIGHT,
               board_.Get());
    round_ = std::make_unique<Round>(matchSettings_->RoundTime(), matchSettings_->RoundMax());

    // Emptied first, so that a second Init does not add its kinds to those of the first.
    availableChipTemplates_.fill(nullptr);
    baseChipTypes_.clear();
    baseChipWithParrotDebuffAddChipTypes_.clear();
    for (E_ChipType type : matchSettings_->AvailableChipTypes()) {
        if (KindSlot(type) < 0 || KindSlot(type) >= kKindSlots) {
            Base::Log::Error(kLog, "Init: no such chip kind " + ToString(type));
            continue;
        }
        std::shared_ptr<const Engine::Template> chipTemplate = Core::GameResources::GetChipTemplate(type);
        if (!chipTemplate) {
            Base::Log::Error(kLog, "Init: no chip template for " + ToString(type));
            continue;
        }
        if (Config::IsBuffChipType(type)) {
            // Trigger kinds ask for a pool of 1 and plain kinds for 20. Trigger kinds also stay
            // out of both base lists, which feed the refill and the Scatter pick.
            Core::ObjectPool::CreatePool(chipTemplate->GetRoot(), 1);
        } else {
            Core::ObjectPool::CreatePool(chipTemplate->GetRoot(), 20);
            // This list takes every plain kind, while baseChipTypes_ leaves out the one the Parrot
            // debuff adds. SetRoundSettings switches the grid to the longer list when that debuff
            // is active, and DisableDebuffParrot switches it back.
            baseChipWithParrotDebuffAddChipTypes_.push_back(type);
            if (type != Config::PARROT_BUFF_ADD_CHIP_TYPE)
                baseChipTypes_.push_back(type);
        }
        // Stored last because the move empties chipTemplate, whose root the pool calls above still
        // need.
        availableChipTemplates_[KindSlot(type)] = std::move(chipTemplate);
    }
    static_assert(std::tuple_size_v<decltype(sounds_)> == kSoundPaths.size(), "one path per sound");
    for (std::size_t i = 0; i < kSoundPaths.size(); ++i)
        sounds_[i] = Engine::Resources::Load<Engine::AudioClip>(kSoundPaths[i]);
}

// Prepares the next round and leaves it standing still: the board is built, but time, input and
// falling stay off until StartRound. The order matters. The protection is applied to the debuffs
// before Restart receives them, the grid gets its data before kinds are drawn from it, and the
// board is built after Restart because its grey look depends on the round's debuffs.
void GameProcess::SetRoundSettings(const RoundSettings& roundSettings) {
    if (!round_) {
        Base::Log::Error(kLog, "SetRoundSettings before Init");
        return;
    }
    roundSettings_ = roundSettings;
    isPlay_ = false;
    isTimePause_ = false;
    isAllChipsStopped_ = false;
    isDebuffParrotDisabling_ = false;
    combo_ = 0;
    inactivityTime_ = 0.0f;
    hintTime_ = 0.0f;
    singleHintTime_ = 0.0f;
    timeProcessEnabled_ = false;
    chipsProcessEnabled_ = false;
    inputProcessEnabled_ = false;
    firstSelectPos_ = Pos2::nonePos;
    isEnding_ = false;

    std::vector<Grid::BuffChance> buffChances;
    // A reference to the round's own list, not a copy: the skin handler receives the same list
    // that Restart gets below through ActiveDebuffs.
    std::vector<E_ChipType>& debuffs = *roundSettings_->ActiveDebuffs;
    if (skinPropertyHandler_) {
        buffChances = skinPropertyHandler_->GetBuffChances(roundSettings_->PossibleBuffs);
        skinPropertyHandler_->RemoveProtectionDebuffs(debuffs);
    } else {
        const float defaults[] = {Config::BUFF_SCATTER_CHANCE, Config::BUFF_SPYGLASS_CHANCE,
                                  Config::BUFF_HEART_CHANCE, Config::BUFF_OCTOPUS_CHANCE,
                                  Config::BUFF_PARROT_CHANCE};
        // Chances are matched to kinds by index, so the defaults must stand in the order of
        // BUFF_CHIP_TYPES. A kind the round does not allow is still listed, with a chance of 0.
        for (std::size_t i = 0; i < Config::BUFF_CHIP_TYPES.size(); ++i) {
            const E_ChipType type = Config::BUFF_CHIP_TYPES[i];
            buffChances.emplace_back(type,
                                     Contains(roundSettings_->PossibleBuffs, type) ? defaults[i] : 0.0f);
        }
    }
    // The seed wraps around 32 bits the same way on both devices.
    const auto seed = static_cast<std::int32_t>(static_cast<std::uint32_t>(round_->Number()) +
                                                static_cast<std::uint32_t>(matchId_) * 1000u);
    // The seed uses the round number from before Restart raises it: match 7 with Number() at 2
    // gives 7 * 1000 + 2 = 7002.
    grid_.SetData(baseChipTypes_, seed, buffChances, Config::BUFF_INDEX_MIN, Config::BUFF_INDEX_MAX,
                  roundSettings_->BufferChipTypes);
    // Drawn after SetData has set the kinds and before the Parrot list replaces them, so the lucky
    // kind comes from the set without the added kind.
    const E_ChipType lucky =
        matchSettings_->LuckyChipEnabled() ? grid_.GetNewChipType(false) : E_ChipType::None;
    round_->Restart(round_->Number() + 1, lucky, roundSettings_->ActiveDebuffs);
    if (round_->IsDebuffContains(E_ChipType::ParrotBuff))
        grid_.SetBaseChipTypes(baseChipWithParrotDebuffAddChipTypes_);

    // The old chips go back to their pools first, so building the new board can use them again.
    EmptyBoard();
    BuildBoard();
    onRoundBeforeStarted.Raise(*round_);
}

// Opens the three per-frame steps that SetRoundSettings left closed. Playing before this call
// would change the board without the clock running.
void GameProcess::StartRound() {
    isPlay_ = true;
    timeProcessEnabled_ = true;
    chipsProcessEnabled_ = true;
    inputProcessEnabled_ = true;
    onRoundStarted.Raise();
}

// Safe to call repeatedly: while the closing routine runs, further calls do nothing. The flag is
// dropped just before onRoundEnded, or by the next SetRoundSettings.
void GameProcess::EndRound() {
    if (isEnding_)
        return;
    isEnding_ = true;
    StartRoutine(EndRoundCoroutine());
}

void GameProcess::SwapChips(Pos2 pos1, Pos2 pos2) {
    StartSwap(pos1, pos2);
}

// Slides the built board in and returns a handle to the running routine. The slide puts chips in
// Move status, which FallChips would drive as well, so chipsProcessEnabled_ has to be off
// meanwhile, as it is between SetRoundSettings and StartRound.
Engine::RoutineHandle GameProcess::MoveShowChips() {
    return StartRoutine(MoveShowChipsRoutine());
}

// The unchecked cast relies on the cells holding nothing but Chip objects, which is what SpawnChip
// returns. An empty cell gives null, so callers have to test the result.
Chip* GameProcess::GetChip(Pos2 pos) const {
    return static_cast<Chip*>(grid_.GetChip(pos));
}

// Tasks come last on purpose. A swap begun by this frame's input is first advanced on the next
// frame, and a refill started by a finished deletion begins to fall with the next ChipsProcess.
void GameProcess::Update() {
    if (timeProcessEnabled_ && !isTimePause_)
        TimeProcess();
    if (inputProcessEnabled_)
        InputProcess();
    if (chipsProcessEnabled_)
        ChipsProcess();
    TickTasks();
}

// Counts down the round and the hints in unscaled time, so a changed time scale does not stretch
// them. The long hint of the Spyglass or the Hint boost takes precedence over the single hint of
// an idle player, and idle time grows only while neither is showing.
void GameProcess::TimeProcess() {
    const float dt = Engine::Time::UnscaledDeltaTime();
    if (isPlay_) {
        const float timeLeft = round_->TimeLeft() - dt;
        if (timeLeft <= 0.0f) {
            round_->SetTimeLeft(0.0f);
            EndRound();
        } else {
            // The final step is clamped to exactly 0 above, so listeners of onRoundTimeChanged do
            // not see a negative time.
            round_->SetTimeLeft(timeLeft);
        }
        onRoundTimeChanged.Raise(round_->TimeLeft());
    }

    // While the long hint runs the single one is not counted down. When the long one ends it
    // clears both, because HideHintChips stops every hinting chip whichever hint started it.
    if (hintTime_ > 0.0f) {
        hintTime_ -= dt;
        if (hintTime_ <= 0.0f) {
            hintTime_ = 0.0f;
            singleHintTime_ = 0.0f;
            HideHintChips();
        }
    } else if (singleHintTime_ > 0.0f) {
        singleHintTime_ -= dt;
        if (singleHintTime_ <= 0.0f) {
            singleHintTime_ = 0.0f;
            HideHintChips();
        }
    }

    // Idle time counts only while the board rests during play. A swap or a fall sets it back to 0,
    // so the wait for a hint starts over after each move.
    if (!isAllChipsStopped_ || !isPlay_) {
        inactivityTime_ = 0.0f;
    } else if (hintTime_ <= 0.0f && singleHintTime_ <= 0.0f) {
        inactivityTime_ += dt;
        const bool show = skinPropertyHandler_ ? skinPropertyHandler_->CheckSingleHint(inactivityTime_)
                                               : inactivityTime_ >= Config::SINGLE_HINT_AFTER_TIME;
        if (show) {
            singleHintTime_ = Config::SINGLE_HINT_TIME;
            inactivityTime_ = 0.0f;
            FindAndShowSingleHintChips();
        }
    }
}

// With the button up this reports a release each frame, which InputPos ignores when nothing is
// selected. While the button is held outside the cells nothing is reported, so the selection
// survives until the pointer comes back or lets go.
void GameProcess::InputProcess() {
    if (!Engine::Input::GetMouseButton(0)) {
        InputPos(Pos2::nonePos, false);
        return;
    }
    const Cell* cell = HitCell(ScreenToScenePoint(Engine::Input::MousePosition()));
    if (cell != nullptr)
        InputPos(cell->Pos(), Engine::Input::GetMouseButtonDown(0));
}

// The orthographic size spans half the screen's height, which gives the scale. With a height of
// 1000 pixels and a size of 5, one pixel is 5 / 500 = 0.01 units, so a point 100 pixels right of
// the centre lies 1 unit right of the camera. Without a camera a pixel counts as one unit and the
// screen's centre as the scene's origin.
Engine::Vector3 GameProcess::ScreenToScenePoint(Engine::Vector2 screenPoint) const {
    const float halfWidth = static_cast<float>(Engine::Screen::Width()) * 0.5f;
    const float halfHeight = static_cast<float>(Engine::Screen::Height()) * 0.5f;
    const Engine::Vector2 fromCentre(screenPoint.x - halfWidth, screenPoint.y - halfHeight);
    if (const Engine::Camera* camera = camera_.Get()) {
        const float unitsPerPixel = camera->OrthographicSize() / halfHeight;
        const Engine::Vector3 origin = camera->GetTransform()->Position();
        return {origin.x + fromCentre.x * unitsPerPixel, origin.y + fromCentre.y * unitsPerPixel, 0.0f};
    }
    return {fromCentre.x, fromCentre.y, 0.0f};
}

// The inverse of ScreenToScenePoint, with the same fallback without a camera; the depth of the
// scene point is ignored.
Engine::Vector2 GameProcess::SceneToScreenPoint(Engine::Vector3 scenePoint) const {
    const float halfWidth = static_cast<float>(Engine::Screen::Width()) * 0.5f;
    const float halfHeight = static_cast<float>(Engine::Screen::Height()) * 0.5f;
    if (const Engine::Camera* camera = camera_.Get()) {
        const float pixelsPerUnit = halfHeight / camera->OrthographicSize();
        const Engine::Vector3 origin = camera->GetTransform()->Position();
        return {(scenePoint.x - origin.x) * pixelsPerUnit + halfWidth,
                (scenePoint.y - origin.y) * pixelsPerUnit + halfHeight};
    }
    return {scenePoint.x + halfWidth, scenePoint.y + halfHeight};
}

// Cells may overlap at their edges, so among those under the point the one with the nearest centre
// wins. Squared distances are enough for comparing. On a tie the cell met first stays, that is the
// lower column and then the lower row. Null means the point is on no cell.
Cell* GameProcess::HitCell(Engine::Vector3 scenePoint) const {
    Cell* best = nullptr;
    float bestDistance = 0.0f;
    for (int col = 0; col < grid_.ColCount(); ++col) {
        for (int row = 0; row < grid_.RowCount(); ++row) {
            Cell* cell = grid_.GetCell(Pos2(col, row));
            if (cell == nullptr || !cell->OverlapPoint(scenePoint))
                continue;
            const Engine::Vector3 centre = cell->GetTransform()->Position();
            const float dx = centre.x - scenePoint.x;
            const float dy = centre.y - scenePoint.y;
            const float distance = dx * dx + dy * dy;
            if (best == nullptr || distance < bestDistance) {
                best = cell;
                bestDistance = distance;
            }
        }
    }
    return best;
}

// Handles three cases: nonePos is a release and drops the selection, a fresh press selects a chip
// or sets off a trigger, and a held pointer that reaches a neighbour of the selected cell starts
// the swap. firstSelectPos_ carries the selection from one call to the next.
void GameProcess::InputPos(Pos2 pos, bool isInputDown) {
    if (pos == Pos2::nonePos) {
        if (firstSelectPos_ == Pos2::nonePos)
            return;
        grid_.UnselectCells();
        const Pos2 released = firstSelectPos_;
        firstSelectPos_ = Pos2::nonePos;
        Chip* chip = GetChip(released);
        // A chip that has left Select status meanwhile, for instance because it is being deleted,
        // keeps its new state.
        if (chip != nullptr && chip->ChipStatus() == E_ChipStatus::Select)
            chip->PlayNormal();
        return;
    }
    if (isInputDown) {
        // A press without a release in between first clears the old selection, so two chips are
        // not left highlighted.
        if (firstSelectPos_ != Pos2::nonePos)
            InputPos(Pos2::nonePos, false);
        Chip* chip = GetChip(pos);
        if (chip == nullptr || !chip->IsAvailable())
            return;
        // Trigger chips act on the press itself and do not become a selection, so they cannot
        // start a swap.
        if (chip->IsTrigger()) {
            CollectChipTriger(pos);
            return;
        }
        chip->PlaySelect();
        firstSelectPos_ = pos;
        grid_.SelectCell(pos);
        return;
    }
    if (!Grid::IsBeside(firstSelectPos_, pos))
        return;
    grid_.UnselectCells();
    const Chip* selected = GetChip(firstSelectPos_);
    // The chip may have been deleted or moved on since it was selected; the selection is then
    // given up instead of swapping whatever stands there now.
    if (selected == nullptr || selected->ChipStatus() != E_ChipStatus::Select) {
        firstSelectPos_ = Pos2::nonePos;
        return;
    }
    const Chip* target = GetChip(pos);
    // firstSelectPos_ is kept here, so the held pointer can still swap once this neighbour or
    // another one is available.
    if (target == nullptr || !target->IsAvailable())
        return;
    const Pos2 from = firstSelectPos_;
    // Cleared before the swap starts, so the release that follows does not touch a chip already in
    // Swap status.
    firstSelectPos_ = Pos2::nonePos;
    StartSwap(from, pos);
}

// Moves the chips, then reacts only on frames where at least one chip came to rest: it searches
// for lines, refreshes a running hint, closes the combo and checks for a possible move. On other
// frames it just updates isAllChipsStopped_.
void GameProcess::ChipsProcess() {
    bool allStopped = true;
    bool someCameToRest = false;
    bool nothingFalls = true;
    FallChips(allStopped, someCameToRest, nothingFalls);
    isAllChipsStopped_ = allStopped;
    if (!someCameToRest)
        return;
    // Found lines turn into deletions, so the board neither rests nor ends its combo even though
    // the last chip has just landed.
    if (CalculateChipMatches()) {
        isAllChipsStopped_ = false;
        nothingFalls = false;
    }
    // The landed chips change which moves exist, so the highlighted set is worked out again.
    if (hintTime_ > 0.0f)
        FindAndShowHintChips();
    // A swap in progress clears allStopped but not nothingFalls, so the combo can end while two
    // chips are still changing places.
    if (nothingFalls)
        EndCombo();
    if (isAllChipsStopped_) {
        onAllChipsStopped.Raise();
        // Asked only once the whole board rests, because falling chips could still open a move.
        if (!grid_.IsAvailableStep(true))
            ShowNoMoreSteps();
    }
}

// Advances the chips according to their status. The three results are only ever switched one way,
// so the caller has to preset them: allStopped and nothingFalls true, someCameToRest false.
void GameProcess::FallChips(bool& allStopped, bool& someCameToRest, bool& nothingFalls) {
    const float dt = Engine::Time::DeltaTime();
    const float hintCurveTime = hintTime_ > 0.0f ? hintTime_ : singleHintTime_;
    for (int col = 0; col < grid_.ColCount(); ++col) {
        for (int row = 0; row < grid_.RowCount(); ++row) {
            Chip* chip = GetChip(Pos2(col, row));
            if (chip == nullptr)
                continue;
            switch (chip->ChipStatus()) {
                case E_ChipStatus::Hint:
                    SetHintScale(chip, hintCurveTime);
                    break;
                case E_ChipStatus::Move: {
                    // With a frame time of 0.02 the factor grows by 0.07 per frame: 0.07, 0.14 and
                    // so on up to 1. The step then scales with the factor, which gives a short
                    // acceleration followed by a steady speed.
                    const float speedFactor = std::min(chip->SpeedFactor() + dt * kFallAcceleration, 1.0f);
                    chip->SetSpeedFactor(speedFactor);
                    Engine::Transform* transform = chip->GetTransform();
                    Engine::Vector3 position = transform->LocalPosition();
                    const float y =
                        position.y - speedFactor * Config::CHIP_MOVE_SPEED * dt * kFallUnitsPerSpeed;
                    // Falls run downwards, so comparing heights is enough. A step that would reach
                    // or pass the target puts the chip exactly on it instead, so no overshoot is
                    // left for the next fall to start from.
                    if (y > chip->TargetPosition().y) {
                        position.y = y;
                        transform->SetLocalPosition(position);
                        nothingFalls = false;
                        allStopped = false;
                    } else {
                        transform->SetLocalPosition(chip->TargetPosition());
                        chip->PlayNormal();
                    }
                    break;
                }
                case E_ChipStatus::Delete:
                    nothingFalls = false;
                    allStopped = false;
                    break;
                // A swap does not count as falling, so it holds back the resting state but not the
                // end of the combo.
                case E_ChipStatus::Swap:
                    allStopped = false;
                    break;
                case E_ChipStatus::Normal:
                case E_ChipStatus::Select:
                default:
                    break;
            }
        }
    }
    // A second pass, after the moves, takes the just-stopped flags down. However many chips land
    // on one frame, ChipsProcess searches for lines once, and a flag is not seen again on the next
    // frame.
    for (int col = 0; col < grid_.ColCount(); ++col) {
        for (int row = 0; row < grid_.RowCount(); ++row) {
            Chip* chip = GetChip(Pos2(col, row));
            if (chip != nullptr && chip->JustNowStopped()) {
                chip->SetJustNowStopped(false);
                someCameToRest = true;
            }
        }
    }
}

// Scores one wave of lines and sends its chips to deletion. Returns false and changes nothing if
// the grid has no line. The combo counts waves, not lines: two lines found together raise it by
// one, and both are scored with the same combo.
bool GameProcess::CalculateChipMatches() {
    const std::vector<Grid::ChipLine>& lines = grid_.GetChipMatches(true);
    if (lines.empty())
        return false;
    ++combo_;
    // Scoring raises events whose listeners may search the grid again, which would overwrite
    // the grid's own list: the wave is copied first.
    linePositions_.clear();
    // Lines lie end to end in one list, with the end of each noted here: lines of 3 and 4 chips
    // give the ends 3 and 7, so the second line is the span of 4 positions that starts at index 3.
    lineEnds_.clear();
    for (const Grid::ChipLine& line : lines) {
        linePositions_.insert(linePositions_.end(), line.begin(), line.end());
        lineEnds_.push_back(static_cast<int>(linePositions_.size()));
    }
    int begin = 0;
    for (int end : lineEnds_) {
        CalculateChipMatch(std::span<const Pos2>(linePositions_).subspan(begin, end - begin), true);
        begin = end;
    }
    // A chip shared by two crossing lines counts in both scores but may be deleted only once. Two
    // lines of 3 that cross give 6 positions and 5 deletions.
    deletePositions_.clear();
    for (Pos2 pos : linePositions_) {
        if (std::find(deletePositions_.begin(), deletePositions_.end(), pos) == deletePositions_.end())
            deletePositions_.push_back(pos);
    }
    DeleteChips(deletePositions_);
    return true;
}

// Plays the sound for the current combo and starts the deletion. Combos up to 2 take the first
// sound, 3 and 4 the second, and so on in pairs; from 11 the sixth stays. It does not score, so
// callers that want points call CalculateChipMatch beforehand.
void GameProcess::DeleteChips(std::span<const Pos2> positions) {
    if (combo_ <= 2)
        PlaySound(Sound::ChipDelete1);
    else if (combo_ <= 4)
        PlaySound(Sound::ChipDelete2);
    else if (combo_ <= 6)
        PlaySound(Sound::ChipDelete3);
    else if (combo_ <= 8)
        PlaySound(Sound::ChipDelete4);
    else if (combo_ <= 10)
        PlaySound(Sound::ChipDelete5);
    else
        PlaySound(Sound::ChipDelete6);
    StartDelete(positions);
}

// Deletes a single chip without the combo sound, for triggers that have played a sound of their
// own.
void GameProcess::DeleteChip(Pos2 pos) {
    StartDelete(std::span<const Pos2>(&pos, 1));
}

// Records the chips along with their cells, so that TickDelete can later tell whether a cell still
// holds the chip it is meant to clear. Cells keep their chips until then. At most kCells entries
// fit into a task.
void GameProcess::StartDelete(std::span<const Pos2> positions) {
    // Copies first: the positions may be the scratch that a nested scoring reuses.
    Task& task = NewTask(Task::Kind::Delete);
    for (Pos2 pos : positions) {
        if (task.count == kCells)
            break;
        task.positions[task.count] = pos;
        task.chips[task.count] = GetChip(pos);
        ++task.count;
    }
    const int count = task.count;
    const std::size_t index = tasks_.size() - 1;
    // Reads the task through its index again instead of through the reference, which would not
    // survive growth of the list.
    for (int i = 0; i < count; ++i) {
        if (Chip* chip = tasks_[index].chips[i])
            chip->PlayDelete();
    }
}

void GameProcess::CalculateAllChipPositions() {
    for (int col = 0; col < grid_.ColCount(); ++col)
        CalculateChipPositions(col);
}

// Closes the gaps of one column from row 0 upwards. An empty cell takes the nearest chip above it,
// and the cell that chip leaves is filled when the loop gets there. Where no chip is left above, a
// new one is spawned. If row 1 is empty and row 2 holds a chip, that chip is sent to row 1 and row
// 2 is filled next.
void GameProcess::CalculateChipPositions(int col) {
    const int rows = grid_.RowCount();
    for (int row = 0; row < rows; ++row) {
        if (grid_.GetChip(col, row) != nullptr)
            continue;
        bool fell = false;
        for (int above = row + 1; above < rows; ++above) {
            Chip* chip = GetChip(Pos2(col, above));
            if (chip == nullptr)
                continue;
            const E_ChipStatus status = chip->ChipStatus();
            // A chip being deleted or swapped must not be pulled away from its task, so the rest
            // of the column waits. TickDelete, and TickSwap after a swap back, go over the columns
            // again when they finish.
            if (status == E_ChipStatus::Delete || status == E_ChipStatus::Swap)
                return;
            chip->PlayMove(grid_.GetCellPosition(col, row));
            grid_.SetChip(chip, col, row);
            grid_.SetChip(nullptr, col, above);
            fell = true;
            break;
        }
        if (fell)
            continue;
        const E_ChipType type = grid_.GetNewChipType(true);
        Engine::Vector3 start = grid_.GetRespawnPosition(col);
        float speedFactor = 0.0f;
        // Several new chips in one column would start on top of each other. If the chip below is
        // still at or above the top cell's centre, the new one starts one CellWidth() above it and
        // takes over its speed, so the two fall as a stack.
        if (row > 0) {
            if (const Chip* below = GetChip(Pos2(col, row - 1))) {
                const Engine::Vector3 belowPosition = below->GetTransform()->LocalPosition();
                if (belowPosition.y >= grid_.GetCellPosition(col, rows - 1).y) {
                    start = belowPosition + Engine::Vector3(0.0f, grid_.CellWidth(), 0.0f);
                    speedFactor = below->SpeedFactor();
                }
            }
        }
        Chip* chip = SpawnChip(type, start);
        if (chip == nullptr)
            continue;
        chip->Init(IsGrayscale());
        chip->PlayMove(start, grid_.GetCellPosition(col, row), speedFactor);
        grid_.SetChip(chip, col, row);
    }
}

// Ends a chain of waves: a combo of 8 to 10 earns NotBad, 11 to 15 Great and 16 or more Exellent.
// It also runs when chips land without having made a line, and then passes on a combo of 0.
void GameProcess::EndCombo() {
    if (combo_ >= 16)
        PlayVoice(Sound::Exellent);
    else if (combo_ >= 11)
        PlayVoice(Sound::Great);
    else if (combo_ >= 8)
        PlayVoice(Sound::NotBad);
    round_->SetCombo(combo_);
    combo_ = 0;
}

// The returned reference holds only until the next task is added, since the list may then move.
// The start frame makes TickTasks leave the task alone until the following frame.
GameProcess::Task& GameProcess::NewTask(Task::Kind kind) {
    Task& task = tasks_.emplace_back();
    task.kind = kind;
    task.startFrame = Engine::Time::FrameCount();
    return task;
}

// Starts the exchange of two chips. The grid is not touched yet: both cells keep their old chips
// until the first leg ends in TickSwap, and Swap status keeps the refill from moving them
// meanwhile. If either cell is empty, nothing starts and a warning names it.
void GameProcess::StartSwap(Pos2 pos1, Pos2 pos2) {
    Chip* chip1 = GetChip(pos1);
    Chip* chip2 = GetChip(pos2);
    if (chip1 == nullptr || chip2 == nullptr) {
        Base::Log::Warning(kLog,
                           "SwapChips: no chip to swap at " + (chip1 == nullptr ? pos1 : pos2).ToString());
        return;
    }
    PlaySound(Sound::ChipSwap);
    chip1->PlaySwap();
    chip2->PlaySwap();
    Task& task = NewTask(Task::Kind::Swap);
    task.chip1 = chip1;
    task.chip2 = chip2;
    task.pos1 = pos1;
    task.pos2 = pos2;
    PlaceSwapLeg(task);
}

// Places both chips for the task's current t, mirrored. At t = 0.25 on the way out, the first chip
// is a quarter of the way from its own cell to the other, and the second the same in reverse. On
// the way back the start and end points trade places.
void GameProcess::PlaceSwapLeg(const Task& task) const {
    const Engine::Vector3 centre1 = grid_.GetCellPosition(task.pos1);
    const Engine::Vector3 centre2 = grid_.GetCellPosition(task.pos2);
    const Engine::Vector3 from1 = task.back ? centre2 : centre1;
    const Engine::Vector3 from2 = task.back ? centre1 : centre2;
    task.chip1->GetTransform()->SetLocalPosition(Engine::Vector3::Lerp(from1, from2, task.t));
    task.chip2->GetTransform()->SetLocalPosition(Engine::Vector3::Lerp(from2, from1, task.t));
}

void GameProcess::TickTasks() {
    const std::int64_t frame = Engine::Time::FrameCount();
    // By index: a task's end may start others (appended, and first advanced next frame) or empty
    // the board (clearing the list).
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        if (tasks_[i].done || tasks_[i].startFrame == frame)
            continue;
        if (tasks_[i].kind == Task::Kind::Swap)
            TickSwap(i);
        else
            TickDelete(i);
    }
    // Finished tasks are removed after the loop, because erasing inside it would shift the indices
    // still to come.
    std::erase_if(tasks_, [](const Task& task) { return task.done; });
}

// Advances a swap, which has one leg or two. At the end of the way out the chips change cells and
// the lines are searched; if there is none, the same task runs again backwards and restores the
// cells.
void GameProcess::TickSwap(std::size_t index) {
    Task& task = tasks_[index];
    task.t += Engine::Time::DeltaTime() * Config::CHIP_SWAP_SPEED;
    if (task.t <= 1.0f) {
        PlaceSwapLeg(task);
        return;
    }
    Chip* chip1 = task.chip1;
    Chip* chip2 = task.chip2;
    const Pos2 pos1 = task.pos1;
    const Pos2 pos2 = task.pos2;
    // The chips have to be in their new cells and back in Normal status before the search, which
    // reads the grid as it stands.
    if (!task.back) {
        chip1->GetTransform()->SetLocalPosition(grid_.GetCellPosition(pos2));
        chip2->GetTransform()->SetLocalPosition(grid_.GetCellPosition(pos1));
        chip1->PlayNormal();
        chip2->PlayNormal();
        grid_.SetChip(chip1, pos2);
        grid_.SetChip(chip2, pos1);
        // Scoring adds a delete task and raises events, so the list may have moved or been emptied
        // by now. The reference taken at the top is not used again from here on; the index is
        // checked and the task looked up anew.
        if (CalculateChipMatches()) {
            if (index < tasks_.size())
                tasks_[index].done = true;
            return;
        }
        PlaySound(Sound::ChipUnswap);
        chip1->PlaySwap();
        chip2->PlaySwap();
        if (index < tasks_.size()) {
            Task& again = tasks_[index];
            again.back = true;
            again.t = 0.0f;
            PlaceSwapLeg(again);
        }
        return;
    }
    // Marked before the calls below, which can add tasks and so make this reference invalid.
    task.done = true;
    chip1->GetTransform()->SetLocalPosition(grid_.GetCellPosition(pos1));
    chip2->GetTransform()->SetLocalPosition(grid_.GetCellPosition(pos2));
    chip1->PlayNormal();
    chip2->PlayNormal();
    grid_.SetChip(chip1, pos1);
    grid_.SetChip(chip2, pos2);
    // Other chips may have moved while the pair was on its way, so its return can still complete a
    // line. The refill afterwards covers columns that stopped at these two chips.
    CalculateChipMatches();
    CalculateAllChipPositions();
}

// Waits for the deletion time, then empties the cells and refills the columns. Until then the
// deleted chips keep their cells, which is what holds back the chips above them.
void GameProcess::TickDelete(std::size_t index) {
    Task& task = tasks_[index];
    task.elapsed += Engine::Time::DeltaTime();
    if (task.elapsed < Config::CHIP_DELETE_TIME - kDueTolerance)
        return;
    task.done = true;
    for (int i = 0; i < task.count; ++i) {
        // Only the chip that was deleted leaves its cell.
        if (grid_.GetChip(task.positions[i]) == task.chips[i])
            grid_.SetChip(nullptr, task.positions[i]);
    }
    CalculateAllChipPositions();
}

// Takes a chip of the given kind from its pool and puts it under the chips container, or returns
// null after logging. The chip is not yet in a cell: callers initialise it, choose its state and
// call SetChip.
Chip* GameProcess::SpawnChip(E_ChipType type, Engine::Vector3 localPosition) {
    const int slot = KindSlot(type);
    const Engine::Template* chipTemplate =
        slot >= 0 && slot < kKindSlots ? availableChipTemplates_[slot].get() : nullptr;
    if (chipTemplate == nullptr) {
        Base::Log::Error(kLog, "No chip template for " + ToString(type));
        return nullptr;
    }
    Engine::GameObject* root = chipTemplate->GetRoot();
    // A deleted chip is parked at once while its cell still refers to it for the rest of the
    // deletion: such a copy must not come back onto the board before its cell lets it go.
    std::array<Engine::GameObject*, kCells> held{};
    int heldCount = 0;
    Chip* chip = nullptr;
    while (true) {
        Engine::GameObject* copy =
            Core::ObjectPool::Spawn(root, chipsContainer_.Get(), localPosition, Engine::Vector3::One(), 0.0f);
        if (copy == nullptr)
            break;
        chip = copy->GetComponent<Chip>();
        // A copy that a cell still refers to is set aside and another is asked for. The limit of
        // kCells keeps the list within its array.
        if (chip == nullptr || !IsHeldByCell(chip) || heldCount == kCells)
            break;
        held[heldCount++] = copy;
        chip = nullptr;
    }
    // The copies set aside go back only after the loop; returned at once, the pool could hand out
    // the same one again and again.
    for (int i = 0; i < heldCount; ++i)
        Core::ObjectPool::Recycle(held[i]);
    if (chip == nullptr)
        Base::Log::Error(kLog, "The chip template of " + ToString(type) + " has no Chip");
    return chip;
}

// Searches the whole grid by pointer, since a parked chip may still be entered in a cell that is
// waiting for its deletion to end.
bool GameProcess::IsHeldByCell(const Chip* chip) const {
    for (int col = 0; col < grid_.ColCount(); ++col) {
        for (int row = 0; row < grid_.RowCount(); ++row) {
            if (grid_.GetChip(col, row) == chip)
                return true;
        }
    }
    return false;
}

// Asked whenever a chip is placed, so chips that arrive after the Octopus debuff is lifted are
// coloured from the start. Before Init there is no round and the answer is false.
bool GameProcess::IsGrayscale() const {
    return round_ && round_->IsDebuffContains(E_ChipType::OctopusBuff);
}

void GameProcess::EmptyBoard() {
    // Chips being deleted are parked already; recycling them again would destroy them.
    tasks_.clear();
    for (int col = 0; col < grid_.ColCount(); ++col) {
        for (int row = 0; row < grid_.RowCount(); ++row) {
            Chip* chip = GetChip(Pos2(col, row));
            if (chip == nullptr)
                continue;
            // A chip that is parked already just loses its entry in the cell. The others are put
            // back into their normal look before they go to the pool.
            if (Core::ObjectPool::IsSpawned(chip->GetGameObject())) {
                chip->ApplyNormal();
                Core::ObjectPool::Recycle(chip->GetGameObject());
            }
            grid_.SetChip(nullptr, col, row);
        }
    }
}

// The records come column by column. With 7 rows, column 2 and row 3 read record 2 * 7 + 3 = 17. A
// kind without a template leaves its cell empty. The chips stand on their cells at once; the slide
// into view is a separate step.
void GameProcess::BuildBoard() {
    const std::span<const ChipData> records = grid_.GetNewChipDatas();
    const bool grey = IsGrayscale();
    for (int col = 0; col < grid_.ColCount(); ++col) {
        for (int row = 0; row < grid_.RowCount(); ++row) {
            const ChipData& record = records[static_cast<std::size_t>(col * grid_.RowCount() + row)];
            Chip* chip = SpawnChip(record.chipType, grid_.GetCellPosition(col, row));
            if (chip == nullptr)
                continue;
            chip->Init(grey);
            chip->PlayNormal();
            grid_.SetChip(chip, col, row);
        }
    }
}

// A sound that failed to load is skipped without a message, so the game also runs without its
// audio.
void GameProcess::PlaySound(Sound sound) const {
    const auto& clip = sounds_[static_cast<int>(sound)];
    if (clip)
        Core::AudioManager::Instance()->PlaySound(clip);
}

void GameProcess::PlayVoice(Sound sound) const {
    const auto& clip = sounds_[static_cast<int>(sound)];
    if (clip)
        Core::AudioManager::Instance()->PlayVoice(clip);
}

// Scores one line, or the chips of a Scatter collection, and applies it to the round. The value is
// count times multiplication plus combo plus skin bonus. A line of 4 at combo 3 without a bonus
// gives 4 * 2 + 3 = 11; 6 chips taken by a Scatter give 6 * 1 = 6. The result sits in one reused
// record that the next scoring overwrites.
void GameProcess::CalculateChipMatch(std::span<const Pos2> chipMatch, bool withCombo) {
    if (chipMatch.empty() || !round_)
        return;
    const Chip* first = GetChip(chipMatch.front());
    if (first == nullptr) {
        Base::Log::Error(kLog, "CalculateChipMatch: no chip at " + chipMatch.front().ToString());
        return;
    }
    ChipMatchInfo& info = chipMatchInfo_;
    info.chipType = first->ChipType();
    info.chipCount = static_cast<int>(chipMatch.size());
    info.chipPositions.clear();
    for (Pos2 pos : chipMatch) {
        const Chip* chip = GetChip(pos);
        // Cell positions are local to the chips container, so the substitute for a missing chip is
        // converted to scene space to match the others.
        info.chipPositions.push_back(chip != nullptr
                                         ? chip->GetTransform()->Position()
                                         : chipsContainer_->TransformPoint(grid_.GetCellPosition(pos)));
    }
    info.middleChipsPosition = (info.chipPositions.front() + info.chipPositions.back()) * 0.5f;
    info.withCombo = withCombo;
    info.multiplication = withCombo ? info.chipCount - 2 : 1;
    info.combo = withCombo ? combo_ : 0;
    info.skinPropertyBonus =
        skinPropertyHandler_ ? skinPropertyHandler_->GetBonus(info.chipType, info.chipCount, info.combo) : 0;
    const int value = info.chipCount * info.multiplication + info.combo + info.skinPropertyBonus;
    const bool lucky = info.chipType == round_->LuckyChipType();
    // The lucky kind counts for both attack and defence with the full value. A kind that charges
    // neither and is not lucky adds 0 to both, but is still reported.
    info.attack = lucky || first->IsAttack() ? value : 0;
    info.defense = lucky || first->IsDefense() ? value : 0;
    // Applied before the events are raised, so listeners already read the new totals from the
    // round.
    round_->ApplyChipMatchInfo(info);
    onChipMatchCollected.Raise(info);
    onAttackChanged.Raise(round_->Attack());
    onDefenseChanged.Raise(round_->Defense());
}

// Sets off the trigger chip at a position, reports it to the round and deletes what stands in its
// cell. The Scatter collects a random base kind, the Spyglass starts the long hint, and the Heart,
// Octopus and Parrot have no effect here beyond their sound and CollectBuff.
void GameProcess::CollectChipTriger(Pos2 pos) {
    Chip* chip = GetChip(pos);
    if (chip == nullptr || !round_)
        return;
    const E_ChipType type = chip->ChipType();
    switch (type) {
        case E_ChipType::ScatterBuff: {
            PlaySound(Sound::ScatterCollect);
            if (baseChipTypes_.empty())
                break;
            const int pick = deviceRandom_->Range(0, static_cast<int>(baseChipTypes_.size()));
            const E_ChipType picked = baseChipTypes_[static_cast<std::size_t>(pick)];
            // Gathered before the Scatter is replaced by a chip of the same kind, so the
            // replacement is not scored along with the rest.
            const std::vector<Pos2> positions = grid_.GetChipMatcheByType(picked);
            if (!positions.empty()) {
                CalculateChipMatch(positions, false);
                DeleteChips(positions);
            }
            // The Scatter goes back to its pool at once and a plain chip of the picked kind takes
            // its cell. DeleteChip below then deletes that chip, so it vanishes together with the
            // chips it stands for.
            chip->ApplyNormal();
            Core::ObjectPool::Recycle(chip->GetGameObject());
            grid_.SetChip(nullptr, pos);
            if (Chip* replacement = SpawnChip(picked, grid_.GetCellPosition(pos))) {
                replacement->Init(IsGrayscale());
                replacement->PlayNormal();
                grid_.SetChip(replacement, pos);
            }
            break;
        }
        case E_ChipType::SpyglassBuff:
            PlaySound(Sound::SpyglassCollect);
            hintTime_ = Config::HINT_TIME;
            FindAndShowHintChips();
            break;
        case E_ChipType::HeartBuff:
            PlaySound(Sound::HeartCollect);
            break;
        case E_ChipType::OctopusBuff:
        case E_ChipType::ParrotBuff:
            PlaySound(Sound::BuffCollect);
            break;
        default:
            Base::Log::Warning(kLog, "Nead add " + ToString(type));
            break;
    }
    round_->CollectBuff(type);
    DeleteChip(pos);
}

float GameProcess::HintScale(float time) const {
    return chipHintAnimationCurve_.Evaluate(time);
}

void GameProcess::SetHintScale(Chip* chip, float time) const {
    const float s = HintScale(time);
    chip->GetTransform()->SetLocalScale({s, s, 1.0f});
}

// Shows one possible move, whereas the long hint shows every move the grid returns.
void GameProcess::FindAndShowSingleHintChips() {
    PlaySound(Sound::SingleHint);
    ShowHintChips(grid_.GetPossibleChipMatch(true));
}

// Hints that no longer belong to a move are stopped first, then the missing ones are started.
// Chips that stay in the set keep pulsing without a break.
void GameProcess::FindAndShowHintChips() {
    const std::vector<Grid::PossibleMove>& moves = grid_.GetPossibleChipMatches(true);
    HideHintChipsWithoutMatches(moves);
    ShowHintChips(moves);
}

void GameProcess::ShowHintChips(std::span<const Grid::PossibleMove> moves) {
    for (const Grid::PossibleMove& move : moves)
        ShowHintChips(move);
}

void GameProcess::ShowHintChips(Grid::PossibleMove move) {
    for (Pos2 pos : move) {
        Chip* chip = GetChip(pos);
        if (chip == nullptr)
            continue;
        // A selected chip keeps its highlight, and a chip already hinting is not started a second
        // time.
        const E_ChipStatus status = chip->ChipStatus();
        if (status != E_ChipStatus::Select && status != E_ChipStatus::Hint)
            chip->PlayHint();
    }
}

void GameProcess::HideHintChips() {
    for (int col = 0; col < grid_.ColCount(); ++col) {
        for (int row = 0; row < grid_.RowCount(); ++row) {
            Chip* chip = GetChip(Pos2(col, row));
            if (chip != nullptr && chip->ChipStatus() == E_ChipStatus::Hint)
                chip->StopHint();
        }
    }
}

void GameProcess::HideHintChipsWithoutMatches(std::span<const Grid::PossibleMove> moves) {
    for (int col = 0; col < grid_.ColCount(); ++col) {
        for (int row = 0; row < grid_.RowCount(); ++row) {
            Chip* chip = GetChip(Pos2(col, row));
            if (chip == nullptr || chip->ChipStatus() != E_ChipStatus::Hint)
                continue;
            const Pos2 pos(col, row);
            const bool inMove =
                std::any_of(moves.begin(), moves.end(), [pos](const Grid::PossibleMove& move) {
                    return std::find(move.begin(), move.end(), pos) != move.end();
                });
            if (!inMove)
                chip->StopHint();
        }
    }
}

// Pulses the possible moves for one second as the round closes. Time runs from 1 down to 0 along
// the hint curve, so with the default curve the chips swell twice and finish at size 1. Status
// stays untouched. The positions are copied because the grid's list could change between frames.
Engine::Routine GameProcess::ShowOneCycleHintChips() {
    const std::vector<Grid::PossibleMove>& moves = grid_.GetPossibleChipMatches(true);
    if (moves.empty())
        co_return;
    cachePosList_.clear();
    for (const Grid::PossibleMove& move : moves)
        cachePosList_.insert(cachePosList_.end(), move.begin(), move.end());
    float f = 1.0f;
    while (f > 0.0f) {
        f = std::max(f - Engine::Time::DeltaTime(), 0.0f);
        const float s = HintScale(f);
        for (Pos2 pos : cachePosList_) {
            if (Chip* chip = GetChip(pos))
                chip->GetTransform()->SetLocalScale({s, s, 1.0f});
        }
        co_await Engine::NextFrame{};
    }
}

// Plays the round out: input and clock stop, but the chips go on falling and scoring until the
// board rests. Then the remaining moves pulse once and onRoundEnded is raised.
Engine::Routine GameProcess::EndRoundCoroutine() {
    InputPos(Pos2::nonePos, false);
    isPlay_ = false;
    inactivityTime_ = 0.0f;
    hintTime_ = 0.0f;
    singleHintTime_ = 0.0f;
    timeProcessEnabled_ = false;
    chipsProcessEnabled_ = true;
    inputProcessEnabled_ = false;
    onRoundBeforeEnded.Raise();
    // A Parrot removal still waiting for the board to rest deletes once it does; the round ends
    // only after its refill has landed too.
    do {
        // Waits at least one frame, so that isAllChipsStopped_ is not taken over unchecked from
        // the moment the round ran out.
        co_await Engine::NextFrame{};
    } while (!isAllChipsStopped_ || isDebuffParrotDisabling_);
    chipsProcessEnabled_ = false;
    Engine::Routine pulse = ShowOneCycleHintChips();
    co_await std::move(pulse);
    // Dropped before the event, so a listener may set up the next round straight away.
    isEnding_ = false;
    onRoundEnded.Raise();
}

// Reached when the resting board has no move left. The round gets its fixed attack and defence
// change, listeners are told, and a new board replaces the old one.
void GameProcess::ShowNoMoreSteps() {
    PlaySound(Sound::NoMoreSteps);
    round_->NoMoreSteps(Config::NO_MORE_STEPS_ATTACK, Config::NO_MORE_STEPS_DEFENSE);
    onNoMoreSteps.Raise(Config::NO_MORE_STEPS_ATTACK, Config::NO_MORE_STEPS_DEFENSE);
    onAttackChanged.Raise(round_->Attack());
    onDefenseChanged.Raise(round_->Defense());
    ShuffleChips();
}

// One shuffle at a time: a request during a running one is logged and dropped, since two routines
// would empty and build the same board.
void GameProcess::ShuffleChips() {
    if (isShuffling_) {
        Base::Log::Warning(kLog, "Restart ShuffleChips");
        return;
    }
    isShuffling_ = true;
    StartRoutine(ShuffleChipsCoroutine());
}

// Replaces the whole board: input stops, the board comes to rest, the old chips slide out, and new
// ones are built and slide in. Falling and the clock are off during the slides, so the round loses
// no time to them.
Engine::Routine GameProcess::ShuffleChipsCoroutine() {
    inputProcessEnabled_ = false;
    while (!isAllChipsStopped_)
        co_await Engine::NextFrame{};
    // Set although nothing falls, so the end of the round and the Parrot removal wait until the
    // new board stands.
    isAllChipsStopped_ = false;
    timeProcessEnabled_ = false;
    chipsProcessEnabled_ = false;
    Engine::Routine hide = MoveHideChipsRoutine();
    co_await std::move(hide);
    EmptyBoard();
    BuildBoard();
    Engine::Routine show = MoveShowChipsRoutine();
    co_await std::move(show);
    // If the round has ended meanwhile, the per-frame steps stay off; only the flags below are
    // set, which lets the closing routine go on.
    if (isPlay_) {
        // Rounds a running hint up to whole seconds, for example 3.2 to 4, where the default curve
        // has size 1, so the new chips start their pulse from their own size.
        hintTime_ = std::ceil(hintTime_);
        if (hintTime_ > 0.0f)
            FindAndShowHintChips();
        timeProcessEnabled_ = true;
        chipsProcessEnabled_ = true;
        inputProcessEnabled_ = true;
    }
    isShuffling_ = false;
    isAllChipsStopped_ = true;
}

// Drops the rows out one after another, the lowest first. Row 3 waits 3 * 0.09 = 0.27 seconds and
// then slides for about 0.3. PlayMove stores the start and target that the loop blends between, so
// FallChips must be off meanwhile.
Engine::Routine GameProcess::MoveHideChipsRoutine() {
    PlaySound(Sound::ChipsFalling);
    const int rows = grid_.RowCount();
    std::array<float, Config::GRID_ROW> delays{};
    std::array<float, Config::GRID_ROW> progress{};
    for (int row = 0; row < rows; ++row)
        delays[row] = static_cast<float>(row) * kHideRowDelay;
    for (int col = 0; col < grid_.ColCount(); ++col) {
        const Engine::Vector3 bottom =
            grid_.GetCellPosition(col, rows - 1) - Engine::Vector3(0.0f, Config::GRID_RESPAWN_OFFSET, 0.0f);
        for (int row = 0; row < rows; ++row) {
            if (Chip* chip = GetChip(Pos2(col, row)))
                chip->PlayMove(grid_.GetCellPosition(col, row), bottom, 0.0f);
        }
    }
    while (true) {
        const float dt = Engine::Time::DeltaTime();
        // Stays false once each row has finished both its delay and its slide; one more frame
        // passes before the loop ends.
        bool anything = false;
        for (int row = 0; row < rows; ++row) {
            if (delays[row] > 0.0f) {
                delays[row] -= dt;
                anything = true;
            } else if (progress[row] < 1.0f) {
                progress[row] = std::min(progress[row] + dt * kBoardMoveSpeed, 1.0f);
                for (int col = 0; col < grid_.ColCount(); ++col) {
                    if (Chip* chip = GetChip(Pos2(col, row)))
                        chip->GetTransform()->SetLocalPosition(Engine::Vector3::Lerp(
                            chip->StartPosition(), chip->TargetPosition(), progress[row]));
                }
                anything = true;
            }
        }
        co_await Engine::NextFrame{};
        if (!anything)
            break;
    }
}

// Brings the rows in from above, the lowest first, each going through a delay, a slide and a
// bounce of one second. A row enters its next phase on the frame after it finished the last, since
// one branch runs per row and frame.
Engine::Routine GameProcess::MoveShowChipsRoutine() {
    PlaySound(Sound::ChipsFalling);
    const int rows = grid_.RowCount();
    std::array<float, Config::GRID_ROW> delays{};
    std::array<float, Config::GRID_ROW> progress{};
    std::array<float, Config::GRID_ROW> bounce{};
    for (int row = 0; row < rows; ++row)
        delays[row] = static_cast<float>(row) * kShowRowDelay;
    for (int col = 0; col < grid_.ColCount(); ++col) {
        const Engine::Vector3 top =
            grid_.GetCellPosition(col, 0) + Engine::Vector3(0.0f, Config::GRID_RESPAWN_OFFSET, 0.0f);
        for (int row = 0; row < rows; ++row) {
            if (Chip* chip = GetChip(Pos2(col, row)))
                chip->PlayMove(top, grid_.GetCellPosition(col, row), 0.0f);
        }
    }
    while (true) {
        const float dt = Engine::Time::DeltaTime();
        bool anything = false;
        for (int row = 0; row < rows; ++row) {
            if (delays[row] > 0.0f) {
                delays[row] -= dt;
                anything = true;
            } else if (progress[row] < 1.0f) {
                progress[row] = std::min(progress[row] + dt * kBoardMoveSpeed, 1.0f);
                for (int col = 0; col < grid_.ColCount(); ++col) {
                    if (Chip* chip = GetChip(Pos2(col, row)))
                        chip->GetTransform()->SetLocalPosition(Engine::Vector3::Lerp(
                            chip->StartPosition(), chip->TargetPosition(), progress[row]));
                }
                anything = true;
            } else if (bounce[row] < 1.0f) {
                bounce[row] = std::min(bounce[row] + dt, 1.0f);
                const double b = bounce[row];
                for (int col = 0; col < grid_.ColCount(); ++col) {
                    Chip* chip = GetChip(Pos2(col, row));
                    if (chip == nullptr)
                        continue;
                    const Engine::Vector3 start = chip->StartPosition();
                    const Engine::Vector3 target = chip->TargetPosition();
                    const double dx = static_cast<double>(target.x) - start.x;
                    const double dy = static_cast<double>(target.y) - start.y;
                    const double dz = static_cast<double>(target.z) - start.z;
                    const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
                    // A damped sine scaled by the distance d travelled. At b = 0.1 it is about
                    // -0.037 * d, so after a way of 1000 units the chip dips some 37 below its
                    // cell; it then swings above it while the exponential shrinks the movement.
                    const double lift =
                        (d / -14.6) * std::sin(b * 2.75 * std::numbers::pi) / std::exp(3.5 * b);
                    chip->GetTransform()->SetLocalPosition(
                        {target.x, static_cast<float>(static_cast<double>(target.y) + lift), target.z});
                }
                anything = true;
            }
        }
        co_await Engine::NextFrame{};
        if (!anything)
            break;
    }
    // The bounce does not quite die out by its end (1.6 units low for the bottom row): every
    // chip is put on its cell's centre, where the searches' geometry and the falls expect it.
    for (int col = 0; col < grid_.ColCount(); ++col) {
        for (int row = 0; row < rows; ++row) {
            if (Chip* chip = GetChip(Pos2(col, row))) {
                chip->GetTransform()->SetLocalPosition(chip->TargetPosition());
                chip->PlayNormal();
            }
        }
    }
}

// Checks that boosts are enabled, that enough time is left and that this one is unused, then
// whether it has something to act on: Catch needs the Parrot debuff, Clean the Octopus debuff,
// Shuffle a running round with no shuffle under way, and Hint a running round.
bool GameProcess::CanUseBoost(E_BoostType type) const {
    if (!roundSettings_ || !roundSettings_->IsBoostEnabled || !round_)
        return false;
    if (round_->TimeLeft() < Config::BOOST_SAFE_TIME)
        return false;
    if (round_->IsBoostUsed(type))
        return false;
    switch (type) {
        case E_BoostType::Catch:
            return round_->IsDebuffContains(E_ChipType::ParrotBuff);
        case E_BoostType::Clean:
            return round_->IsDebuffContains(E_ChipType::OctopusBuff);
        case E_BoostType::Shuffle:
            return isPlay_ && !isShuffling_;
        case E_BoostType::Hint:
            return isPlay_;
        default:
            return false;
    }
}

// Carries out the boost and marks it used without repeating the checks of CanUseBoost, so callers
// have to ask that first. A round must exist.
void GameProcess::UseBoost(E_BoostType type) {
    switch (type) {
        case E_BoostType::Catch:
            PlaySound(Sound::BoostCatchUse);
            DisableDebuffParrot();
            break;
        case E_BoostType::Clean:
            PlaySound(Sound::BoostShuffleUse);
            DisableDebuffOctopus();
            break;
        case E_BoostType::Shuffle:
            PlaySound(Sound::BoostShuffleUse);
            ShuffleChips();
            break;
        case E_BoostType::Hint:
            PlaySound(Sound::SpyglassCollect);
            hintTime_ = Config::HINT_TIME;
            FindAndShowHintChips();
            break;
        default:
            break;
    }
    round_->UseBoost(type);
}

// The grid goes back to the base kinds before the chips are removed, otherwise the refill could
// bring in new Parrots. The flag is raised before the routine starts, so a round ending now waits
// for the removal.
void GameProcess::DisableDebuffParrot() {
    round_->RemoveDebuff(E_ChipType::ParrotBuff);
    grid_.SetBaseChipTypes(baseChipTypes_);
    isDebuffParrotDisabling_ = true;
    StartRoutine(DisableDebuffParrotCoroutine());
    onDebuffDisabled.Raise(E_ChipType::ParrotBuff);
}

Engine::Routine GameProcess::DisableDebuffParrotCoroutine() {
    while (!isAllChipsStopped_)
        co_await Engine::NextFrame{};
    // Held in a list of its own and searched only after the board rests, so that Parrots which
    // were still falling are found as well. Their deletion brings no points.
    const std::vector<Pos2> parrots = grid_.GetChipMatcheByType(E_ChipType::Parrot);
    if (!parrots.empty()) {
        DeleteChips(parrots);
        // The board moves again from here, as when the chip step finds lines: a routine that
        // wakes on this frame's "all stopped" (the end of the round) must not take the board for
        // resting while the Parrots go and their columns refill.
        isAllChipsStopped_ = false;
        while (!isAllChipsStopped_)
            co_await Engine::NextFrame{};
    }
    isDebuffParrotDisabling_ = false;
}

// The debuff leaves the round first, so chips spawned during the fade already arrive in colour
// while the old ones fade.
void GameProcess::DisableDebuffOctopus() {
    round_->RemoveDebuff(E_ChipType::OctopusBuff);
    StartRoutine(DisableDebuffOctopusCoroutine());
    onDebuffDisabled.Raise(E_ChipType::OctopusBuff);
}

Engine::Routine GameProcess::DisableDebuffOctopusCoroutine() {
    float f = 1.0f;
    while (f > 0.0f) {
        f -= Engine::Time::DeltaTime() * kOctopusFadeSpeed;
        // One write changes each chip that shares this material, so the fade does not go through
        // the grid.
        if (grayscaleMaterial_)
            grayscaleMaterial_->SetFloat(kIntensity, f);
        co_await Engine::NextFrame{};
    }
    for (int col = 0; col < grid_.ColCount(); ++col) {
        for (int row = 0; row < grid_.RowCount(); ++row) {
            if (Chip* chip = GetChip(Pos2(col, row)))
                chip->ApplyGrayscale(false);
        }
    }
    // Restored only after the chips have left the grey look: done earlier, they would flash grey
    // again. A later Octopus debuff needs the full intensity in this shared material.
    if (grayscaleMaterial_)
        grayscaleMaterial_->SetFloat(kIntensity, 1.0f);
}

}  // namespace Ornavel::Game
