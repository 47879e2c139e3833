#pragma once
// The battle view of a player's ship (not the data model's Ship): a textured skin whose damage
// mask, depth in the water and tint follow the hit points, cannon volleys whose shells fly to
// the other side or into the water, and the sinking. Built by the template "GameBattle/Ship";
// the battle controller and the ships page drive it through BaseShip's operations. The numbers
// stay the model's; a landed shot is only reported back (`OnShootAnimationEnded`).
//
// Effects come from the object pool; with pools the ship makes them itself (five of each). The
// ship's own routines (volley, sinking) die with it; shells already flying finish and report
// their landing only while the ship lives.
#include <map>
#include <memory>
#include <vector>

#include "data/ships/ShipData.h"
#include "engine/scene/Ref.h"
#include "engine/loop/RoutineHandle.h"
#include "engine/math/Vector3.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/ui/canvas/Color.h"
#include "engine/ui/canvas/Texture2D.h"
#include "game/battle/BaseShip.h"
#include "game/battle/E_ShipState.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Ornavel::Game {
class IRandomSource;
class ShellObject;
}  // namespace Ornavel::Game

namespace Ornavel::Game::Battle {

class EffectView;
class MeshRenderer;

class Ship : public BaseShip {
public:
    enum class E_EndAnimationType {
        // The skin darkens with damage and while sinking; the sinking waits 1.5 s.
        Normal = 0,
        FastWithoutBlackout = 1,
    };

    using DamageTextures = std::map<E_ShipState, std::shared_ptr<const Engine::Texture2D>>;

    // The objects and templates the template wires; templates are roots of registered templates.
    struct Design {
        Engine::Transform* skinPivot = nullptr;
        Engine::Transform* skin = nullptr;
        MeshRenderer* skinRenderer = nullptr;
        EffectView* shipBonusEffect = nullptr;
        EffectView* damageChangeEffect = nullptr;
        EffectView* finalExplosionEffect = nullptr;
        Engine::GameObject* muzzleSmokeTemplate = nullptr;
        Engine::GameObject* ricochetTemplate = nullptr;
        Engine::GameObject* waterSplashTemplate = nullptr;
        Engine::GameObject* powerRicochetTemplate = nullptr;
        Engine::Color startColor = Engine::Color::White();
        Engine::Color middleColor = Engine::Color::White();
        Engine::Color endColor = Engine::Color::White();
        Engine::AnimationCurve hideAnimationCurve;
        Engine::AnimationCurve fastHideAnimationCurve;
        Engine::Vector3 waterSplashScale{0.15f, 0.15f, 0.15f};
    };

    void SetDesign(const Design& design);
    // The draws of the volleys (shot counts, cannons, misses, targets, pauses); the device's
    // source unless set. The source must outlive the ship.
    void SetRandomSource(IRandomSource& random) { random_ = &random; }

    // Without pools and with the Normal end.
    void Init(int shipTypeId, int skinTypeId, int shellTypeId, int maxHp, bool isLeftPosition) override;
    // Looks up the class layout, the skin texture, the damage masks and the shell template.
    void Init(int shipTypeId, int skinTypeId, int shellTypeId, int maxHp, bool isLeftPosition,
              bool withObjectPool, E_EndAnimationType endAnimationType);
    // A missing layout counts as a layout of zeros without cannons (shots then leave from the
    // pivot); a missing shell template lands each shot at once.
    void Init(int shipTypeId, int skinTypeId, int shellTypeId, int maxHp, bool isLeftPosition,
              bool withObjectPool, std::shared_ptr<const ShipData> shipData,
              std::shared_ptr<const Engine::Texture2D> skinTexture, DamageTextures damageTextures,
              ShellObject* shellObject, E_EndAnimationType endAnimationType);

    void SetShellObject(ShellObject* shellObject);
    ShellObject* GetShellObject() const { return shellObject_.Get(); }

    // Runs the base setter, then shows the damage of the new hit points.
    void SetHp(int value) override;
    void UpdateSkin(float percentHp);
    void ApplySkin(E_ShipState state);
    E_ShipState CurrSkinState() const { return currSkinState_; }
    static E_ShipState StateOf(float percentHp);

    // Stops a running volley (after its current shot) and fires 1 to 4 shots.
    void ShowShoot(bool withMiss) override;
    void SingleShoot(float missChance);
    void ShowShipBonus() override;
    void ShowLose() override;

    E_EndAnimationType EndAnimationType() const { return endAnimationType_; }
    const std::shared_ptr<const ShipData>& GetShipData() const { return shipData_; }
    // The cannons not yet fired in the current cycle.
    const std::vector<Engine::Vector3>& LeftCanonPositions() const { return leftCanonPositions_; }
    Engine::Transform* Skin() const { return skin_.Get(); }
    MeshRenderer* SkinRenderer() const { return skinRenderer_.Get(); }

protected:
    void Awake() override;

private:
    Engine::Routine Volley(bool withMiss);
    Engine::Routine Sinking();
    IRandomSource& Random() const;
    float Uniform(float min, float max) const;
    void OnShellLanded(bool isMiss, float missChance, Engine::Vector3 target);
    void CreatePools();

    // Colours, curves and the splash scale; the objects are kept as handles below.
    Design design_;
    Engine::Ref<Engine::Transform> skinPivot_;
    Engine::Ref<Engine::Transform> skin_;
    Engine::Ref<MeshRenderer> skinRenderer_;
    Engine::Ref<EffectView> shipBonusEffect_;
    Engine::Ref<EffectView> damageChangeEffect_;
    Engine::Ref<EffectView> finalExplosionEffect_;
    Engine::Ref<Engine::GameObject> muzzleSmokeTemplate_;
    Engine::Ref<Engine::GameObject> ricochetTemplate_;
    Engine::Ref<Engine::GameObject> waterSplashTemplate_;
    Engine::Ref<Engine::GameObject> powerRicochetTemplate_;

    std::shared_ptr<const ShipData> shipData_ = std::make_shared<const ShipData>();
    std::vector<Engine::Vector3> leftCanonPositions_;
    DamageTextures damageTextures_;
    Engine::Ref<ShellObject> shellObject_;
    Engine::RoutineHandle shootCoroutine_;
    E_EndAnimationType endAnimationType_ = E_EndAnimationType::Normal;
    E_ShipState currSkinState_ = E_ShipState::HP_100;
    IRandomSource* random_ = nullptr;
};

}  // namespace Ornavel::Game::Battle
