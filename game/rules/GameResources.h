#pragma once
// Lookups of the match's built-in resources: the match settings per kind of match, the chip
// icons and templates per chip kind, and the battle ship template. A missing or unreadable
// resource is null (with a warning for settings that do not read or cannot run a match).
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/scene/Template.h"
#include "data/match/E_ChipType.h"
#include "data/match/E_MatchType.h"
#include "game/rules/MatchSettings.h"

namespace Ornavel::Core {

class GameResources {
public:
    static constexpr const char* kMatchSettingsPath = "MatchSettings/MatchSettings";
    static constexpr const char* kEventMatchSettingsPath = "MatchSettings/MatchSettings_EventCategory_1";
    static constexpr const char* kShipTemplatePath = "GameBattle/Ship";

    static std::string GetMatchSettingsPath(E_MatchType type);
    // "MatchSettings/MatchSettings_EventCategory_1" for battle-event matches, else
    // "MatchSettings/MatchSettings", read and checked by MatchSettings::Parse; with a template
    // check, every chip kind must also have its template.
    static std::shared_ptr<const MatchSettings> GetMatchSettings(
        E_MatchType type, const MatchSettings::TemplateCheck& hasTemplate = {});
    // "ChipIcons/ChipIcon_" + the kind's number.
    static std::shared_ptr<const Engine::Sprite> GetChipIconSprite(Game::E_ChipType type);
    // "Chips/Chip_" + the kind's number.
    static std::shared_ptr<const Engine::Template> GetChipTemplate(Game::E_ChipType type);
    // The ship component (a BaseShip) of the template "GameBattle/Ship", read from the
    // template's cached instance; null when the template or the component is missing.
    template <class TShip>
    static TShip* GetShipTemplate() {
        const std::shared_ptr<const Engine::Template> ship =
            Engine::Resources::Load<Engine::Template>(kShipTemplatePath);
        return ship ? ship->GetComponent<TShip>() : nullptr;
    }
};

}  // namespace Ornavel::Core
