#pragma once
// The built-in look of the match HUD: the pooled pieces it spawns (floating texts, trails, the
// ship-bonus text, the reward cells and their sparkle, the potion view) as templates, and the
// HUD's own tree. The tutorial presses buttons by their paths, so these stay as they are:
// "Canvas/Panel/BottomPanel/BoostButton_0" (catch), "Canvas/Panel/BottomPanel/BoostButton_1"
// (clean) and "BackCanvas/EndPanel/ButtonGroup/MenuButton".
namespace Engine {
class Camera;
class Transform;
}

namespace Ornavel::Game {
class GameInterface;
namespace Battle {
class BattleHandler;
}
}  // namespace Ornavel::Game

namespace Ornavel::Game::UI {

inline constexpr const char* kTextFlyPath = "GameHud/TextFly";
inline constexpr const char* kCollectionEffectPath = "GameHud/CollectionEffect";
inline constexpr const char* kBattleTextFlyPath = "GameHud/BattleTextFly";
inline constexpr const char* kUsedStuffViewPath = "GameHud/UsedStuffView";
inline constexpr const char* kSparklePath = "GameHud/Sparkle";
inline constexpr const char* kReceivedItemCellPath = "GameHud/AnimationReceivedItemView";
inline constexpr const char* kAdsReceivedItemCellPath = "GameHud/AnimationAdsReceivedItemView";

void RegisterHudTemplates();
// Builds the HUD's views and hands them to the HUD, which must be inactive or not yet enabled
// (it connects its buttons when enabled). Needs RegisterHudTemplates first. `board` is the
// object the board's cells and chips stand under: the play panel's chips part, hidden and slid
// with the panel; without one (a HUD on its own) the part is an empty stand-in.
// The top of the HUD ("Canvas/AdaptivePanel/TopPanel") sits in a full-screen panel that moves
// it below the banner while one shows. With a camera the HUD's canvases are drawn through it,
// behind the board's chips (their plane lies farther from the camera), so the grid's background
// shows under the chips.
void BuildGameInterface(GameInterface& hud, Battle::BattleHandler* battleHandler,
                        Engine::Transform* board = nullptr, Engine::Camera* camera = nullptr);

}  // namespace Ornavel::Game::UI
