/*
 * Turns a battle event's type id into its localized texts, sprites, placed views and team colours.
 * Type content goes through GetBundleName and an asset name into CosmeticTypeLookup, while the
 * reward item views are loaded by path from the built-in resources. Both kinds of template end in
 * Place, which makes the copy that the header's view loaders then search for their component.
 */
#include "data/events/BattleEventResources.h"

#include "base/Format.h"
#include "core/localization/Localization.h"
#include "data/cosmetics/CosmeticTypeLookup.h"
#include "engine/assets/Resources.h"

namespace Ornavel {
namespace {

std::shared_ptr<const Engine::Sprite> TypeSprite(int typeId, const std::string& asset) {
    return CosmeticTypeLookup::BundleSprite(BattleEventResources::GetBundleName(typeId), asset);
}

}  // namespace

// Type 3 gives "battle_event_types/battle_event_type_3"; the sprites and the type's templates are
// all looked up under this name.
std::string BattleEventResources::GetBundleName(int typeId) {
    return BUNDLE_NAME + std::to_string(typeId);
}

std::string BattleEventResources::GetName(int typeId) {
    return Core::Localization::Instance()->Get(Base::Format("battle_event_{0}_name", typeId));
}

std::string BattleEventResources::GetDescription(int typeId) {
    return Core::Localization::Instance()->Get(Base::Format("battle_event_{0}_description", typeId));
}

// The key needs both ids because team names differ by event: type 3 and team 2 read
// "battle_event_3_team_2_name".
std::string BattleEventResources::GetTeamName(int typeId, int teamId) {
    return Core::Localization::Instance()->Get(
        Base::Format("battle_event_{0}_team_{1}_name", typeId, teamId));
}

std::shared_ptr<const Engine::Sprite> BattleEventResources::GetBannerRegistrationSprite(int typeId) {
    return TypeSprite(typeId, "BannerRegistration");
}

std::shared_ptr<const Engine::Sprite> BattleEventResources::GetBannerFinishSprite(int typeId) {
    return TypeSprite(typeId, "BannerFinish");
}

std::shared_ptr<const Engine::Sprite> BattleEventResources::GetRewardDifferentSprite(int typeId) {
    return TypeSprite(typeId, "RewardDifferent");
}

std::shared_ptr<const Engine::Sprite> BattleEventResources::GetBotLevelIconSprite(int typeId, int botLevel) {
    return TypeSprite(typeId, "BotLevelIcon_" + std::to_string(botLevel));
}

Engine::GameObject* BattleEventResources::GetBannerPageGO(int typeId, Engine::Transform* parent) {
    // The scale has to be given as one: a default Vector3 is the zero used for the position, and a
    // zero scale would shrink the copy to nothing.
    return GetBannerPageGO(typeId, parent, Engine::Vector3(), Engine::Vector3::One());
}

Engine::GameObject* BattleEventResources::GetBannerPageGO(int typeId, Engine::Transform* parent,
                                                          Engine::Vector3 position) {
    return GetBannerPageGO(typeId, parent, position, Engine::Vector3::One());
}

Engine::GameObject* BattleEventResources::GetBannerPageGO(int typeId, Engine::Transform* parent,
                                                          Engine::Vector3 position, Engine::Vector3 scale) {
    return Place(GetTypeTemplate(typeId, "BannerPageView"), parent, position, scale);
}

std::string BattleEventResources::GetAnimationReceivedItemViewPath(const ReceivedItem& item) {
    // The kind goes into the path as its enum number, so renumbering the enum would point to other
    // templates. Kind 2 with type id 15 ends in "AnimationReceivedItemView_2_15".
    return std::string(kAnimationReceivedItemViewPathPrefix) + std::to_string(static_cast<int>(item.Type())) +
           "_" + std::to_string(item.TypeId());
}

Engine::Color BattleEventResources::GetTeamColor(int teamId) {
    switch (teamId) {
        case 1:
            return kTeam1Color;
        case 2:
            return kTeam2Color;
        // An unknown team still gets a usable colour, so callers need no error path.
        default:
            Base::Log::Warning("BattleEventResources", "Nead add color to teamId: " + std::to_string(teamId));
            return Engine::Color::White();
    }
}

std::shared_ptr<const Engine::Template> BattleEventResources::GetTypeTemplate(int typeId,
                                                                              const std::string& asset) {
    return CosmeticTypeLookup::BundleTemplate(GetBundleName(typeId), asset);
}

std::shared_ptr<const Engine::Template> BattleEventResources::LoadBuiltIn(const std::string& path) {
    return Engine::Resources::Load<Engine::Template>(path);
}

Engine::GameObject* BattleEventResources::Place(const std::shared_ptr<const Engine::Template>& source,
                                                Engine::Transform* parent, Engine::Vector3 position,
                                                Engine::Vector3 scale) {
    // A null template gives a null object, which ComponentOf passes on before it looks for a
    // component; callers must therefore expect null.
    return source ? CosmeticTypeLookup::PlaceCopy(*source, parent, position, scale) : nullptr;
}

}  // namespace Ornavel
