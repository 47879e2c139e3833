#pragma once
// The tutorial match: the script of the steps BeforeTaskGame to AfterEndMatch and its hint views.
// It runs in the Game scene of the local tutorial match, which the controller starts it in, and
// leads a new player through the first match: the task and the chips with the round banner held,
// three prescribed lines on a board of which only the two cells of each swap take touches, the
// battle held for its explanation, the parrot and octopus debuffs with the Catch and Clean
// boosts pressed by the script itself, free play, and the end panel's menu button.
//
// The round timer stands still from the start of round one until the combo hint is closed and
// from the start of round two until the last boost hint is closed; the banner and the battle
// wait while a hint explains them.
#include <string_view>

#include "game/board/Pos2.h"

namespace Engine {
class GameObject;
}

namespace Ornavel::Tutorial {

class TutorialProcess;

// The HUD and end-panel buttons the script presses.
inline constexpr std::string_view kCatchBoostButtonPath = "Canvas/Panel/BottomPanel/BoostButton_0";
inline constexpr std::string_view kCleanBoostButtonPath = "Canvas/Panel/BottomPanel/BoostButton_1";
inline constexpr std::string_view kEndPanelMenuButtonPath = "BackCanvas/EndPanel/ButtonGroup/MenuButton";

// The two cells of each prescribed swap, in the order they are played.
inline constexpr Game::Pos2 kBladeSwap[2] = {Game::Pos2(5, 4), Game::Pos2(6, 4)};
inline constexpr Game::Pos2 kCannonSwap[2] = {Game::Pos2(4, 3), Game::Pos2(4, 4)};
inline constexpr Game::Pos2 kShieldSwap[2] = {Game::Pos2(3, 3), Game::Pos2(4, 3)};

// Seconds the script gives the Clean boost's fade before the next hint.
inline constexpr float kCleanBoostSeconds = 1.0f;

// Builds the match's hint views under `stepsContainer` and registers the match script's steps.
void AddMatchTutorial(TutorialProcess& process, Engine::GameObject* stepsContainer);

}  // namespace Ornavel::Tutorial
