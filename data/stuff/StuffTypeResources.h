#pragma once
// Pictures and texts of a stuff kind. Pictures are built-in sprites by path; texts come from the
// current language by key (a missing text shows its key). Kinds, groups and subgroups are written
// as decimal numbers.
//
// The lookups by kind that need the kind's group or subgroup read them from the stuff catalogue of
// the data store. A kind the catalogue lacks (a catalogue not loaded yet, or a kind newer than it)
// has no group: its group and subgroup texts are empty, with one warning, and the names built from
// them fall back to the bare name, so a label never shows a stray key or blank.
#include <memory>
#include <string>

#include "data/stuff/E_StuffGroup.h"
#include "data/stuff/E_StuffTypeId.h"
#include "data/stuff/StuffType.h"
#include "engine/assets/Sprite.h"

namespace Ornavel {

class StuffTypeResources {
public:
    static constexpr const char* kIconPathPrefix = "StuffIcons/StuffIcon_";
    static constexpr const char* kPriceIconPathPrefix = "PriceIcons/StuffIcon_";

    static std::string GetIconPath(E_StuffTypeId stuffTypeId);
    static std::string GetPriceIconPath(E_StuffTypeId stuffTypeId);
    static std::shared_ptr<const Engine::Sprite> GetIconSprite(E_StuffTypeId stuffTypeId);
    // The small picture of price lines.
    static std::shared_ptr<const Engine::Sprite> GetPriceIconSprite(E_StuffTypeId stuffTypeId);

    static std::string GetName(E_StuffTypeId stuffTypeId);
    static std::string GetDescription(E_StuffTypeId stuffTypeId);

    static std::string GetGroupName(E_StuffGroup group);
    static std::string GetSubgroupName(E_StuffGroup group, int subgroup);
    // Subgroup name, a blank, group name.
    static std::string GetGroupWithSubgroupName(E_StuffGroup group, int subgroup);

    static std::string GetSubgroupName(E_StuffTypeId stuffTypeId);
    static std::string GetGroupWithSubgroupName(E_StuffTypeId stuffTypeId);
    // Drafts and folios above the usual rarity carry their rarity: the group with subgroup name;
    // every other kind the group name alone.
    static std::string GetGroupName(E_StuffTypeId stuffTypeId);
    // The resources (1 to 4) and the kinds from the event key on (61 to 71) are named alone; the
    // others are the group name, a blank and the name.
    static std::string GetNameWithGroup(E_StuffTypeId stuffTypeId);
    static std::string GetNameWithGroupWithSubgroup(E_StuffTypeId stuffTypeId);

    static std::string GetHabitat(E_StuffGroup group, int subgroup);
    static std::string GetHabitat(const StuffType& stuffType);
    static std::string GetHabitat(E_StuffTypeId stuffTypeId);
};

}  // namespace Ornavel
