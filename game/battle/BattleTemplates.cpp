#include "game/battle/BattleTemplates.h"

#include <memory>
#include <string>

#include "base/Log.h"
#include "game/rules/GameResources.h"
#include "core/behaviours/ParticleSystemHelper.h"
#include "engine/loop/Screen.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonData.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "engine/ui/canvas/RectTransform.h"
#include "game/board/SpriteRenderer.h"
#include "game/battle/AfkEventBossShip.h"
#include "game/battle/BattleHandler.h"
#include "game/battle/EffectView.h"
#include "game/battle/Fog.h"
#include "game/battle/ShellObject.h"
#include "game/battle/MeshRenderer.h"
#include "game/battle/Ship.h"

namespace Ornavel::Game::Battle {

namespace {

constexpr const char* kLogTag = "BattleTemplates";
constexpr float kEffectSeconds = 0.5f;
constexpr float kFogLimitX = 6.0f;
constexpr float kShellSize = 0.25f;
// The palette's grey_dark, the iron of the guns.
constexpr Engine::Color kShellIron{0x4E / 255.0f, 0x56 / 255.0f, 0x63 / 255.0f, 1.0f};
// Below the battle's renderers, which keep the order 0.
constexpr int kLocationSortingOrder = -1;

Engine::GameObject* TemplateRoot(const char* path) {
    const std::shared_ptr<const Engine::Template> found = Engine::Resources::Load<Engine::Template>(path);
    return found ? found->GetRoot() : nullptr;
}

Engine::GameObject* BuildParticleEffect(const std::string& name) {
    Engine::GameObject* root = Engine::GameObject::Create(name);
    auto* particles = root->AddComponent<Engine::ParticleSystem>();
    particles->SetDuration(kEffectSeconds);
    // Puffs a fifth of a unit wide that spread a unit and a half a second, in battle units.
    particles->SetStartSize(0.2f);
    particles->SetStartSpeed(1.5f);
    particles->SetStartColor(Engine::Color(1.0f, 1.0f, 1.0f, 0.8f));
    root->AddComponent<Core::ParticleSystemHelper>();
    root->SetLayerRecursively(kBattleLayer);
    return root;
}

EffectView* BuildEffectView(const char* name, Engine::GameObject* parent) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent);
    if (std::shared_ptr<const Engine::AnimatorController> controller =
            Engine::AnimatorController::Load(kEffectAnimatorPath)) {
        object->AddComponent<Engine::Animator>()->SetController(std::move(controller));
    } else {
        Base::Log::Warning(kLogTag, std::string("No animator at ") + kEffectAnimatorPath);
    }
    return object->AddComponent<EffectView>();
}

Engine::GameObject* BuildShip() {
    Engine::GameObject* root = Engine::GameObject::Create("Ship");
    Ship::Design design;
    Engine::GameObject* pivot = Engine::GameObject::Create("Pivot", root);
    Engine::GameObject* skin = Engine::GameObject::Create("Skin", pivot);
    design.skinPivot = pivot->GetTransform();
    design.skin = skin->GetTransform();
    design.skinRenderer = skin->AddComponent<MeshRenderer>();
    design.shipBonusEffect = BuildEffectView("ShipBonus", root);
    design.damageChangeEffect = BuildEffectView("DamageChange", root);
    design.finalExplosionEffect = BuildEffectView("FinalExplosion", root);
    design.muzzleSmokeTemplate = TemplateRoot(kMuzzleSmokePath);
    design.ricochetTemplate = TemplateRoot(kRicochetPath);
    design.waterSplashTemplate = TemplateRoot(kWaterSplashPath);
    design.powerRicochetTemplate = TemplateRoot(kPowerRicochetPath);
    design.startColor = Engine::Color::White();
    design.middleColor = Engine::Color{0.55f, 0.55f, 0.55f, 1.0f};
    design.endColor = Engine::Color{0.2f, 0.2f, 0.2f, 1.0f};
    design.hideAnimationCurve = Engine::AnimationCurve::EaseInOut(0.0f, 1.0f);
    design.fastHideAnimationCurve = Engine::AnimationCurve::Linear({{0.0f, 0.0f}, {1.0f, 1.0f}});
    root->AddComponent<Ship>()->SetDesign(design);
    root->SetLayerRecursively(kBattleLayer);
    return root;
}

Engine::GameObject* BuildBoss() {
    Engine::GameObject* root = Engine::GameObject::Create("AfkEventBoss");
    auto* skeleton = root->AddComponent<Engine::SkeletonAnimation>();
    skeleton->SetRaycastTarget(false);
    skeleton->SetWorldScale(1.0f / kBattlePixelsPerUnit);
    if (std::shared_ptr<const Engine::SkeletonData> data = Engine::SkeletonData::Load(kBossSkeletonPath)) {
        skeleton->SetSkeletonData(std::move(data));
    } else {
        Base::Log::Warning(kLogTag, std::string("No skeleton data at ") + kBossSkeletonPath);
    }
    AfkEventBossShip::Design design;
    design.skeleton = skeleton;
    design.idleAnimation = "idle";
    design.hitAnimation = "hit";
    design.attackAnimation = "attack";
    design.loseAnimation = "lose";
    design.hitEventName = "hit";
    design.startPosition = Engine::Vector3{2.2f, 0.1f, 0.0f};
    root->AddComponent<AfkEventBossShip>()->SetDesign(design);
    root->SetLayerRecursively(kBattleLayer);
    return root;
}

// A shell type's shot: a dark iron ball a quarter of a unit across, flying with the ShellObject
// at its root; bundles name it for each shell type.
Engine::GameObject* BuildShell() {
    Engine::GameObject* root = Engine::GameObject::Create("Shell");
    auto* ball = root->AddComponent<SpriteRenderer>();
    ball->SetPixelsPerUnit(kBattlePixelsPerUnit);
    ball->SetSize({kShellSize, kShellSize});
    ball->SetColor(kShellIron);
    root->AddComponent<ShellObject>();
    root->SetLayerRecursively(kBattleLayer);
    return root;
}

// A location's view is a canvas picture the size of the design screen. Its container is a
// canvas of its own drawn by the battle's camera, before every renderer of the battle, so the
// picture lies behind the ships, scaled to cover the screen of the match's start. Without a battle camera (a battle built alone) it is a plain
// container, drawn by nobody.
Engine::Transform* BuildLocationContainer(Engine::GameObject* root) {
    Engine::Camera* camera = FindBattleCamera();
    if (camera == nullptr) {
        return Engine::GameObject::Create("Location", root)->GetTransform();
    }
    Engine::GameObject* object = Engine::GameObject::CreateWith<Engine::RectTransform>("Location", root);
    // The picture covers the screen whatever its shape: on a screen taller than the design it
    // fills the height (its sides cut off), on any other the width (its top and bottom cut off).
    const bool taller = static_cast<long long>(Engine::Screen::Height()) * Engine::Screen::kDesignWidth >
                        static_cast<long long>(Engine::Screen::Width()) * Engine::Screen::kDesignHeight;
    object->AddComponent<Engine::CanvasScaler>()->SetMatchWidthOrHeight(taller ? 1.0f : 0.0f);
    auto* canvas = object->AddComponent<Engine::Canvas>();
    canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetSortingOrder(kLocationSortingOrder);
    return object->GetTransform();
}

}  // namespace

void RegisterBattleTemplates() {
    for (const char* path : {kMuzzleSmokePath, kRicochetPath, kWaterSplashPath, kPowerRicochetPath}) {
        const std::string name = std::string(path).substr(std::string(path).rfind('/') + 1);
        Engine::Resources::RegisterTemplate(path, [name] { return BuildParticleEffect(name); });
    }
    Engine::Resources::RegisterTemplate(Core::GameResources::kShipTemplatePath, BuildShip);
    Engine::Resources::RegisterTemplate(kBossTemplatePath, BuildBoss);
    Engine::Resources::RegisterTemplate(kShellTemplatePath, BuildShell);
}

Engine::Camera* FindBattleCamera() {
    for (Engine::Camera* camera : Engine::Camera::AllCameras()) {
        if (camera->CullingMask() == (1u << kBattleLayer)) {
            return camera;
        }
    }
    return nullptr;
}

BattleHandler* BuildBattle(Engine::GameObject* parent) {
    Engine::GameObject* root = Engine::GameObject::Create("Battle", parent);
    // Everything made under it from here on starts on its layer.
    root->SetLayer(kBattleLayer);
    BattleHandler::Design design;
    design.locationContainer = BuildLocationContainer(root);
    design.playerShipContainer = Engine::GameObject::Create("PlayerShip", root)->GetTransform();
    design.opponentShipContainer = Engine::GameObject::Create("OpponentShip", root)->GetTransform();
    Engine::GameObject* bird = Engine::GameObject::Create("Bird", root);
    bird->SetActive(false);
    design.bird = bird;
    Engine::GameObject* fogObject = Engine::GameObject::Create("Fog", root);
    fogObject->SetActive(false);
    auto* fog = fogObject->AddComponent<Fog>();
    auto* fogRenderer = fogObject->AddComponent<SpriteRenderer>();
    fogRenderer->SetPixelsPerUnit(kBattlePixelsPerUnit);
    fog->SetRenderer(fogRenderer);
    fog->SetLimitX(kFogLimitX);
    design.fog = fogObject;
    auto* handler = root->AddComponent<BattleHandler>();
    handler->SetDesign(design);
    return handler;
}

}  // namespace Ornavel::Game::Battle
