/*
 * Builds the chip prototypes in code and registers a builder under each kind's template name.
 * RegisterChipTemplates stores one lambda per kind; when it is called, BuildChip assembles the
 * object and hands the finished design to its Chip. The two material functions give out one shared
 * object each, so a change to the grey material shows on whatever is drawn with it.
 */
#include "game/board/ChipTemplates.h"

#include <string>

#include "game/rules/GameResources.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "game/board/Chip.h"
#include "data/match/Config.h"
#include "game/board/SpriteRenderer.h"

namespace Ornavel::Game {
namespace {

constexpr const char* kAnimatorPath = "Animators/Chips/Chip";

Engine::GameObject* BuildChip(E_ChipType type) {
    const std::string number = std::to_string(static_cast<int>(type));
    Engine::GameObject* root = Engine::GameObject::Create("Chip_" + number);
    Chip::Design design;
    design.spriteRenderer = root->AddComponent<SpriteRenderer>();
    // What a chip covers when its picture gives no size of its own (or has no art yet).
    design.spriteRenderer->SetSize({Config::GRID_CELL_WIDTH * 0.85f, Config::GRID_CELL_HEIGHT * 0.85f});
    // If the controller does not load, the chip is still built, just with no animator in its
    // design.
    if (std::shared_ptr<const Engine::AnimatorController> controller =
            Engine::AnimatorController::Load(kAnimatorPath)) {
        auto* animator = root->AddComponent<Engine::Animator>();
        animator->SetController(std::move(controller));
        // Starts disabled, so the controller does not drive the chip until something enables it.
        animator->SetEnabled(false);
        design.animator = animator;
    }
    design.normalSprite = Core::GameResources::GetChipIconSprite(type);
    design.defaultMaterial = ChipDefaultMaterial();
    design.grayscaleMaterial = ChipGrayscaleMaterial();
    design.chipType = type;
    design.isAttack = IsAttackChipType(type);
    design.isDefense = IsDefenseChipType(type);
    design.isTrigger = Config::IsBuffChipType(type);
    design.spriteRenderer->SetSprite(design.normalSprite);
    design.spriteRenderer->SetSharedMaterial(design.defaultMaterial);
    // The design goes in last because it is moved away here; nothing can be added to it
    // afterwards.
    root->AddComponent<Chip>()->SetDesign(std::move(design));
    return root;
}

}  // namespace

void RegisterChipTemplates() {
    // Both ends are included, and each number between them becomes a template, so the enum has to
    // stay contiguous here.
    for (int n = static_cast<int>(E_ChipType::Wheel); n <= static_cast<int>(E_ChipType::Tincan); ++n) {
        const auto type = static_cast<E_ChipType>(n);
        // The kind is captured by value because the builder can run after the loop variable is
        // gone.
        Engine::Resources::RegisterTemplate("Chips/Chip_" + std::to_string(n),
                                            [type] { return BuildChip(type); });
    }
}

bool IsAttackChipType(E_ChipType type) {
    return type == E_ChipType::Bomb || type == E_ChipType::Blades || type == E_ChipType::Cannon ||
           type == E_ChipType::Revolver;
}

bool IsDefenseChipType(E_ChipType type) {
    return type == E_ChipType::Wheel || type == E_ChipType::Barrel || type == E_ChipType::Shield;
}

const std::shared_ptr<Engine::Material>& ChipDefaultMaterial() {
    // Created on the first call and then kept, so callers may hold the reference.
    static const std::shared_ptr<Engine::Material> material =
        std::make_shared<Engine::Material>("Chip", "Sprites/Default");
    return material;
}

const std::shared_ptr<Engine::Material>& ChipGrayscaleMaterial() {
    static const std::shared_ptr<Engine::Material> material = [] {
        auto grey = std::make_shared<Engine::Material>("ChipGrayscale", "Sprites/Grayscale");
        grey->SetFloat("_Intensity", 1.0f);
        return grey;
    }();
    return material;
}

}  // namespace Ornavel::Game
