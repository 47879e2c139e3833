/*
 * Shows a ship's state and shots without deciding any numbers. Init stores the layout, textures
 * and shell before handing over to the base, and SetHp then drives the damage mask, depth and tint
 * through UpdateSkin. ShowShoot runs a routine of single shots; each shell carries its outcome in
 * a callback that ends in OnShellLanded, which spawns the landing effect and reports to the base.
 * ShowLose continues from the pose of zero hit points down to the end pose. SetDesign has to come
 * first, since the other steps skip objects that are not wired.
 */
#include "game/battle/Ship.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>

#include "core/AudioManager.h"
#include "core/ObjectPool.h"
#include "data/cosmetics/ShellTypeResources.h"
#include "data/ships/ShipTypeResources.h"
#include "data/ships/SkinTypeResources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/loop/Time.h"
#include "engine/scene/Transform.h"
#include "engine/loop/Waits.h"
#include "game/rules/DeviceRandomSource.h"
#include "game/battle/ShellObject.h"
#include "game/battle/EffectView.h"
#include "game/battle/MeshRenderer.h"

namespace Ornavel::Game::Battle {

namespace {

constexpr int kPoolSize = 5;
constexpr float kMissChance = 0.5f;
constexpr float kNormalSinkDelay = 1.5f;
constexpr Engine::Vector3 kMuzzleSmokeScale{1.2f, 1.2f, 1.0f};

void PlaySound(const char* path) {
    Core::AudioManager::Instance()->PlaySound(path);
}

Engine::GameObject* TemplateRootOf(const Engine::Component* component) {
    return component != nullptr ? component->GetGameObject() : nullptr;
}

}  // namespace

void Ship::SetDesign(const Design& design) {
    design_ = design;
    // The raw pointers are cleared in the stored copy so that none can be read after its object
    // dies; the handles below take their place.
    design_.skinPivot = nullptr;
    design_.skin = nullptr;
    design_.skinRenderer = nullptr;
    design_.shipBonusEffect = nullptr;
    design_.damageChangeEffect = nullptr;
    design_.finalExplosionEffect = nullptr;
    design_.muzzleSmokeTemplate = nullptr;
    design_.ricochetTemplate = nullptr;
    design_.waterSplashTemplate = nullptr;
    design_.powerRicochetTemplate = nullptr;
    skinPivot_ = design.skinPivot;
    skin_ = design.skin;
    skinRenderer_ = design.skinRenderer;
    shipBonusEffect_ = design.shipBonusEffect;
    damageChangeEffect_ = design.damageChangeEffect;
    finalExplosionEffect_ = design.finalExplosionEffect;
    muzzleSmokeTemplate_ = design.muzzleSmokeTemplate;
    ricochetTemplate_ = design.ricochetTemplate;
    waterSplashTemplate_ = design.waterSplashTemplate;
    powerRicochetTemplate_ = design.powerRicochetTemplate;
}

// The effects are hidden only if SetDesign ran before the ship wakes; with empty handles the loop
// does nothing.
void Ship::Awake() {
    for (const Engine::Ref<EffectView>& effect :
         {shipBonusEffect_, damageChangeEffect_, finalExplosionEffect_}) {
        if (EffectView* view = effect.Get()) {
            view->Hide();
        }
    }
}

IRandomSource& Ship::Random() const {
    return random_ != nullptr ? *random_ : DeviceRandomSource::Shared();
}

// The bounds may come in falling order: Uniform(0, -2.36) with a draw of 0.5 gives -1.18.
float Ship::Uniform(float min, float max) const {
    return min + (max - min) * Random().Value();
}

void Ship::Init(int shipTypeId, int skinTypeId, int shellTypeId, int maxHp, bool isLeftPosition) {
    Init(shipTypeId, skinTypeId, shellTypeId, maxHp, isLeftPosition, false, E_EndAnimationType::Normal);
}

void Ship::Init(int shipTypeId, int skinTypeId, int shellTypeId, int maxHp, bool isLeftPosition,
                bool withObjectPool, E_EndAnimationType endAnimationType) {
    // States count the hit points left and masks the damage taken, so HP_70 takes mask 30 and
    // HP_30 takes mask 70. A full ship has no mask.
    DamageTextures damageTextures{
        {E_ShipState::HP_100, nullptr},
        {E_ShipState::HP_70, ShipTypeResources::GetDamageMask30(shipTypeId)},
        {E_ShipState::HP_30, ShipTypeResources::GetDamageMask70(shipTypeId)},
    };
    Init(shipTypeId, skinTypeId, shellTypeId, maxHp, isLeftPosition, withObjectPool,
         ShipTypeResources::GetShipData(shipTypeId), SkinTypeResources::GetTexture(skinTypeId),
         std::move(damageTextures), ShellTypeResources::GetShellObject(shellTypeId), endAnimationType);
}

void Ship::Init(int shipTypeId, int skinTypeId, int shellTypeId, int maxHp, bool isLeftPosition,
                bool withObjectPool, std::shared_ptr<const ShipData> shipData,
                std::shared_ptr<const Engine::Texture2D> skinTexture, DamageTextures damageTextures,
                ShellObject* shellObject, E_EndAnimationType endAnimationType) {
    // The layout is never left null, so later code reads it without checks.
    shipData_ = shipData ? std::move(shipData) : std::make_shared<const ShipData>();
    if (MeshRenderer* renderer = skinRenderer_.Get()) {
        renderer->GetMaterial().SetMainTexture(std::move(skinTexture));
    }
    damageTextures_ = std::move(damageTextures);
    shellObject_ = shellObject;
    endAnimationType_ = endAnimationType;
    leftCanonPositions_ = shipData_->CanonPositions();
    const Engine::Vector3 position = shipData_->ShipPosition();
    Engine::Transform* transform = GetTransform();
    if (isLeftPosition) {
        // The layout gives the right-hand place; the left ship negates x, so 3 becomes -3.
        transform->SetLocalPosition({-position.x, position.y, position.z});
        transform->SetLocalScale(Engine::Vector3::One());
    } else {
        // The right ship is drawn mirrored, facing the left one.
        transform->SetLocalPosition(position);
        transform->SetLocalScale({-1.0f, 1.0f, 1.0f});
    }
    if (Engine::Transform* skin = skin_.Get()) {
        skin->SetLocalScale(shipData_->SkinScale());
    }
    if (withObjectPool) {
        CreatePools();
    }
    // The base comes last so that any overridden method it calls finds the layout, textures and
    // end type of this ship already in place.
    BaseShip::Init(shipTypeId, skinTypeId, shellTypeId, maxHp, isLeftPosition);
}

void Ship::CreatePools() {
    for (const Engine::Ref<Engine::GameObject>& effect :
         {muzzleSmokeTemplate_, ricochetTemplate_, waterSplashTemplate_, powerRicochetTemplate_}) {
        Core::ObjectPool::CreatePool(effect.Get(), kPoolSize);
    }
    if (ShellObject* shell = shellObject_.Get()) {
        Core::ObjectPool::CreatePool(TemplateRootOf(shell), kPoolSize);
        Core::ObjectPool::CreatePool(shell->FlashTemplate(), kPoolSize);
        Core::ObjectPool::CreatePool(shell->HitTemplate(), kPoolSize);
        Core::ObjectPool::CreatePool(shell->TrailTemplate(), kPoolSize);
    }
}

void Ship::SetShellObject(ShellObject* shellObject) {
    shellObject_ = shellObject;
}

void Ship::SetHp(int value) {
    BaseShip::SetHp(value);
    // The share is read after the base has taken the new value; in the other order the skin would
    // lag one change behind.
    UpdateSkin(PercentHp());
}

// Both limits belong to the better state: exactly 0.3 gives HP_70 and exactly 0.7 gives HP_100.
E_ShipState Ship::StateOf(float percentHp) {
    if (percentHp < 0.3f) {
        return E_ShipState::HP_30;
    }
    return percentHp < 0.7f ? E_ShipState::HP_70 : E_ShipState::HP_100;
}

void Ship::UpdateSkin(float percentHp) {
    ApplySkin(StateOf(percentHp));
    const float f = std::clamp(percentHp, 0.0f, 1.0f);
    if (Engine::Transform* skin = skin_.Get()) {
        // Full hit points give the start position and zero the middle one, where the sinking later
        // begins; at 0.5 the skin lies halfway between them.
        skin->SetLocalPosition(
            Engine::Vector3::Lerp(shipData_->SkinMiddlePosition(), shipData_->SkinStartPosition(), f));
    }
    if (endAnimationType_ == E_EndAnimationType::Normal) {
        if (MeshRenderer* renderer = skinRenderer_.Get()) {
            renderer->SetColor(Engine::Color::Lerp(design_.middleColor, design_.startColor, f));
        }
    }
}

void Ship::ApplySkin(E_ShipState state) {
    // Repeated hits within one state must not replay the sound and the explosion.
    if (state == currSkinState_) {
        return;
    }
    if (MeshRenderer* renderer = skinRenderer_.Get()) {
        const auto mask = damageTextures_.find(state);
        renderer->GetMaterial().SetTexture(MeshRenderer::kMaskTexture,
                                           mask != damageTextures_.end() ? mask->second : nullptr);
    }
    // Only a worse state makes a noise; healing takes the damage off silently.
    if (state > currSkinState_) {
        PlaySound("Sounds/ShipBoomChange");
        if (EffectView* effect = damageChangeEffect_.Get()) {
            effect->Show();
        }
    }
    currSkinState_ = state;
}

void Ship::ShowShoot(bool withMiss) {
    // Two volleys at once would draw from the same list of cannons, so the old one is stopped
    // first.
    StopRoutine(shootCoroutine_);
    shootCoroutine_ = StartRoutine(Volley(withMiss));
}

Engine::Routine Ship::Volley(bool withMiss) {
    const int count = Random().Range(1, 5);
    for (int i = 0; i < count; ++i) {
        // A volley without misses passes exactly 0, which OnShellLanded later recognises as the
        // powerful kind.
        SingleShoot(withMiss ? kMissChance : 0.0f);
        co_await Engine::WaitSeconds(Uniform(0.1f, 0.2f));
    }
}

void Ship::SingleShoot(float missChance) {
    const bool isLeft = IsLeftPosition();
    PlaySound(isLeft ? "Sounds/shot1" : "Sounds/shot2");
    Engine::Vector3 cannon;
    if (!leftCanonPositions_.empty()) {
        const int index = Random().Range(0, static_cast<int>(leftCanonPositions_.size()));
        const auto at =
            leftCanonPositions_.begin() +
            std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(leftCanonPositions_.size()) - 1);
        cannon = *at;
        // A fired cannon leaves the list, so none repeats until all have fired; then the list is
        // refilled. The position is copied first because erasing invalidates the iterator.
        leftCanonPositions_.erase(at);
        if (leftCanonPositions_.empty()) {
            leftCanonPositions_ = shipData_->CanonPositions();
        }
    }
    Engine::Vector3 muzzle = cannon;
    if (const Engine::Transform* pivot = skinPivot_.Get()) {
        muzzle += pivot->LocalPosition();
    }
    if (const Engine::Transform* skin = skin_.Get()) {
        // Only the skin's height is added, so that the muzzle sinks along with a damaged hull.
        muzzle.y += skin->LocalPosition().y;
    }
    Engine::Transform* transform = GetTransform();
    Core::ObjectPool::Spawn(muzzleSmokeTemplate_.Get(), transform, muzzle, kMuzzleSmokeScale);

    // The comparison is strict, so a chance of 0 cannot miss with draws from 0 upwards.
    const bool isMiss = missChance > Random().Value();
    // Shots of the left ship fly towards positive x, those of the right ship towards negative x.
    const float d = isLeft ? 1.0f : -1.0f;
    Engine::Vector3 target;
    if (isMiss) {
        target.x = d * Uniform(1.75f, 5.0f);
        target.y = 0.0f;
        target.z = Uniform(0.0f, -2.36f);
    } else {
        target.x = d * Uniform(3.0f, 4.0f);
        target.y = Uniform(0.3f, 0.6f);
        target.z = 0.0f;
    }
    // The smoke is a child of the ship and is mirrored with it, but the shell lives in the
    // parent's space, so x is mirrored by hand: a muzzle at 0.5 on a right ship at 3 starts at
    // 2.5.
    const Engine::Vector3 start =
        Engine::Vector3{muzzle.x * d, muzzle.y, muzzle.z} + transform->LocalPosition();

    ShellObject* shell = Core::ObjectPool::Spawn(shellObject_.Get(), transform->GetParent(), start);
    // Without a shell there is no flight to wait for, so the shot lands now and the base still
    // gets its report.
    if (shell == nullptr) {
        OnShellLanded(isMiss, missChance, target);
        return;
    }
    // The shell can outlive the ship, so the callback holds a handle and does nothing once the
    // ship is gone.
    const Engine::Ref<Ship> self = this;
    shell->onAnimationEnded.Subscribe([self, isMiss, missChance, target] {
        if (Ship* ship = self.Get()) {
            ship->OnShellLanded(isMiss, missChance, target);
        }
    });
    shell->Shoot(isLeft, isMiss, start, target);
}

void Ship::OnShellLanded(bool isMiss, float missChance, Engine::Vector3 target) {
    Engine::Transform* container = GetTransform()->GetParent();
    if (isMiss) {
        Core::ObjectPool::Spawn(waterSplashTemplate_.Get(), container, target, design_.waterSplashScale);
    } else if (missChance < std::numeric_limits<float>::min()) {
        Core::ObjectPool::Spawn(powerRicochetTemplate_.Get(), container, target);
    }
    OnShootAnimationEnded(isMiss);
}

void Ship::ShowShipBonus() {
    if (EffectView* effect = shipBonusEffect_.Get()) {
        effect->Show();
    }
    BaseShip::ShowShipBonus();
}

void Ship::ShowLose() {
    StartRoutine(Sinking());
}

Engine::Routine Ship::Sinking() {
    PlaySound("Sounds/ShipBoom");
    if (EffectView* effect = finalExplosionEffect_.Get()) {
        effect->Show();
    }
    const bool normal = endAnimationType_ == E_EndAnimationType::Normal;
    if (normal) {
        co_await Engine::WaitSeconds(kNormalSinkDelay);
    }
    // The progress grows by 0.5 a second in unscaled time, so the sinking takes about 2 seconds
    // even when the game's time is slowed.
    for (float f = 0.0f; f < 1.0f; f += Engine::Time::UnscaledDeltaTime() * 0.5f) {
        const float eased = std::clamp(design_.hideAnimationCurve.Evaluate(f), 0.0f, 1.0f);
        if (Engine::Transform* skin = skin_.Get()) {
            skin->SetLocalPosition(
                Engine::Vector3::Lerp(shipData_->SkinMiddlePosition(), shipData_->SkinEndPosition(), eased));
        }
        if (normal) {
            if (MeshRenderer* renderer = skinRenderer_.Get()) {
                // The tint follows the plain progress while the depth follows the curve, so the
                // two can run at different paces.
                renderer->SetColor(Engine::Color::Lerp(design_.middleColor, design_.endColor, f));
            }
        }
        co_await Engine::NextFrame();
    }
}

}  // namespace Ornavel::Game::Battle
