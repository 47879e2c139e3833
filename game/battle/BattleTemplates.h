#pragma once
// The built-in templates of the battle above the board: the battle ship "GameBattle/Ship" (also
// the ships page's preview), the event boss "GameBattle/AfkEventBoss" that the events' boss
// assets name, and the pooled effects of the ships' shots under "GameBattle/Effects/". Registered
// by the Game scene's builder (and by tests) after the engine's resources are reset.
namespace Engine {
class Camera;
class GameObject;
}

namespace Ornavel::Game::Battle {

class BattleHandler;

inline constexpr const char* kBossTemplatePath = "GameBattle/AfkEventBoss";
// The shot that shell types' bundle views name.
inline constexpr const char* kShellTemplatePath = "GameBattle/Shell";
inline constexpr const char* kMuzzleSmokePath = "GameBattle/Effects/MuzzleSmoke";
inline constexpr const char* kRicochetPath = "GameBattle/Effects/Ricochet";
inline constexpr const char* kWaterSplashPath = "GameBattle/Effects/WaterSplash";
inline constexpr const char* kPowerRicochetPath = "GameBattle/Effects/PowerRicochet";
inline constexpr const char* kEffectAnimatorPath = "Animators/GameBattle/Effect";
inline constexpr const char* kBossSkeletonPath = "Skeletons/AfkEventBoss";

// The battle is drawn by a camera of its own: its objects stand on this layer, in world units of
// this many design pixels.
inline constexpr int kBattleLayer = 8;
inline constexpr float kBattlePixelsPerUnit = 100.0f;

void RegisterBattleTemplates();

// The camera that draws the battle's layer alone, or null.
Engine::Camera* FindBattleCamera();

// The battle's objects in the scene being built: "Battle" with the handler, the location and the
// two ship containers, and the bird and fog decorations (inactive until the handler picks them).
// Built after the scene's cameras: the location's picture is drawn by the battle's camera,
// behind the ships.
BattleHandler* BuildBattle(Engine::GameObject* parent = nullptr);

}  // namespace Ornavel::Game::Battle
