#pragma once
// A board in a headless match scene at 60 frames a second, with the built-in chip templates and a
// scripted chip stream: tests write the first board as text (rows from the top down, see
// BoardText.h) and the kinds the refills draw, in draw order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/loop/Input.h"
#include "game/BoardText.h"
#include "game/board/Cell.h"
#include "game/board/Chip.h"
#include "game/board/ChipTemplates.h"
#include "data/match/Config.h"
#include "game/board/GameProcess.h"
#include "game/rules/MatchSettings.h"
#include "game/rules/RoundSettings.h"
#include "game/ScriptedRandom.h"
#include "game/battle/SkinPropertyHandler.h"
#include "support/LogCapture.h"

namespace BoardFixture {

using Ornavel::MatchSettings;
using Ornavel::Game::Chip;
using Ornavel::Game::E_ChipStatus;
using Ornavel::Game::E_ChipType;
using Ornavel::Game::GameProcess;
using Ornavel::Game::Pos2;
using Ornavel::Game::RoundSettings;

// Every kind from Wheel to Tincan has a template on the board.
inline std::vector<E_ChipType> AllKinds() {
    std::vector<E_ChipType> kinds;
    for (int n = 0; n <= static_cast<int>(E_ChipType::Tincan); ++n)
        kinds.push_back(static_cast<E_ChipType>(n));
    return kinds;
}

// A board of seven kinds without any line or move: kind (col + 2 * row) mod 7. Tests change a few
// cells to give it the moves they need.
inline std::vector<std::string> PlainRows() {
    std::vector<std::string> rows;
    for (int row = 7; row >= 0; --row) {
        std::string line;
        for (int col = 0; col < 8; ++col)
            line += static_cast<char>('0' + (col + 2 * row) % 7);
        rows.push_back(line);
    }
    return rows;
}

// Sets cell (col, row) of rows written from the top down.
inline void Put(std::vector<std::string>& rows, int col, int row, char kind);

// The plain board with one move in its top right corner, out of the way of the tests' own moves,
// so that a board still has a move after them: (5, 6) swapped up makes three Cannons (3) in row 7.
inline std::vector<std::string> SpareRows() {
    std::vector<std::string> rows = PlainRows();
    Put(rows, 6, 7, '3');
    Put(rows, 7, 7, '3');
    return rows;
}

inline void Put(std::vector<std::string>& rows, int col, int row, char kind) {
    rows[static_cast<std::size_t>(7 - row)][static_cast<std::size_t>(col)] = kind;
}

struct Options {
    float roundTime = 60.0f;
    bool luckyChipEnabled = true;
    // The lucky kind when the lucky chip is enabled; Tincan so that no ordinary line is lucky.
    E_ChipType lucky = E_ChipType::Tincan;
    std::vector<E_ChipType> possibleBuffs;
    std::vector<E_ChipType> activeDebuffs;
    bool isBoostEnabled = true;
    std::shared_ptr<const Ornavel::Game::SkinPropertyHandler> skin;
};

class Board {
public:
    Engine::HeadlessRunner runner;
    ScriptedRandom device;
    GameProcess* process = nullptr;
    std::shared_ptr<std::vector<E_ChipType>> debuffs;

    Board() {
        Ornavel::Game::RegisterChipTemplates();
        process = Engine::GameObject::Create("GameProcess")->AddComponent<GameProcess>(device);
    }
    ~Board() {
        GameProcess::onRoundBeforeStarted.Clear();
        GameProcess::onRoundStarted.Clear();
        GameProcess::onRoundBeforeEnded.Clear();
        GameProcess::onRoundEnded.Clear();
        GameProcess::onRoundTimeChanged.Clear();
        GameProcess::onNoMoreSteps.Clear();
        GameProcess::onAttackChanged.Clear();
        GameProcess::onDefenseChanged.Clear();
        GameProcess::onDebuffDisabled.Clear();
        GameProcess::onChipMatchCollected.Clear();
        GameProcess::onAllChipsStopped.Clear();
    }

    // Sets the round up on the scripted first board and refills; the board stands still.
    void SetUp(const std::vector<std::string>& rowsTopDown, std::string_view refills = "",
               const Options& options = {}) {
        auto settings =
            std::make_shared<const MatchSettings>(5, options.roundTime, options.luckyChipEnabled, AllKinds());
        process->Init(settings, 7, options.skin);
        std::vector<E_ChipType> script;
        if (options.luckyChipEnabled)
            script.push_back(options.lucky);
        for (int col = 0; col < 8; ++col)
            for (int row = 0; row < 8; ++row)
                script.push_back(BoardText::KindOf(rowsTopDown[static_cast<std::size_t>(7 - row)][col]));
        if (!options.luckyChipEnabled)
            script.push_back(E_ChipType::Boot);  // entry 65 is never drawn
        for (char c : refills)
            script.push_back(BoardText::KindOf(c));
        // Past the script the refills alternate two kinds that make no line of their own.
        for (int i = 0; i < 400; ++i)
            script.push_back(i % 2 == 0 ? E_ChipType::Boot : E_ChipType::Tincan);
        debuffs = std::make_shared<std::vector<E_ChipType>>(options.activeDebuffs);
        process->SetRoundSettings(
            RoundSettings(options.possibleBuffs, debuffs, options.isBoostEnabled, script));
        std::string expected;
        for (const std::string& row : rowsTopDown)
            expected += (expected.empty() ? "" : "/") + row;
        ASSERT_EQ(Text(), expected) << "the scripted board must have no line and a move";
    }

    void Start(const std::vector<std::string>& rowsTopDown, std::string_view refills = "",
               const Options& options = {}) {
        SetUp(rowsTopDown, refills, options);
        process->StartRound();
    }

    // The kinds standing in the cells, rows from the top down joined by '/'; '.' for none.
    std::string Text() const {
        std::string text;
        for (int row = 7; row >= 0; --row) {
            for (int col = 0; col < 8; ++col) {
                const Chip* chip = process->GetChip(Pos2(col, row));
                Ornavel::Game::ChipData data;
                data.isNull = chip == nullptr;
                if (chip != nullptr)
                    data.chipType = chip->ChipType();
                text += BoardText::CharOf(data);
            }
            if (row > 0)
                text += '/';
        }
        return text;
    }
    std::string Row(int row) const { return Text().substr(static_cast<std::size_t>(9 * (7 - row)), 8); }

    Chip* At(int col, int row) const { return process->GetChip(Pos2(col, row)); }
    E_ChipStatus Status(int col, int row) const { return At(col, row)->ChipStatus(); }
    Engine::Vector3 Centre(int col, int row) const { return process->GetGrid().GetCellPosition(col, row); }

    Engine::Vector2 Screen(Pos2 pos) const {
        const Engine::Vector3 local = process->GetGrid().GetCellPosition(pos);
        return process->SceneToScreenPoint(process->GetTransform()->TransformPoint(local));
    }
    void Press(Pos2 pos) { Engine::Input::InjectPointerDown(Screen(pos)); }
    void Drag(Pos2 pos) { Engine::Input::InjectPointerMove(Screen(pos)); }
    void Release(Pos2 pos) { Engine::Input::InjectPointerUp(Screen(pos)); }

    void Frames(int count) { runner.RunFrames(count); }
    // One frame, then frames until the board settled, at most ten seconds' worth; false if it
    // never did.
    bool Settle() {
        runner.Step();
        return runner.RunUntil([this] { return process->IsAllChipsStopped(); }, 600);
    }
};

}  // namespace BoardFixture
