#pragma once
// A player of the tutorial match, acting once a frame as a person would: a pending pointer
// event, else a tap on the Next button of a hint that has finished showing, the swap a swap hint
// prescribes, or, with no hint up and the board still, the first possible move.
//
//   TutorialTest::TutorialMatchPlayer player;
//   while (!done) { player.Act(*process); runner.Step(); }
#include <algorithm>
#include <deque>
#include <functional>
#include <set>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/loop/Input.h"
#include "engine/scene/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/ui/widgets/Button.h"
#include "game/board/GameProcess.h"
#include "game/board/Grid.h"
#include "support/MoveTarget.h"
#include "tutorial/MatchTutorial.h"
#include "tutorial/TutorialProcess.h"
#include "tutorial/steps/Step.h"
#include "tutorial/steps/WithNextButtonStep.h"

namespace TutorialTest {

class TutorialMatchPlayer {
public:
    using StepType = Ornavel::Tutorial::E_StepType;
    using Pos2 = Ornavel::Game::Pos2;

    // Called before a hint's Next is tapped.
    std::function<void(StepType)> beforeNext;
    // Called when a prescribed swap's hint has finished showing, before the swap.
    std::function<void(StepType)> beforeSwap;

    static Ornavel::Game::GameProcess* Board() {
        return Engine::GameObject::FindObjectOfType<Ornavel::Game::GameProcess>();
    }
    // The screen point of a cell's centre.
    static Engine::Vector2 ScreenOf(Pos2 pos) {
        const Ornavel::Game::GameProcess* board = Board();
        return board->SceneToScreenPoint(
            board->GetTransform()->TransformPoint(board->GetGrid().GetCellPosition(pos)));
    }
    static bool Showing(const Ornavel::Tutorial::Steps::Step* view) {
        return view != nullptr && view->IsActive() &&
               (view->GetAnimator() == nullptr || !view->GetAnimator()->IsEnabled());
    }
    static bool AnyHintActive(const Ornavel::Tutorial::TutorialProcess& process) {
        for (const auto& [type, view] : process.GetSteps()) {
            if (view && view->IsActive()) {
                return true;
            }
        }
        return false;
    }

    // Pointer events, one a frame.
    void QueueSwap(Pos2 from, Pos2 to) {
        pointer_.push_back([from] { Engine::Input::InjectPointerDown(ScreenOf(from)); });
        pointer_.push_back([to] { Engine::Input::InjectPointerMove(ScreenOf(to)); });
        pointer_.push_back([to] { Engine::Input::InjectPointerUp(ScreenOf(to)); });
    }
    void QueueTap(Pos2 pos) {
        pointer_.push_back([pos] { Engine::Input::InjectPointerDown(ScreenOf(pos)); });
        pointer_.push_back([pos] { Engine::Input::InjectPointerUp(ScreenOf(pos)); });
    }

    // The first possible move as a swap (or a tap of a trigger chip).
    void QueueAMove(Ornavel::Game::GameProcess& board) {
        const std::vector<Ornavel::Game::Grid::PossibleMove>& all =
            board.GetGrid().GetPossibleChipMatches(true);
        if (all.empty()) {
            return;
        }
        const Ornavel::Game::Grid::PossibleMove move = all.front();
        if (move.size() == 1) {
            QueueTap(move[0]);
            return;
        }
        QueueSwap(move[2], TestSupport::MoveTarget(move));
    }

    // One frame of the player.
    void Act(const Ornavel::Tutorial::TutorialProcess& process) {
        if (!pointer_.empty()) {
            pointer_.front()();
            pointer_.pop_front();
            return;
        }
        for (const auto& [type, ref] : process.GetSteps()) {
            Ornavel::Tutorial::Steps::Step* view = ref.Get();
            if (view == nullptr || !view->IsActive()) {
                handled_.erase(type);
                continue;
            }
            if (!Showing(view) || handled_.contains(type)) {
                continue;
            }
            handled_.insert(type);
            if (auto* next = dynamic_cast<Ornavel::Tutorial::Steps::WithNextButtonStep*>(view)) {
                if (beforeNext) {
                    beforeNext(type);
                }
                next->NextButton()->Click();
                return;
            }
            if (beforeSwap) {
                beforeSwap(type);
            }
            const Pos2(*swap)[2] = type == StepType::Collect3BladeChips    ? &Ornavel::Tutorial::kBladeSwap
                                   : type == StepType::Collect4CannonChips ? &Ornavel::Tutorial::kCannonSwap
                                                                           : &Ornavel::Tutorial::kShieldSwap;
            QueueSwap((*swap)[1], (*swap)[0]);
            return;
        }
        Ornavel::Game::GameProcess* board = Board();
        if (board != nullptr && board->IsPlay() && board->IsAllChipsStopped() && !board->IsShuffling() &&
            !AnyHintActive(process)) {
            QueueAMove(*board);
        }
    }

    void Reset() {
        pointer_.clear();
        handled_.clear();
    }

private:
    std::deque<std::function<void()>> pointer_;
    std::set<StepType> handled_;
};

}  // namespace TutorialTest
