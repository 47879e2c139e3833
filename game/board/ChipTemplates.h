#pragma once
#include <memory>

#include "engine/ui/canvas/Material.h"
#include "data/match/E_ChipType.h"

namespace Ornavel::Game {

// The built-in chip templates "Chips/Chip_" + the kind's number, one per kind from Wheel to
// Tincan: a plain Chip drawn with the kind's icon, the select pulse of "Animators/Chips/Chip",
// and which kinds charge attack or defence and which are trigger chips. Registered once by the
// game scene's builder (and by tests), after the engine's resources are reset.
void RegisterChipTemplates();

// Which kinds charge what: the templates' data, in one place.
bool IsAttackChipType(E_ChipType type);
bool IsDefenseChipType(E_ChipType type);

// The materials every chip template shares. The board fades the grey one's "_Intensity" when
// the Octopus debuff is lifted, so it must be this very object.
const std::shared_ptr<Engine::Material>& ChipDefaultMaterial();
const std::shared_ptr<Engine::Material>& ChipGrayscaleMaterial();

}  // namespace Ornavel::Game
