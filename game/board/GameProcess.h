#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Routine.h"
#include "engine/loop/RoutineHandle.h"
#include "engine/scene/Template.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/ui/canvas/Material.h"
#include "game/board/ChipMatchInfo.h"
#include "data/match/Config.h"
#include "data/match/E_BoostType.h"
#include "data/match/E_ChipType.h"
#include "game/board/Grid.h"
#include "game/rules/IRandomSource.h"
#include "game/rules/MatchSettings.h"
#include "game/board/Pos2.h"
#include "game/rules/Round.h"
#include "game/rules/RoundSettings.h"

namespace Engine {
class Camera;
class GameObject;
class Transform;
}  // namespace Engine

namespace Ornavel::Game {

class Cell;
class Chip;
class SkinPropertyHandler;

// The board of the round being played, a component of the game scene: it sets each round's
// board up from the shared seed, runs the round's timer, takes the player's touches, swaps
// neighbouring chips, scores and deletes the lines a landing makes, lets chips fall and new ones
// drop in from the seeded stream, counts cascade waves as a combo, helps the player with hints,
// a new board when no move is left and the boosts, and ends the round once the time is out and
// the board has settled. The round controller drives it; the match HUD and the tutorial follow
// it through the static events below, which listeners join when they become active and leave
// when they stop.
//
// Each frame runs, in this order, the timer step (real time), the input step and the chip step
// (scaled time), then the swaps and deletions under way, in the order they began; the longer
// sequences (a shuffle with its drop-out and drop-in, the end of the round, the lifting of a
// debuff) are routines of this component and resume after that. Swaps and deletions are kept
// here rather than as routines because a cascade starts several every second: they reuse
// preallocated records, so a board in play allocates nothing from frame to frame.
//
// A chip's status keeps the concurrent work apart: chips being deleted or swapped are not
// available to lines, moves or touches, stop the refill of their column, and whoever owns them
// refills every column when done. Main thread only.
class GameProcess : public Engine::Behaviour {
public:
    // With the restarted round, once its board stands.
    static inline Engine::Event<Round&> onRoundBeforeStarted;
    // Play begins.
    static inline Engine::Event<> onRoundStarted;
    // On the frame the round's time ran out, before the board settles.
    static inline Engine::Event<> onRoundBeforeEnded;
    // The board settled after the time ran out and the possible moves were pulsed once.
    static inline Engine::Event<> onRoundEnded;
    // Seconds left, every timer step while the round is played (0 on the last).
    static inline Engine::Event<float> onRoundTimeChanged;
    // (attack, defence) of the bonus granted when no move is left.
    static inline Engine::Event<int, int> onNoMoreSteps;
    // The round's attack, after each scored line and after the no-more-moves bonus.
    static inline Engine::Event<int> onAttackChanged;
    // The round's defence, right after each onAttackChanged.
    static inline Engine::Event<int> onDefenseChanged;
    // ParrotBuff or OctopusBuff, when a boost lifted that debuff.
    static inline Engine::Event<E_ChipType> onDebuffDisabled;
    // Once per scored line, after the round was updated.
    static inline Engine::Event<const ChipMatchInfo&> onChipMatchCollected;
    // Chips came to rest and none is moving, being deleted or swapping.
    static inline Engine::Event<> onAllChipsStopped;

    // The device source places buff chips and picks a Scatter's kind; it must outlive the board.
    explicit GameProcess(IRandomSource& deviceRandom);
    GameProcess();

    // Scene wiring, set before Init. Without a camera a touch's screen point maps to the scene
    // one unit per pixel around the screen's centre. The board object (cells) and the chips'
    // container default to this component's own object; both must share one space.
    void SetCamera(Engine::Camera* camera);
    void SetBoard(Engine::GameObject* board);
    void SetChipsContainer(Engine::Transform* chipsContainer);
    // The grey chip material whose "_Intensity" fades when the Octopus debuff is lifted; the
    // chip templates share it.
    void SetGrayscaleMaterial(std::shared_ptr<Engine::Material> material);
    // A hinting chip's scale over the remaining hint time.
    void SetChipHintAnimationCurve(Engine::AnimationCurve curve) {
        chipHintAnimationCurve_ = std::move(curve);
    }

    // Once, when the match scene starts. Without a skin handler the board plays without skin
    // properties (no bonus, the idle hint after 4 s, default buff chances, no protection).
    void Init(std::shared_ptr<const MatchSettings> matchSettings, int matchId,
              std::shared_ptr<const SkinPropertyHandler> skinPropertyHandler);
    // Sets the next round up and builds its board; the board stands still until StartRound.
    void SetRoundSettings(const RoundSettings& roundSettings);
    void StartRound();
    // Starts the end of the round at once; the timer starts it when the time is out.
    void EndRound();
    // Swaps two neighbouring chips there and, when no line comes of it, back.
    void SwapChips(Pos2 pos1, Pos2 pos2);
    // The whole board drops in from above; the round controller runs it before round 1.
    Engine::RoutineHandle MoveShowChips();

    bool CanUseBoost(E_BoostType type) const;
    // The round controller calls it only after CanUseBoost.
    void UseBoost(E_BoostType type);

    // A new board from the continuing stream once the board settled; refused while one runs.
    void ShuffleChips();
    bool IsShuffling() const { return isShuffling_; }
    // The no-more-moves rule: the bonus, then a new board.
    void ShowNoMoreSteps();

    void FindAndShowHintChips();
    void FindAndShowSingleHintChips();
    void ShowHintChips(std::span<const Grid::PossibleMove> moves);
    void ShowHintChips(Grid::PossibleMove move);
    void HideHintChips();
    void HideHintChipsWithoutMatches(std::span<const Grid::PossibleMove> moves);

    void DisableDebuffParrot();
    void DisableDebuffOctopus();

    // Scores one line of chips standing on the board (not empty).
    void CalculateChipMatch(std::span<const Pos2> chipMatch, bool withCombo);
    // Collects the trigger chip at pos.
    void CollectChipTriger(Pos2 pos);

    // A touch: nonePos when released, else the cell under it and whether it went down now.
    void InputPos(Pos2 pos, bool isInputDown);

    // The round of this board; null until Init.
    Round* GetRound() const { return round_.get(); }
    // The round is being played.
    bool IsPlay() const { return isPlay_; }
    // The tutorial's pause: only the timer step (round time, hint timers, idle counter) stands
    // still; touches, swaps and cascades go on.
    bool IsTimePause() const { return isTimePause_; }
    void SetIsTimePause(bool value) { isTimePause_ = value; }
    // The number of line waves since the last move settled.
    int Combo() const { return combo_; }
    // On the last chip step no chip was moving, being deleted or swapping.
    bool IsAllChipsStopped() const { return isAllChipsStopped_; }
    // From a Catch boost until its removal of the board's Parrot chips is over: at once when it
    // found none, else once their refill has settled. A board without Parrot chips raises no
    // onAllChipsStopped for the boost, so this is what tells a waiter that it is done.
    bool IsDebuffParrotDisabling() const { return isDebuffParrotDisabling_; }

    Grid& GetGrid() { return grid_; }
    const Grid& GetGrid() const { return grid_; }
    Chip* GetChip(Pos2 pos) const;
    Pos2 SelectedPos() const { return firstSelectPos_; }
    float HintTime() const { return hintTime_; }
    float SingleHintTime() const { return singleHintTime_; }
    float InactivityTime() const { return inactivityTime_; }
    bool IsTimeProcessEnabled() const { return timeProcessEnabled_; }
    bool IsInputProcessEnabled() const { return inputProcessEnabled_; }
    bool IsChipsProcessEnabled() const { return chipsProcessEnabled_; }
    // The base kinds without and with the Parrot debuff's kind, in the match settings' order.
    const std::vector<E_ChipType>& BaseChipTypes() const { return baseChipTypes_; }
    const std::vector<E_ChipType>& BaseChipWithParrotDebuffAddChipTypes() const {
        return baseChipWithParrotDebuffAddChipTypes_;
    }
    // The scene point of a screen point, as the input step sees it.
    Engine::Vector3 ScreenToScenePoint(Engine::Vector2 screenPoint) const;
    // The inverse, for whoever needs to touch a cell.
    Engine::Vector2 SceneToScreenPoint(Engine::Vector3 scenePoint) const;
    // The cell whose touch area holds the scene point (the nearest centre where areas overlap),
    // among the cells switched on; null for none.
    Cell* HitCell(Engine::Vector3 scenePoint) const;

private:
    enum class Sound {
        ChipSwap,
        ChipUnswap,
        ChipDelete1,
        ChipDelete2,
        ChipDelete3,
        ChipDelete4,
        ChipDelete5,
        ChipDelete6,
        ChipsFalling,
        NoMoreSteps,
        ScatterCollect,
        SpyglassCollect,
        HeartCollect,
        BuffCollect,
        SingleHint,
        BoostCatchUse,
        BoostShuffleUse,
        Exellent,
        Great,
        NotBad,
        Count
    };

    // A swap or a deletion under way. Started in one frame, it advances from the next one on.
    struct Task {
        enum class Kind { Swap, Delete };
        Kind kind = Kind::Swap;
        std::int64_t startFrame = 0;
        bool done = false;
        // Swap: the two chips, where each started, the leg's progress and which leg runs.
        Chip* chip1 = nullptr;
        Chip* chip2 = nullptr;
        Pos2 pos1;
        Pos2 pos2;
        float t = 0.0f;
        bool back = false;
        // Delete: the cells and the chips they held when the deletion began, and the time since.
        std::array<Pos2, Config::GRID_COL * Config::GRID_ROW> positions{};
        std::array<Chip*, Config::GRID_COL * Config::GRID_ROW> chips{};
        int count = 0;
        float elapsed = 0.0f;
    };

    void Update() override;

    void TimeProcess();
    void InputProcess();
    void ChipsProcess();
    void FallChips(bool& allStopped, bool& someCameToRest, bool& nothingFalls);
    bool CalculateChipMatches();
    void DeleteChips(std::span<const Pos2> positions);
    void DeleteChip(Pos2 pos);
    void StartDelete(std::span<const Pos2> positions);
    void CalculateAllChipPositions();
    void CalculateChipPositions(int col);
    void EndCombo();
    void StartSwap(Pos2 pos1, Pos2 pos2);
    void TickTasks();
    void TickSwap(std::size_t index);
    void TickDelete(std::size_t index);
    void PlaceSwapLeg(const Task& task) const;
    Task& NewTask(Task::Kind kind);

    Chip* SpawnChip(E_ChipType type, Engine::Vector3 localPosition);
    bool IsHeldByCell(const Chip* chip) const;
    bool IsGrayscale() const;
    void EmptyBoard();
    void BuildBoard();
    float HintScale(float time) const;
    void SetHintScale(Chip* chip, float time) const;
    void PlaySound(Sound sound) const;
    void PlayVoice(Sound sound) const;

    Engine::Routine EndRoundCoroutine();
    Engine::Routine ShowOneCycleHintChips();
    Engine::Routine ShuffleChipsCoroutine();
    Engine::Routine MoveHideChipsRoutine();
    Engine::Routine MoveShowChipsRoutine();
    Engine::Routine DisableDebuffParrotCoroutine();
    Engine::Routine DisableDebuffOctopusCoroutine();

    IRandomSource* deviceRandom_;
    Engine::Ref<Engine::Camera> camera_;
    Grid grid_;
    Engine::Ref<Engine::GameObject> board_;
    Engine::Ref<Engine::Transform> chipsContainer_;
    std::shared_ptr<Engine::Material> grayscaleMaterial_;
    Engine::AnimationCurve chipHintAnimationCurve_;

    std::shared_ptr<const MatchSettings> matchSettings_;
    int matchId_ = 0;
    std::shared_ptr<const SkinPropertyHandler> skinPropertyHandler_;
    // Indexed by kind + 1 (None to Tincan): the template's root, which keys its pool.
    static constexpr int kKindSlots = 16;
    std::array<std::shared_ptr<const Engine::Template>, kKindSlots> availableChipTemplates_{};
    std::vector<E_ChipType> baseChipTypes_;
    std::vector<E_ChipType> baseChipWithParrotDebuffAddChipTypes_;

    std::optional<RoundSettings> roundSettings_;
    std::unique_ptr<Round> round_;

    Pos2 firstSelectPos_ = Pos2::nonePos;
    bool isShuffling_ = false;
    bool isEnding_ = false;
    std::vector<Pos2> cachePosList_;
    float hintTime_ = 0.0f;
    float singleHintTime_ = 0.0f;
    float inactivityTime_ = 0.0f;
    bool timeProcessEnabled_ = false;
    bool chipsProcessEnabled_ = false;
    bool inputProcessEnabled_ = false;

    bool isPlay_ = false;
    bool isTimePause_ = false;
    int combo_ = 0;
    bool isAllChipsStopped_ = false;
    bool isDebuffParrotDisabling_ = false;

    std::vector<Task> tasks_;
    // Scratch of the line wave being scored: every line's positions one after the other.
    std::vector<Pos2> linePositions_;
    std::vector<int> lineEnds_;
    std::vector<Pos2> deletePositions_;
    ChipMatchInfo chipMatchInfo_;
    std::array<std::shared_ptr<const Engine::AudioClip>, static_cast<int>(Sound::Count)> sounds_{};
};

}  // namespace Ornavel::Game
