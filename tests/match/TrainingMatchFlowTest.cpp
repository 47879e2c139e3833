/*
 * Plays training matches in the real Game scene with no server, using a simple automatic player
 * for the board. The fixture fills the shared store with a ship, a user and a location, then
 * records the events of the scene, the board and the interface in a log. A test creates the
 * training match before loading the scene, and Play() then steps frames, making moves and pressing
 * the menu button when it can. The tests cover the full course of three rounds, the board moving
 * with its panel, boosts, and the hint delay given by a potion.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/scenes/E_SceneBuildIndex.h"
#include "ui/scenes/SceneController.h"
#include "data/DataManager.h"
#include "data/cosmetics/Location.h"
#include "data/cosmetics/LocationType.h"
#include "data/ships/Ship.h"
#include "data/ships/ShipType.h"
#include "data/stuff/Stuff.h"
#include "data/stuff/StuffType.h"
#include "data/stuff/UsedStuff.h"
#include "data/player/UserInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/match/GameController.h"
#include "game/match/GameInterface.h"
#include "game/board/GameProcess.h"
#include "game/board/Grid.h"
#include "game/board/Cell.h"
#include "game/board/Chip.h"
#include "game/hud/Panels.h"
#include "data/match/Match.h"
#include "support/MoveTarget.h"
#include "data/player/TutorialSettings.h"
#include "ui/WindowTestFixture.h"

namespace MatchTest {
namespace {

using Ornavel::DataManager;
using Ornavel::E_MatchStatus;
using Ornavel::Match;
using Ornavel::Core::E_SceneBuildIndex;
using Ornavel::Core::SceneController;
using Ornavel::Game::GameController;
using Ornavel::Game::GameInterface;
using Ornavel::Game::GameProcess;
using Ornavel::Game::Grid;
using Ornavel::Game::Pos2;

constexpr int kShipType = 3;

// Plays the first possible move whenever the board stands still.
void PlayAMove(GameProcess& process) {
    // Input waits until the round is in play and the chips have stopped. Play() calls this before
    // every frame, so a skipped call is simply tried again on the next one.
    if (!process.IsPlay() || !process.IsAllChipsStopped() || process.IsShuffling()) {
        return;
    }
    const std::vector<Grid::PossibleMove>& all = process.GetGrid().GetPossibleChipMatches(true);
    // With no move on the board there is nothing to enter, and front() below needs at least one
    // element.
    if (all.empty()) {
        return;
    }
    // Copied out of the list, so that the positions stay valid whatever the input below does to
    // the board and its list of moves.
    const Grid::PossibleMove move = all.front();
    // A move of a single position is a tap: a press on the chip and then a release with no
    // position. A longer move is a swap of its third position, index 2, with the target worked out
    // by MoveTarget().
    if (move.size() == 1) {
        process.InputPos(move[0], true);
        process.InputPos(Pos2::nonePos, false);
        return;
    }
    process.SwapChips(move[2], TestSupport::MoveTarget(move));
}

// Keeps the log, the match status seen at each round result and the number of menu builds. The
// store and the static events are shared between tests, so TearDown() has to undo what SetUp()
// puts into either.
class TrainingMatchFlow : public WindowTest::MainScene {
protected:
    void RegisterExtras() override {
        // The menu has no builder of its own yet: an empty scene stands for it.
        Engine::SceneManager::RegisterScene(static_cast<int>(E_SceneBuildIndex::Menu), "Menu",
                                            [this](Engine::Scene&) { ++menuBuilds_; });
    }

    void SetUp() override {
        MainScene::SetUp();
        // The store is filled before any match is created, since the tests call
        // CreateTrainingMatch() directly afterwards with no further preparation.
        DataManager& store = *DataManager::Instance();
        auto type = std::make_shared<Ornavel::ShipType>();
        type->Id = kShipType;
        type->Hp = 100;
        // A weak gun, so that the bot stays afloat until the last round.
        type->AttackModifier = 0.05f;
        type->DefenseModifier = 1.0f;
        // The ship type and the ship are stored under the same key, 3, and the ship points to the
        // type object made above.
        Ornavel::ShipsTopic::ShipTypeMap types;
        types.Set(kShipType, type);
        store.SetShipTypes(types);
        Ornavel::ShipsTopic::ShipMap ships;
        ships.Set(kShipType, std::make_shared<Ornavel::Ship>(type));
        store.SetShips(ships);
        store.SetUserInfo(
            std::make_shared<Ornavel::UserInfo>(
                1, "NL", "Anne", "anne77", "", false,
                std::make_shared<Ornavel::TutorialSettings>(Ornavel::E_TutorialStatus::Completed), "",
                Ornavel::Network::E_SocialType::None, 12, 0, 0, 0, 0, "organic"),
            nullptr);
        Ornavel::CosmeticsTopic::LocationMap locations;
        // Two numbers are in play: the map entry has the key 24, which is also the number given to
        // the location type, while the location itself is numbered 604 and is selected by that
        // number below.
        locations.Set(24, std::make_shared<Ornavel::Location>(604, std::make_shared<Ornavel::LocationType>(
                                                                       24, Ornavel::E_LocationRarity(1), 1)));
        store.SetLocations(locations);
        store.SetCurrLocationWithId(604);

        GameController::onResultRoundReceived.Subscribe([this](std::shared_ptr<Match> match) {
            log_.Add("result " + std::to_string(match->RoundNumber));
            // The status is copied at the moment of the result, because the match object goes on
            // changing and would show only its last status afterwards.
            statuses_.push_back(match->MatchStatus);
        });
        SceneController::onPreloaderHided.Subscribe([this] { log_.Add("preloader hided"); });
        GameProcess::onRoundBeforeStarted.Subscribe(
            [this](Ornavel::Game::Round& round) { log_.Add("round " + std::to_string(round.Number())); });
        GameProcess::onRoundStarted.Subscribe([this] { log_.Add("round started"); });
        GameInterface::onBattleStarted.Subscribe([this] { log_.Add("battle"); });
        GameInterface::onEndPanelShowed.Subscribe([this] { log_.Add("end panel"); });
        DataManager::onMatchEnded.Subscribe([this](std::shared_ptr<Match>) { log_.Add("match ended"); });
    }

    void TearDown() override {
        // The handlers capture this fixture, so they are removed before it is destroyed. Some of
        // these events could otherwise still be raised while the base class takes the scene down.
        GameController::onResultRoundReceived.Clear();
        SceneController::onPreloaderHided.Clear();
        GameProcess::onRoundBeforeStarted.Clear();
        GameProcess::onRoundStarted.Clear();
        GameInterface::onBattleStarted.Clear();
        GameInterface::onEndPanelShowed.Clear();
        DataManager::onMatchEnded.Clear();
        DataManager& store = *DataManager::Instance();
        // Stock, used items and item types are reset for every test, though only some tests set
        // them, so that a potion or boost from one cannot affect the next.
        store.SetShips({});
        store.SetShipTypes({});
        store.SetLocations({});
        store.SetStuffs({});
        store.SetUsedStuffs({});
        store.SetStuffTypes({});
        store.SetUserInfo(nullptr, nullptr);
        MainScene::TearDown();
    }

    // Frames until the condition holds, the auto-player moving and pressing the end panel's menu
    // button; false after `limit` frames.
    bool Play(const std::function<bool()>& condition, int limit) {
        // The condition is checked before each frame and once more after the last, so an event
        // raised by the final frame still counts. The objects are looked up anew each time because
        // the scene can be replaced between frames.
        for (int frame = 0; frame < limit; ++frame) {
            if (condition()) {
                return true;
            }
            if (auto* process = Engine::GameObject::FindObjectOfType<GameProcess>()) {
                PlayAMove(*process);
            }
            // The press is repeated every frame while the interface exists. That makes it harmless
            // for the panel to refuse early presses, and it stops by itself once the game scene is
            // gone.
            if (auto* hud = Engine::GameObject::FindObjectOfType<GameInterface>();
                hud && log_.Count("end panel") > 0) {
                hud->MenuButton_OnClick();
            }
            runner.Step();
        }
        return condition();
    }

    WindowTest::EventLog log_;
    std::vector<E_MatchStatus> statuses_;
    int menuBuilds_ = 0;
};

TEST_F(TrainingMatchFlow, AWholeTrainingMatchRunsFromThePreloaderToTheMenu) {
    DataManager& store = *DataManager::Instance();
    store.CreateTrainingMatch();
    // Held by the test, since the store has dropped the match by the end and the final round
    // number and status are read from here.
    const std::shared_ptr<Match> match = store.Match();
    ASSERT_NE(match, nullptr);
    SceneController::Instance()->LoadScene(E_SceneBuildIndex::Game, true, false);

    // The first round is set up by the preloader's hiding, not before.
    ASSERT_TRUE(Play([&] { return log_.Count("preloader hided") == 1 || log_.Count("round 1") == 1; }, 600));
    // The wait ends at whichever entry comes first, and both are required here. The hiding of the
    // preloader and the setup of round 1 must therefore happen within one frame, in this order.
    EXPECT_EQ(log_.Names(), (std::vector<std::string>{"preloader hided", "round 1"}));
    ASSERT_NE(Engine::GameObject::FindObjectOfType<GameController>(), nullptr);

    // Three rounds of a minute at most, with the exchanges and battles between them.
    ASSERT_TRUE(Play([&] { return menuBuilds_ == 1; }, 60 * 60 * 5)) << testing::PrintToString(log_.Names());
    EXPECT_EQ(SceneController::Instance()->CurrSceneBuildIndex(), E_SceneBuildIndex::Menu);
    EXPECT_EQ(Engine::GameObject::FindObjectOfType<GameController>(), nullptr)
        << "the game scene was unloaded";

    const std::vector<std::string> names = log_.Names();
    const int rounds = match->RoundNumber;
    ASSERT_EQ(rounds, 3);
    // For three rounds the list has 1 + 3 * 4 + 3 = 16 entries: the first hiding, four entries for
    // each round, and the end panel, the end of the match and the second hiding.
    std::vector<std::string> expected = {"preloader hided"};
    for (int n = 1; n <= rounds; ++n) {
        expected.push_back("round " + std::to_string(n));
        expected.push_back("round started");
        expected.push_back("result " + std::to_string(n));
        expected.push_back("battle");
    }
    expected.push_back("end panel");
    expected.push_back("match ended");
    expected.push_back("preloader hided");
    // The manual menu load keeps the preloader until the menu finishes.
    ASSERT_TRUE(Play([&] { return menuBuilds_ == 1 && SceneController::Instance()->IsManual(); }, 10));
    // The last "preloader hided" entry can only be waited for after this call. The full log is
    // compared after that, not when the menu is first built.
    SceneController::Instance()->Finish();
    ASSERT_TRUE(Play([&] { return log_.Count("preloader hided") == 2; }, 600));
    EXPECT_EQ(log_.Names(), expected);
    // Each result but the last must leave the match running. With three results, the entries 0 and
    // 1 are Started and the entry 2 is Ended.
    for (std::size_t i = 0; i + 1 < statuses_.size(); ++i) {
        EXPECT_EQ(statuses_[i], E_MatchStatus::Started);
    }
    EXPECT_EQ(statuses_.back(), E_MatchStatus::Ended);
    EXPECT_EQ(match->MatchStatus, E_MatchStatus::Ended);
    EXPECT_EQ(store.Match(), nullptr);
    ASSERT_TRUE(store.MatchRewards());
    EXPECT_TRUE(store.MatchRewards()->empty()) << "a training match grants nothing";
}

// The board belongs to the play panel: it leaves the screen with the panel for the battle, comes
// back with it for the next round, and slides with the panel's background while it animates.
TEST_F(TrainingMatchFlow, TheBoardHidesComesBackAndSlidesWithThePlayPanel) {
    DataManager& store = *DataManager::Instance();
    store.CreateTrainingMatch();
    SceneController::Instance()->LoadScene(E_SceneBuildIndex::Game, true, false);
    // Starts from a round in play, when the board is filled and its panel is on the screen.
    ASSERT_TRUE(Play([&] { return log_.Count("round started") == 1; }, 60 * 10));
    auto* process = Engine::GameObject::FindObjectOfType<GameProcess>();
    auto* panel = Engine::GameObject::FindObjectOfType<Ornavel::Game::UI::PlayPanel>();
    ASSERT_TRUE(process && panel);
    Engine::Transform* chips = panel->Chips();
    ASSERT_NE(chips, nullptr);
    // Looks up the chip and the cell at every call, because the moves made by the automatic player
    // replace chips and a stored pointer could go stale. Being active in the hierarchy also takes
    // the parents into account, so hiding the panel is enough to hide both.
    const auto boardShown = [&] {
        const auto* chip = process->GetChip(Pos2(3, 3));
        const auto* cell = process->GetGrid().GetCell(Pos2(3, 3));
        return chip != nullptr && cell != nullptr && chip->GetGameObject()->IsActiveInHierarchy() &&
               cell->GetGameObject()->IsActiveInHierarchy();
    };
    EXPECT_TRUE(boardShown());
    EXPECT_TRUE(process->GetChip(Pos2(3, 3))->GetTransform()->IsChildOf(chips)) << "the chips stand in it";
    EXPECT_TRUE(process->GetGrid().GetCell(Pos2(3, 3))->GetTransform()->IsChildOf(chips))
        << "and so do the touch cells";

    // Hidden for the battle. The round's minute runs out, then the board settles its last cascades
    // (a few seconds when the timer stops in the middle of one) before the battle panel and the
    // training side's answer: two minutes of frames bound all of it.
    ASSERT_TRUE(Play([&] { return log_.Count("battle") == 1; }, 60 * 120)) << testing::PrintToString(log_.Names());
    EXPECT_FALSE(boardShown()) << "the battle is shown without the board";
    // Only the visible parts are hidden. The process component has to stay enabled, as it is the
    // same object that runs the second round.
    EXPECT_TRUE(process->IsActiveAndEnabled()) << "the board loop itself stays";

    // Back for round two, sliding in with the background.
    bool slid = false;
    ASSERT_TRUE(Play(
        [&] {
            // Done once, on a frame where the panel is animating but its background stands at x 0.
            // The shift below then starts from a known place and puts the background back where it
            // was.
            if (!slid && panel->IsAnimated() && panel->Background()->LocalPosition().x == 0.0f) {
                Engine::Vector3 at = panel->Background()->LocalPosition();
                at.x = 240.0f;
                panel->Background()->SetLocalPosition(at);
                // The board picks up the background's position during a frame, so one has to run
                // between moving the background and reading the chips. This step comes on top of
                // those counted by Play().
                runner.Step();
                EXPECT_FLOAT_EQ(chips->LocalPosition().x, 240.0f) << "the board follows the background";
                at.x = 0.0f;
                panel->Background()->SetLocalPosition(at);
                slid = true;
            }
            return log_.Count("round started") == 2;
        },
        60 * 30));
    // Without this check the test would also pass if the panel never animated and the comparison
    // inside the condition never ran.
    EXPECT_TRUE(slid) << "the panel animated on its way back";
    EXPECT_TRUE(boardShown());
    EXPECT_FLOAT_EQ(chips->LocalPosition().x, 0.0f);
}

TEST_F(TrainingMatchFlow, ABoostWorksInTrainingWithoutBeingSpentAndAnEmptyStockDoesNothing) {
    DataManager& store = *DataManager::Instance();
    Ornavel::StuffMap stuffs;
    // The hint has a stock of 2 and the shuffle a stock of 0, so one press tests a boost that
    // works and the other a boost that cannot.
    stuffs.Set(Ornavel::E_StuffTypeId::BoostHint,
               std::make_shared<Ornavel::Stuff>(Ornavel::E_StuffTypeId::BoostHint, 2));
    stuffs.Set(Ornavel::E_StuffTypeId::BoostShuffle,
               std::make_shared<Ornavel::Stuff>(Ornavel::E_StuffTypeId::BoostShuffle, 0));
    store.SetStuffs(stuffs);
    store.CreateTrainingMatch();
    SceneController::Instance()->LoadScene(E_SceneBuildIndex::Game, true, false);
    ASSERT_TRUE(Play([&] { return log_.Count("round started") == 1; }, 60 * 10));
    auto* process = Engine::GameObject::FindObjectOfType<GameProcess>();
    auto* hud = Engine::GameObject::FindObjectOfType<GameInterface>();
    ASSERT_TRUE(process && hud);
    using Ornavel::Game::E_BoostType;
    EXPECT_EQ(hud->BoostCount(E_BoostType::Hint), 2);
    EXPECT_TRUE(hud->IsBoostActive(E_BoostType::Hint));
    EXPECT_EQ(hud->BoostCount(E_BoostType::Shuffle), 0);
    EXPECT_FALSE(hud->IsBoostActive(E_BoostType::Shuffle));

    // The event is raised although the button is inactive, which shows that the empty stock is
    // respected behind the button as well.
    GameInterface::onBoostButtonClicked.Raise(E_BoostType::Shuffle);
    EXPECT_FALSE(process->GetRound()->IsBoostUsed(E_BoostType::Shuffle));
    GameInterface::onBoostButtonClicked.Raise(E_BoostType::Hint);
    EXPECT_TRUE(process->GetRound()->IsBoostUsed(E_BoostType::Hint));
    // The round remembers the use, but the stock stays at 2 in the store and on the button. The
    // button still turns inactive, so it depends on the round as well as on the count.
    EXPECT_EQ(store.HintBoost()->Count, 2);
    EXPECT_EQ(hud->BoostCount(E_BoostType::Hint), 2);
    EXPECT_FALSE(hud->IsBoostActive(E_BoostType::Hint)) << "once per round";
}

TEST_F(TrainingMatchFlow, AnActiveNewbiePotionSetsTheSingleHintDelay) {
    using Ornavel::E_StuffTypeId;
    DataManager& store = *DataManager::Instance();
    // The pass without the potion comes first, while the store has neither potion types nor used
    // items; the second pass adds both and starts a new match.
    for (const bool withPotion : {false, true}) {
        SCOPED_TRACE(withPotion);
        if (withPotion) {
            // The potion needs two entries: the type, whose last argument is the delay of 2.5, and
            // the used item that makes it active for the player.
            Ornavel::StuffTypeMap types;
            types.Set(E_StuffTypeId::PotionNewbie,
                      std::make_shared<Ornavel::PotionStuffType>(
                          E_StuffTypeId::PotionNewbie, std::vector<std::shared_ptr<Ornavel::Stuff>>{},
                          std::vector<std::shared_ptr<Ornavel::Stuff>>{}, true, Ornavel::E_StuffGroup(0), 0,
                          0, 10, 2.5f));
            store.SetStuffTypes(types);
            Ornavel::UsedStuffMap used;
            used.Set(E_StuffTypeId::PotionNewbie,
                     std::make_shared<Ornavel::UsedStuff>(E_StuffTypeId::PotionNewbie, 3));
            store.SetUsedStuffs(used);
        }
        store.CreateTrainingMatch();
        SceneController::Instance()->LoadScene(E_SceneBuildIndex::Game, true, false);
        // The log is not cleared between the passes, so the first round of the second match is the
        // second "round started" entry.
        ASSERT_TRUE(Play([&] { return log_.Count("round started") == (withPotion ? 2 : 1); }, 60 * 10));
        auto* controller = Engine::GameObject::FindObjectOfType<GameController>();
        ASSERT_NE(controller, nullptr);
        // Both delays, 2.5 and 4.0, are exact in binary floating point, so comparing them for
        // equality is sound.
        EXPECT_EQ(controller->SingleHintDelay(), withPotion ? 2.5f : 4.0f);
    }
}

}  // namespace
}  // namespace MatchTest
