/*
 * Builds asset paths from a match type or a chip kind and loads what is found there. Settings take
 * a further step, being parsed and checked before they are handed out.
 */
#include "game/rules/GameResources.h"

#include "base/Log.h"
#include "engine/assets/TextAsset.h"

namespace Ornavel::Core {

namespace {

// Asset names carry the numeric value of the kind, so renumbering the enum would make these
// lookups miss or find another kind's asset.
std::string Number(Game::E_ChipType type) {
    return std::to_string(static_cast<int>(type));
}

}  // namespace

std::string GameResources::GetMatchSettingsPath(E_MatchType type) {
    return type == E_MatchType::BattleEvent_Category1 ? kEventMatchSettingsPath : kMatchSettingsPath;
}

std::shared_ptr<const MatchSettings> GameResources::GetMatchSettings(
    E_MatchType type, const MatchSettings::TemplateCheck& hasTemplate) {
    const std::string path = GetMatchSettingsPath(type);
    const std::shared_ptr<const Engine::TextAsset> asset = Engine::Resources::Load<Engine::TextAsset>(path);
    if (!asset) {
        Base::Log::Warning("GameResources", "GetMatchSettings: no asset " + path);
        return nullptr;
    }
    std::string error;
    std::optional<MatchSettings> settings = MatchSettings::Parse(asset->Text(), error, hasTemplate);
    // Parse has filled the error text by now; the path is added because two different settings
    // assets can be the source.
    if (!settings) {
        Base::Log::Warning("GameResources", "GetMatchSettings: " + path + ": " + error);
        return nullptr;
    }
    return std::make_shared<const MatchSettings>(std::move(*settings));
}

std::shared_ptr<const Engine::Sprite> GameResources::GetChipIconSprite(Game::E_ChipType type) {
    return Engine::Resources::Load<Engine::Sprite>("ChipIcons/ChipIcon_" + Number(type));
}

std::shared_ptr<const Engine::Template> GameResources::GetChipTemplate(Game::E_ChipType type) {
    return Engine::Resources::Load<Engine::Template>("Chips/Chip_" + Number(type));
}

}  // namespace Ornavel::Core
