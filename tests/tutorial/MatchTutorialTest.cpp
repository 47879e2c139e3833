// The tutorial match played headless from the preloader to the menu, in the real Game scene of
// the local tutorial match, the test acting only as a player: it taps the hints' Next buttons,
// makes the prescribed swaps by pointer events and plays the rest freely. After every step the
// blocker, the two pause flags and the cells left on are compared with the script's table.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TutorialMatchPlayer.h"
#include "TutorialSceneFixture.h"
#include "core/behaviours/InputHandler.h"
#include "data/DataManager.h"
#include "data/cosmetics/Location.h"
#include "data/cosmetics/LocationType.h"
#include "data/ships/Ship.h"
#include "data/ships/ShipType.h"
#include "engine/loop/Input.h"
#include "engine/scene/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/ui/widgets/Button.h"
#include "game/board/Cell.h"
#include "game/board/Chip.h"
#include "game/board/ChipMatchInfo.h"
#include "game/match/GameInterface.h"
#include "game/board/GameProcess.h"
#include "game/board/Grid.h"
#include "game/rules/Round.h"
#include "core/http/HttpService.h"
#include "network/NetworkController.h"
#include "support/FakeGameServer.h"
#include "support/RunUntilTransferred.h"
#include "support/TestCertificates.h"
#include "tutorial/MatchTutorial.h"
#include "tutorial/steps/Step.h"
#include "tutorial/steps/WithNextButtonStep.h"

namespace TutorialTest {
namespace {

using Ornavel::DataManager;
using Ornavel::E_TutorialStatus;
using Ornavel::Core::InputHandler;
using Ornavel::Core::SceneController;
using Ornavel::Game::Cell;
using Ornavel::Game::ChipMatchInfo;
using Ornavel::Game::E_BoostType;
using Ornavel::Game::E_ChipType;
using Ornavel::Game::GameInterface;
using Ornavel::Game::GameProcess;
using Ornavel::Game::Pos2;
using Ornavel::Tutorial::Steps::Step;
using S = E_StepType;

constexpr int kShipType = 3;
// Given both to the fake server and to NetworkController::Init, so the two ends start from the
// same value.
constexpr const char* kFirstSalt = "match-tutorial-salt";
constexpr const char* kUserKey = "K3Y-match-tutorial";
// The 8 by 8 board; CurrentCells reports "all" at exactly this count.
constexpr int kCellCount = 64;

// The cells left on: every cell, none, or exactly some.
struct CellsOn {
    // `only` stays empty here, because equality compares both fields: a full board listed cell by
    // cell would not equal All().
    static CellsOn All() { return {true, {}}; }
    static CellsOn None() { return {false, {}}; }
    bool all = false;
    std::vector<Pos2> only;
    bool operator==(const CellsOn&) const = default;
};

// GoogleTest finds the PrintTo overloads by argument type and uses them for the values in failure
// messages.
void PrintTo(const CellsOn& cells, std::ostream* os) {
    if (cells.all) {
        *os << "all";
        return;
    }
    *os << "{";
    for (const Pos2& pos : cells.only) {
        *os << "(" << pos.x << "," << pos.y << ")";
    }
    *os << "}";
}

// What the script leaves behind when a step announces itself (the successor's first actions
// already done).
struct Flags {
    S step{};
    bool blocker = false;
    // The manual pause is read from the HUD and the time pause from the board; each is recorded as
    // false when its object does not exist.
    bool manualPause = false;
    bool timePause = false;
    CellsOn cells;
    bool operator==(const Flags&) const = default;
};

void PrintTo(const Flags& f, std::ostream* os) {
    *os << Ornavel::Tutorial::ToString(f.step) << " blocker " << f.blocker << " manual " << f.manualPause
        << " time " << f.timePause << " cells ";
    PrintTo(f.cells, os);
}

// One collected line of chips. The cells are sorted by column, then row, so two lines compare
// equal whatever order their chips were reported in.
struct Line {
    E_ChipType type{};
    std::vector<Pos2> cells;
    bool operator==(const Line&) const = default;
};

void PrintTo(const Line& line, std::ostream* os) {
    *os << Ornavel::Game::ToString(line.type) << " ";
    PrintTo(CellsOn{false, line.cells}, os);
}

// The chip kinds column by column, '-' for an empty cell.
std::string BoardText(const Ornavel::Game::GameProcess& board) {
    // Comparing this text before and after a gesture shows whether chips moved. A column with
    // kinds 1 and 2 and then six gaps reads "1,2,-,-,-,-,-,-,".
    std::string text;
    for (int col = 0; col < 8; ++col) {
        for (int row = 0; row < 8; ++row) {
            const Ornavel::Game::Chip* chip = board.GetChip(Pos2(col, row));
            text += chip != nullptr ? std::to_string(static_cast<int>(chip->ChipType())) : std::string("-");
            text += ',';
        }
    }
    return text;
}

GameProcess* Board() {
    return TutorialMatchPlayer::Board();
}
// Looked up afresh on each call rather than kept, because the tests load the Game scene repeatedly
// and a stored pointer would outlive its scene.
GameInterface* Hud() {
    return Engine::GameObject::FindObjectOfType<GameInterface>();
}

// The fixture records while the match plays: event handlers append to flags_, lines_ and
// boostPresses_, and the tests compare these afterwards. One fixture object serves several cases
// in a loop, so a test must clear the records it uses before it starts the next match.
class MatchTutorial : public TutorialScene {
protected:
    void RegisterExtras() override {
        // The real Game scene; the menu and the start are empty stand-ins.
        Engine::SceneManager::RegisterScene(static_cast<int>(E_SceneBuildIndex::Menu), "Menu",
                                            [this](Engine::Scene&) { ++menuBuilds_; });
        Engine::SceneManager::RegisterScene(static_cast<int>(E_SceneBuildIndex::Start), "Start",
                                            [](Engine::Scene&) {});
    }

    // The order matters: the certificate authority and the user key are in place before the
    // request for the second salt goes out, and that request must finish before the store is
    // filled and a match can start.
    void SetUp() override {
        TutorialScene::SetUp();
        ASSERT_TRUE(
            Ornavel::Network::HttpService::SetExtraCaFile(TestSupport::TestCertificates::Shared().CaFile()));
        server_.AddUserKey(kUserKey);
        auto& network = *Ornavel::Network::NetworkController::Instance();
        network.Init(server_.ApiUrl(), kFirstSalt, Engine::RuntimePlatform::Android, "1.4.2", 12, 15);
        network.SetUserKey(kUserKey);
        const Ornavel::Network::RequestPtr salt = network.GenerateSecondSalt();
        ASSERT_TRUE(TestSupport::RunUntilTransferred(runner, [&] { return salt->IsDone(); }));

        DataManager& store = *DataManager::Instance();
        store.SetUserInfo(MakeUser(E_TutorialStatus::NotCompleted), nullptr);
        Ornavel::CosmeticsTopic::LocationMap locations;
        // The map key is 24, the number of the location's type, while the current location is
        // chosen by 604, the number of the location itself. It has to be in the store before it
        // can be chosen.
        locations.Set(24, std::make_shared<Ornavel::Location>(604, std::make_shared<Ornavel::LocationType>(
                                                                       24, Ornavel::E_LocationRarity(1), 1)));
        store.SetLocations(locations);
        store.SetCurrLocationWithId(604);

        Listen(TutorialProcess::onTutorialStepCompleted, [this](E_StepType step) { OnStepCompleted(step); });
        Listen(GameProcess::onChipMatchCollected, [this](const ChipMatchInfo& info) { OnLine(info); });
        Listen(GameInterface::onBoostButtonClicked,
               [this](E_BoostType kind) { boostPresses_.push_back(kind); });
        Listen(SceneController::onBeforeSceneLoaded, [this] {
            // Recorded only while a board exists, so a switch into the Game scene from a scene
            // without one leaves the value unset.
            if (const Step* end = View(S::EndMatch);
                end != nullptr && Engine::GameObject::FindObjectOfType<GameProcess>()) {
                endHintAtSwitch_ = end->IsActive();
            }
        });
    }

    // The store is a singleton that outlives the fixture, so the ships, types and locations put in
    // for this test are emptied before the base class cleans up.
    void TearDown() override {
        DataManager& store = *DataManager::Instance();
        store.SetShips({});
        store.SetShipTypes({});
        store.SetLocations({});
        TutorialScene::TearDown();
    }

    // A ship class whose guns sink the bot in round two or keep it afloat to the last round.
    static void SetShip(float attackModifier) {
        DataManager& store = *DataManager::Instance();
        auto type = std::make_shared<Ornavel::ShipType>();
        type->Id = kShipType;
        type->Hp = 100;
        // The one value that differs between the cases: 0.05 leaves the bot afloat until round
        // three, 2.0 sinks it in round two.
        type->AttackModifier = attackModifier;
        type->DefenseModifier = 1.0f;
        Ornavel::ShipsTopic::ShipTypeMap types;
        types.Set(kShipType, type);
        store.SetShipTypes(types);
        Ornavel::ShipsTopic::ShipMap ships;
        // The ship shares the type object stored above, and both maps use the same key.
        ships.Set(kShipType, std::make_shared<Ornavel::Ship>(type));
        store.SetShips(ships);
    }

    // Null when the tutorial has no entry for the step, so callers check before asking whether its
    // hint is active.
    Step* View(S step) const {
        const auto found = process_->GetSteps().find(step);
        return found != process_->GetSteps().end() ? found->second.Get() : nullptr;
    }

    static std::vector<Engine::GameObject*> CellObjects() {
        return Engine::GameObject::FindGameObjectsWithTag(Cell::TAG, true);
    }
    // Reads which cells are switched on right now. With 64 active cells the result is All(), with
    // none it equals None(), and with two it holds just those two positions.
    static CellsOn CurrentCells() {
        CellsOn on;
        int count = 0;
        for (Engine::GameObject* object : CellObjects()) {
            if (object->IsActiveSelf()) {
                ++count;
                on.only.push_back(object->GetComponent<Cell>()->Pos());
            }
        }
        if (count == kCellCount) {
            return CellsOn::All();
        }
        // Column first, then row, so (4,3) comes before (4,4) and (5,2) after both. The order in
        // which the objects were found then has no effect on comparisons.
        std::sort(on.only.begin(), on.only.end(),
                  [](Pos2 a, Pos2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
        return on;
    }

    void OnStepCompleted(S step) {
        // Steps numbered from BeforeShipUpgradeMainPage upward are ignored, so flags_ ends with
        // the match's own steps even if the tutorial goes on in the menu.
        if (static_cast<int>(step) >= static_cast<int>(S::BeforeShipUpgradeMainPage)) {
            return;
        }
        const GameProcess* board = Board();
        const GameInterface* hud = Hud();
        // Taken inside the event, because the frames that follow could already change the input
        // state or show another hint.
        if (step == S::AfterEndMatch) {
            inputAtEnd_ = InputHandler::Enabled();
            hintAtEnd_ = AnyHintActive();
        }
        // With no board the cells count as None(), and with no HUD the manual pause as false, so a
        // step announced after the scene is gone can still be recorded.
        flags_.push_back({step, process_->IsBlockoutActive(), hud != nullptr && hud->IsManualPause(),
                          board != nullptr && board->IsTimePause(),
                          board != nullptr ? CurrentCells() : CellsOn::None()});
    }

    // The scene point of a line's chip back to its cell.
    static Pos2 CellAt(const GameProcess& board, Engine::Vector3 point) {
        // Chooses the nearest of the 64 cell centres by squared distance in x and y; depth is
        // ignored. nonePos means that no cell has been compared yet, so (0,0) is taken first
        // whatever its distance.
        Pos2 best = Pos2::nonePos;
        float bestDistance = 0.0f;
        for (int col = 0; col < 8; ++col) {
            for (int row = 0; row < 8; ++row) {
                const Engine::Vector3 centre =
                    board.GetTransform()->TransformPoint(board.GetGrid().GetCellPosition(col, row));
                const float d =
                    (centre.x - point.x) * (centre.x - point.x) + (centre.y - point.y) * (centre.y - point.y);
                if (best == Pos2::nonePos || d < bestDistance) {
                    best = Pos2(col, row);
                    bestDistance = d;
                }
            }
        }
        return best;
    }

    // Keeps lines from round one that have withCombo set. The three prescribed swaps fall in that
    // round; lines the player makes freely in later rounds would make the list unpredictable.
    void OnLine(const ChipMatchInfo& info) {
        const GameProcess* board = Board();
        if (board == nullptr || board->GetRound() == nullptr || board->GetRound()->Number() != 1 ||
            !info.withCombo) {
            return;
        }
        Line line{info.chipType, {}};
        for (const Engine::Vector3& point : info.chipPositions) {
            line.cells.push_back(CellAt(*board, point));
        }
        std::sort(line.cells.begin(), line.cells.end(),
                  [](Pos2 a, Pos2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
        lines_.push_back(std::move(line));
    }

    // One frame of the player.
    void Act() { player_.Act(*process_); }
    bool AnyHintActive() const { return TutorialMatchPlayer::AnyHintActive(*process_); }

    // Checks the condition before each frame, then lets the player act and runs the frame. The
    // last check covers the final frame, so a limit of 1 tests the condition twice. False means
    // that the limit ran out.
    bool Play(const std::function<bool()>& condition, int limit) {
        for (int frame = 0; frame < limit; ++frame) {
            if (condition()) {
                return true;
            }
            Act();
            runner.Step();
        }
        return condition();
    }

    // Constructed with the fixture, so its address is known when SetUp passes ApiUrl() to the
    // network.
    TestSupport::FakeGameServer server_{kFirstSalt};
    std::vector<Flags> flags_;
    std::vector<Line> lines_;
    std::vector<E_BoostType> boostPresses_;
    TutorialMatchPlayer player_;
    // Empty until a switch away from a board is seen, which keeps "no switch happened" apart from
    // "the hint was already gone".
    std::optional<bool> endHintAtSwitch_;
    // This and hintAtEnd_ start at the opposite of what the test expects, so a run that never
    // reaches AfterEndMatch cannot pass by default.
    bool inputAtEnd_ = false;
    bool hintAtEnd_ = true;
    int menuBuilds_ = 0;
};

// The flags after each step, as the script sets them, up to the end of round two's boosts.
std::vector<Flags> FlagsThroughRoundTwo() {
    // Each row reads step, blocker, manual pause, time pause, cells. The row for
    // Collect3BladeChips, for example, says that once the blades are collected the blocker is off,
    // no manual pause holds, the timer is held and no cell takes touches. There are 19 rows, and
    // the order is part of the check.
    const CellsOn all = CellsOn::All(), none = CellsOn::None();
    return {
        {S::BeforeTaskGame, true, true, false, all},
        {S::TaskGame, true, true, false, all},
        {S::AttackAndDefenseChips, true, false, false, all},
        {S::LuckyChip, true, false, false, all},
        {S::Collect3BladeChips, false, false, true, none},
        {S::Collect4CannonChips, false, false, true, none},
        {S::Collect3ShielChips, false, false, true, none},
        {S::Combo, false, false, false, all},
        {S::EndRound, false, true, false, all},
        {S::ScoreAttackAndDefense, false, true, false, all},
        {S::EnemyDefenseAndHp, true, false, false, all},
        {S::BeforeParrotAndOctopus, true, false, true, none},
        {S::ParrotAndOctopus, true, false, true, none},
        {S::BoostCath, true, false, true, none},
        {S::UseBoostCath, false, false, true, none},
        {S::BoostClean, true, false, true, none},
        {S::UseBoostClean, true, false, true, none},
        {S::BoostShuffle, true, false, true, none},
        {S::BoostHint, false, false, false, all},
    };
}

// Plays two matches in one fixture that differ in the strength of the player's guns and so in the
// number of rounds. The callbacks check what can be seen only during play; the recorded steps,
// lines and boosts are compared once the menu is up.
TEST_F(MatchTutorial, ANewPlayerIsLedThroughTheWholeMatchToTheMenu) {
    struct Case {
        const char* name;
        float attackModifier;
        bool overAfterRoundTwo;
    };
    for (const Case& c : {Case{"the bot afloat to round three", 0.05f, false},
                          Case{"the bot sunk in round two", 2.0f, true}}) {
        SCOPED_TRACE(c.name);
        // The tutorial process has to survive the scene switches of the first case for the second
        // one to run.
        ASSERT_TRUE(process_->GetGameObject() != nullptr);
        flags_.clear();
        lines_.clear();
        boostPresses_.clear();
        player_.Reset();
        inputAtEnd_ = false;
        hintAtEnd_ = true;
        endHintAtSwitch_.reset();
        menuBuilds_ = 0;
        // The number of settings posts is checked per case, so requests from the case before must
        // not count.
        server_.Loopback().ClearRequests();
        SetShip(c.attackModifier);
        DataManager& store = *DataManager::Instance();
        // The case before leaves the status at InProcess, and this one has to begin as a new
        // player again.
        store.UserInfo()->TutorialSettings->SetStatus(E_TutorialStatus::NotCompleted);
        store.CreateTutorialMatch();
        // Held here so that the round number can still be read after the Game scene has gone.
        const std::shared_ptr<Ornavel::Match> match = store.Match();
        ASSERT_NE(match, nullptr);

        // The checks a player's view allows while the script runs.
        std::optional<float> heldTime;
        // The callbacks gather their complaints here and the test reports them together after the
        // match, so one early mismatch does not hide later ones.
        std::vector<std::string> failures;
        const auto fail = [&failures](std::string what) { failures.push_back(std::move(what)); };
        player_.beforeSwap = [&](S step) {
            // A step other than the blade and cannon ones falls through to the shield swap.
            const auto& swap = step == S::Collect3BladeChips    ? Ornavel::Tutorial::kBladeSwap
                               : step == S::Collect4CannonChips ? Ornavel::Tutorial::kCannonSwap
                                                                : Ornavel::Tutorial::kShieldSwap;
            // The table gives the pair in the order of the drag, so a sorted copy is needed to
            // compare with CurrentCells.
            std::vector<Pos2> pair{swap[0], swap[1]};
            std::sort(pair.begin(), pair.end(),
                      [](Pos2 a, Pos2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
            if (CurrentCells() != CellsOn{false, pair}) {
                fail(ToString(step) + ": other cells take touches");
            }
            GameProcess* board = Board();
            // The first prescribed swap notes the time left, and the later ones must find exactly
            // that value. Exact comparison of floats works because a held timer does not change
            // its number.
            if (!heldTime) {
                heldTime = board->GetRound()->TimeLeft();
            } else if (board->GetRound()->TimeLeft() != *heldTime) {
                fail(ToString(step) + ": the timer ran");
            }
            // A touch that starts on a switched-off cell, and one that drags onto one, move nothing.
            const std::size_t linesBefore = lines_.size();
            const std::string before = BoardText(*board);
            // The first gesture starts on a corner cell outside the pair. The second starts on the
            // pair's second cell, which is on, and ends on its neighbour at y + 1, which is off.
            player_.QueueSwap(Pos2(0, 0), Pos2(1, 0));
            player_.QueueSwap(swap[1], Pos2(swap[1].x, swap[1].y + 1));
            // Gives the queued gestures time to play out before the board is compared.
            for (int frame = 0; frame < 6; ++frame) {
                Act();
                runner.Step();
            }
            // Three traces of an accepted touch: chips that changed place, a line that was
            // collected, and a chip left selected.
            if (BoardText(*board) != before || lines_.size() != linesBefore ||
                board->SelectedPos() != Pos2::nonePos) {
                fail(ToString(step) + ": a touch on a switched-off cell moved chips");
            }
        };
        bool endNextTapped = false;
        std::size_t linesAtCombo = 0;
        player_.beforeNext = [&](S step) {
            GameProcess* board = Board();
            // Round two has its own clock, so the reference time is taken anew here. The check at
            // BoostHint compares with this value, the one at Combo with the value from round one.
            if (step == S::ParrotAndOctopus) {
                heldTime = board->GetRound()->TimeLeft();
            }
            if (step == S::Combo) {
                // Counted before Next is tapped, so it covers the prescribed lines and the chain
                // that followed them, but nothing the player makes after the hint.
                linesAtCombo = lines_.size();
            }
            if (step == S::BoostHint || step == S::Combo) {
                // A missing reference time also counts as a failure, since it means that the step
                // which should have noted it did not come.
                if (!heldTime || board->GetRound()->TimeLeft() != *heldTime) {
                    fail(ToString(step) + ": the timer ran before the hint was closed");
                }
                if (step == S::BoostHint) {
                    const Ornavel::Game::Round& round = *board->GetRound();
                    // By this hint both scripted boosts must have been used and both debuffs must
                    // be gone from the round.
                    if (!round.IsBoostUsed(E_BoostType::Catch) || !round.IsBoostUsed(E_BoostType::Clean) ||
                        round.IsDebuffContains(E_ChipType::ParrotBuff) ||
                        round.IsDebuffContains(E_ChipType::OctopusBuff)) {
                        fail("the script's boosts did not clear the debuffs");
                    }
                }
            }
            if (step == S::EndMatch) {
                endNextTapped = true;
            }
        };

        SceneController::Instance()->LoadScene(E_SceneBuildIndex::Game, true, false);
        // Waits for the menu's build and for the last step together, as either may come first. The
        // emptiness check guards back(). The limit is 60 * 60 * 6 = 21600 frames.
        ASSERT_TRUE(Play(
            [&] { return menuBuilds_ == 1 && !flags_.empty() && flags_.back().step == S::AfterEndMatch; },
            60 * 60 * 6))
            << testing::PrintToString(flags_) << " round " << match->RoundNumber;
        EXPECT_TRUE(failures.empty()) << testing::PrintToString(failures);

        // The flags after every step.
        std::vector<Flags> expected = FlagsThroughRoundTwo();
        const CellsOn all = CellsOn::All();
        // A row shows what the next step has already done. With a third round ahead, StartRoundTwo
        // leaves the blocker off and StartRoundThree turns up with it on; with the bot sunk,
        // BeforeEndMatch follows at once and the blocker is on a row earlier. That makes 23 rows
        // or 22.
        if (!c.overAfterRoundTwo) {
            expected.push_back({S::StartRoundTwo, false, false, false, all});
            expected.push_back({S::StartRoundThree, true, false, false, all});
        } else {
            expected.push_back({S::StartRoundTwo, true, false, false, all});
        }
        expected.push_back({S::BeforeEndMatch, true, false, false, all});
        expected.push_back({S::EndMatch, true, false, false, all});
        ASSERT_FALSE(flags_.empty());
        // The last entry is taken off and checked for its step and blocker alone; its pauses and
        // cells are not compared.
        const Flags last = flags_.back();
        flags_.pop_back();
        EXPECT_EQ(flags_, expected);
        EXPECT_EQ(last.step, S::AfterEndMatch);
        EXPECT_FALSE(last.blocker);
        EXPECT_TRUE(inputAtEnd_) << "the back key works again";
        EXPECT_FALSE(hintAtEnd_);
        EXPECT_EQ(match->RoundNumber, c.overAfterRoundTwo ? 2 : 3);

        // The prescribed lines, then the chain the combo hint explains.
        ASSERT_GE(lines_.size(), 3u);
        EXPECT_GE(linesAtCombo, 4u) << "the shield line's refill sets off more lines before the combo hint";
        // The blades stand in column 5, rows 2 to 4. The cannons lie along row 4 from column 2 to
        // 5 and so reuse cell (5,4), which the blades had just cleared; the shields stand in
        // column 4.
        EXPECT_EQ(lines_[0], (Line{E_ChipType::Blades, {Pos2(5, 2), Pos2(5, 3), Pos2(5, 4)}}));
        EXPECT_EQ(lines_[1], (Line{E_ChipType::Cannon, {Pos2(2, 4), Pos2(3, 4), Pos2(4, 4), Pos2(5, 4)}}));
        EXPECT_EQ(lines_[2], (Line{E_ChipType::Shield, {Pos2(4, 2), Pos2(4, 3), Pos2(4, 4)}}));

        // Both boosts by the script alone, for a player who owns none, and none spent.
        EXPECT_EQ(boostPresses_, (std::vector<E_BoostType>{E_BoostType::Catch, E_BoostType::Clean}));
        EXPECT_EQ(store.CatchBoost(), nullptr);
        EXPECT_EQ(store.CleanBoost(), nullptr);

        // The end-panel hint until the switch began, then nothing of the tutorial is left.
        EXPECT_TRUE(endNextTapped);
        // Comparing with a filled optional fails both when the hint was gone and when no switch
        // was seen.
        EXPECT_EQ(endHintAtSwitch_, std::optional<bool>(true));
        EXPECT_EQ(SceneController::Instance()->CurrSceneBuildIndex(), E_SceneBuildIndex::Menu);

        // The status InProcess, posted once.
        EXPECT_EQ(store.UserInfo()->TutorialSettings->Status, E_TutorialStatus::InProcess);
        // The post travels through the fake server, so frames have to run until it arrives. The
        // form carries the status as a number, 1 for InProcess.
        ASSERT_TRUE(TestSupport::RunUntilTransferred(
            runner, [&] { return !server_.RequestsTo("user/tutorial_settings").empty(); }));
        const auto sent = server_.RequestsTo("user/tutorial_settings");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].FormValue("tutorial_settings"), R"({"status":1})");

        // Whatever the menu load started is no concern of the match.
        SceneController::Instance()->Finish();
        // The next case loads a scene of its own, so this load has to end first, within 600
        // frames.
        ASSERT_TRUE(runner.RunUntil([] { return !SceneController::Instance()->IsLoad(); }, 600));
        process_->StopTutorial();
    }
}

// Start loaded again in the middle of the match (a server error's reload, stale data): the chain
// that ran ends at the switch and puts back what it had set, nothing of it goes on behind the
// loading screen, and the replayed match runs one chain from its first step.
TEST_F(MatchTutorial, AStartReloadMidMatchEndsTheChainAndTheReplayRunsOneChain) {
    // The three cases stop the script in different states. By the table, BeforeTaskGame has the
    // blocker and the manual pause on, LuckyChip the blocker alone, and ParrotAndOctopus the
    // blocker, the held timer and no cells, so between them each kind of setting has to be put
    // back.
    struct Case {
        const char* name;
        S interruptAfter;  // the switch comes once this step announced itself
    };
    for (const Case& c : {Case{"a hint shown over the held banner", S::BeforeTaskGame},
                          Case{"a prescribed swap with the timer held", S::LuckyChip},
                          Case{"round two, the debuffs explained", S::ParrotAndOctopus}}) {
        SCOPED_TRACE(c.name);
        // With the weak guns the bot stays afloat, so the match is still running when round two's
        // boosts come.
        SetShip(0.05f);
        flags_.clear();
        boostPresses_.clear();
        player_.Reset();
        DataManager& store = *DataManager::Instance();
        store.CreateTutorialMatch();
        SceneController::Instance()->LoadScene(E_SceneBuildIndex::Game, true, false);
        ASSERT_TRUE(Play(
            [&] {
                // Searches the whole record rather than its last entry, since several steps may be
                // announced within one frame.
                return std::any_of(flags_.begin(), flags_.end(),
                                   [&](const Flags& f) { return f.step == c.interruptAfter; });
            },
            60 * 60 * 3));

        // What the scene switch finds on the old match the moment it begins.
        std::optional<Flags> atSwitch;
        bool keysAtSwitch = false;
        bool hintAtSwitch = true;
        // Subscribed by hand and removed right after the switch, because the callback refers to
        // local variables of this loop pass and must not fire during the replay.
        const Engine::EventToken token = SceneController::onBeforeSceneLoaded.Subscribe([&] {
            const GameProcess* board = Board();
            const GameInterface* hud = Hud();
            // StartOrSkipTutorial only fills the step field here, so that the whole state can be
            // compared as one Flags value; the expected value uses the same step.
            atSwitch = Flags{S::StartOrSkipTutorial, process_->IsBlockoutActive(),
                             hud != nullptr && hud->IsManualPause(), board != nullptr && board->IsTimePause(),
                             board != nullptr ? CurrentCells() : CellsOn::None()};
            keysAtSwitch = InputHandler::Enabled();
            hintAtSwitch = AnyHintActive();
        });
        // Emptied before the switch, so a step recorded from here until the replay can only come
        // from the old chain.
        flags_.clear();
        SwitchTo(E_SceneBuildIndex::Start);
        SceneController::onBeforeSceneLoaded.Unsubscribe(token);
        ASSERT_TRUE(atSwitch.has_value());
        EXPECT_EQ(*atSwitch, (Flags{S::StartOrSkipTutorial, false, false, false, CellsOn::All()}));
        EXPECT_TRUE(keysAtSwitch) << "the keys work on the loading screen";
        EXPECT_FALSE(hintAtSwitch) << "no hint over the loading screen";
        // Another 120 frames give a leftover of the old chain the chance to show itself.
        runner.RunFrames(120);
        EXPECT_TRUE(flags_.empty()) << "no step of the old chain goes on: " << testing::PrintToString(flags_);
        EXPECT_FALSE(process_->IsBlockoutActive());
        EXPECT_TRUE(InputHandler::Enabled());

        // The replay: one chain from the first step, its banner and round going ahead.
        boostPresses_.clear();
        player_.Reset();
        // The replay gets a match of its own, so nothing of the interrupted one carries over into
        // its rounds.
        store.CreateTutorialMatch();
        SceneController::Instance()->LoadScene(E_SceneBuildIndex::Game, true, false);
        ASSERT_TRUE(Play(
            [&] {
                return std::any_of(flags_.begin(), flags_.end(),
                                   [](const Flags& f) { return f.step == S::BoostHint; });
            },
            60 * 60 * 4))
            << testing::PrintToString(flags_);
        // The record must hold exactly the 19 rows in order; a second chain running alongside
        // would add steps or disturb the flags.
        EXPECT_EQ(flags_, FlagsThroughRoundTwo());
        EXPECT_EQ(boostPresses_, (std::vector<E_BoostType>{E_BoostType::Catch, E_BoostType::Clean}))
            << "the boosts pressed once each, in round two";

        // Leaves the Game scene and stops the chain in the middle of the match, so the next case
        // starts with neither a board nor a running script.
        SwitchTo(E_SceneBuildIndex::Start);
        process_->StopTutorial();
    }
}

}  // namespace
}  // namespace TutorialTest
