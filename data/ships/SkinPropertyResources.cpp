/*
 * Turns a skin property into a grade, the grade into a colour, and builds the coloured badge.
 * GetSkinProperty takes its colour from GetSkinPropertyColor, which takes the grade from
 * GetSkinPropertyRarity, so a change in the grading also changes the colour of the badge. Names
 * and badge templates are found by the property's number and do not depend on the grade. No state
 * is kept between calls.
 */
#include "data/ships/SkinPropertyResources.h"

#include <memory>

#include "base/Log.h"
#include "core/localization/Localization.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "engine/ui/canvas/Graphic.h"

namespace Ornavel {

namespace {

using Type = E_SkinPropertyType;
using Grade = E_SkinPropertyRarity;

// This number goes into the text key and the template path and also orders the types for the range
// tests, so renumbering a property affects all three.
int Number(Type type) {
    return static_cast<int>(type);
}

// Both ends belong to the range. The test goes by number, so a type numbered between the two ends
// matches whatever its name is.
bool InRange(Type type, Type first, Type last) {
    return Number(type) >= Number(first) && Number(type) <= Number(last);
}

}  // namespace

E_SkinPropertyRarity SkinPropertyResources::GetSkinPropertyRarity(E_SkinPropertyType skinPropertyType) {
    const Type t = skinPropertyType;
    // The single values first: several of them sit inside the ranges below with another grade.
    switch (t) {
        case Type::CollectWheelsOrShieldsAdd_1:
        case Type::Collect4ChipsAdd_2:
        case Type::ComboAdd_1:
        case Type::Combo5xAdd_2:
        case Type::ProtectionOctopusDebuff:
            return Grade::Rarity_4;
        case Type::Combo5xAdd_3:
        case Type::ShowHintAfterSec_1:
        case Type::ProtectionParrotDebuff:
            return Grade::Rarity_5;
        case Type::HeartBuff_30:
        case Type::ChanceOctopusBuff_35:
            return Grade::Rarity_1;
        case Type::HeartBuff_40:
        case Type::ChanceHeartBuff_35:
        case Type::ChanceParrotBuff_35:
        case Type::ChanceSpyglassBuff_35:
        case Type::ChanceOctopusBuff_50:
            return Grade::Rarity_2;
        case Type::Collect4ChipsAdd_1:
        case Type::ChanceHeartBuff_50:
        case Type::ChanceParrotBuff_50:
        case Type::ChanceSpyglassBuff_50:
        case Type::ShowHintAfterSec_2:
            return Grade::Rarity_3;
        // A type without a case of its own goes on to the ranges, where the first match decides.
        default:
            break;
    }
    if (InRange(t, Type::Collect4WheelsAdd_1, Type::Collect4ShieldsAdd_1)) {
        return Grade::Rarity_0;
    }
    if (InRange(t, Type::Collect4WheelsAdd_2, Type::Collect4ShieldsAdd_2)) {
        return Grade::Rarity_1;
    }
    if (InRange(t, Type::CollectWheelsAdd_1, Type::CollectShieldsAdd_1)) {
        return Grade::Rarity_2;
    }
    if (InRange(t, Type::CollectWheelsOrBombsAdd_1, Type::CollectRevolversOrShieldsAdd_1)) {
        return Grade::Rarity_3;
    }
    if (InRange(t, Type::CollectWheelsAdd_2, Type::CollectShieldsAdd_2)) {
        return Grade::Rarity_4;
    }
    // Reached when a property has neither a case nor a place in a range; a new property needs one
    // of the two to get its own grade.
    Base::Log::Warning("SkinPropertyResources", "Need to add SkinPropertyRarity skinPropertyType: " + ToString(t));
    return Grade::Rarity_0;
}

Engine::Color SkinPropertyResources::GetSkinPropertyColor(E_SkinPropertyType skinPropertyType) {
    // The grade is used directly as an array index, so a new grade also needs a colour at its
    // position: grade number 4 takes the fifth entry, (244, 80, 255).
    return SkinPropertyRarityColors[static_cast<std::size_t>(GetSkinPropertyRarity(skinPropertyType))];
}

std::string SkinPropertyResources::GetSkinPropertyName(E_SkinPropertyType skinPropertyType) {
    return Core::Localization::Instance()->Get("skin_property_type_" + std::to_string(Number(skinPropertyType)));
}

Engine::GameObject* SkinPropertyResources::GetSkinProperty(E_SkinPropertyType skinPropertyType,
                                                           Engine::Transform* parent) {
    const std::shared_ptr<const Engine::Template> badge =
        Engine::Resources::Load<Engine::Template>(kTemplatePathPrefix + std::to_string(Number(skinPropertyType)));
    if (!badge) {
        return nullptr;
    }
    Engine::GameObject* copy = badge->Instantiate(parent);
    if (copy == nullptr) {
        return nullptr;
    }
    // Looked up once before the loop, so an ungraded property logs one warning per badge and not
    // one per graphic.
    const Engine::Color color = GetSkinPropertyColor(skinPropertyType);
    for (Engine::Graphic* graphic : copy->GetComponentsInChildren<Engine::Graphic>(true)) {
        graphic->SetColor(color);
    }
    return copy;
}

}  // namespace Ornavel
