/*
 * Checks that the tutorial's first board is filled from a fixed script and that no boost can be
 * used on it. The test builds a board without a scene, asks the tutorial behaviour for the
 * settings of the round and compares each chip with the script.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "data/player/PlayerInfo.h"
#include "data/ships/ShipInfo.h"
#include "game/BoardFixture.h"
#include "game/board/Chip.h"
#include "data/match/Match.h"
#include "game/match/TutorialMatchBehavior.h"

namespace MatchTest {
namespace {

using Ornavel::Game::E_BoostType;
using Ornavel::Game::E_ChipType;
using Ornavel::Game::Pos2;
using Ornavel::Game::MatchBehavior::TutorialMatchBehavior;

std::shared_ptr<Ornavel::PlayerInfo> Card() {
    return std::make_shared<Ornavel::PlayerInfo>(
        false, "", "NL", "Anne", 1, 100, false,
        std::make_shared<Ornavel::ShipInfo>(0, 3, 1, 0, 0, std::vector<Ornavel::E_SkinPropertyType>()),
        nullptr, nullptr, 1, 1, 1, 1);
}

TEST(TutorialBoard, TheFirstBoardComesFromTheChipScriptAndTakesNoBoost) {
    BoardFixture::Board board;
    // No ship catalogue here: the behaviour reports that it counts the modifiers as 1.
    TestSupport::LogCapture log;
    auto settings = std::make_shared<const Ornavel::MatchSettings>(3, 60.0f, true, BoardFixture::AllKinds());
    auto match =
        std::make_shared<Ornavel::Match>(Ornavel::E_MatchType::Tutorial, 0, Card(), Card(), 1,
                                         Ornavel::BotInfo(1, 3, 0, 1, 17, 18, 10, 11, 0.0f), std::nullopt);
    TutorialMatchBehavior behavior(match, settings, board.device);
    // The order of these calls matters: Init() creates the round that GetRoundSettings() is asked
    // about, and the settings must be in place before StartRound() fills the board.
    board.process->Init(settings, 0, nullptr);
    board.process->SetRoundSettings(behavior.GetRoundSettings(*board.process->GetRound()));
    board.process->StartRound();

    const auto& script = TutorialMatchBehavior::kFirstRoundChipScript;
    // The lucky kind is drawn first, then the board column by column from the bottom up.
    EXPECT_EQ(board.process->GetRound()->LuckyChipType(), script[0]);
    for (int col = 0; col < 8; ++col) {
        for (int row = 0; row < 8; ++row) {
            SCOPED_TRACE(testing::Message() << "cell " << col << "," << row);
            ASSERT_NE(board.At(col, row), nullptr);
            // Entry 0 is the lucky kind, so the board begins at entry 1 with eight entries per
            // column. Column 2, row 3 is entry 1 + 2 * 8 + 3 = 20, and the last cell is entry 64.
            EXPECT_EQ(board.At(col, row)->ChipType(), script[static_cast<std::size_t>(1 + col * 8 + row)]);
        }
    }
    for (E_BoostType kind :
         {E_BoostType::Catch, E_BoostType::Clean, E_BoostType::Shuffle, E_BoostType::Hint}) {
        EXPECT_FALSE(board.process->CanUseBoost(kind));
    }
}

}  // namespace
}  // namespace MatchTest
