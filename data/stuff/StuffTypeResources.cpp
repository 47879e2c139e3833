/*
 * Builds asset paths and localization keys from the numbers of a kind, group or subgroup, then
 * loads the sprite or text behind them. Overloads taking a group work without the catalogue; those
 * taking a kind first find its record through FindStuffType and pass its group and subgroup on.
 * The longer names are put together from these parts by Join, which copes with the empty text of
 * an unknown kind.
 */
#include "data/stuff/StuffTypeResources.h"

#include "base/Log.h"
#include "core/localization/Localization.h"
#include "data/DataManager.h"
#include "engine/assets/Resources.h"

namespace Ornavel {

namespace {

std::string Number(E_StuffTypeId stuffTypeId) {
    return std::to_string(static_cast<int>(stuffTypeId));
}

std::string Number(E_StuffGroup group) {
    return std::to_string(static_cast<int>(group));
}

// Nothing is cached here, so each call asks the localization again.
std::string Text(const std::string& key) {
    return Core::Localization::Instance()->Get(key);
}

// Joins with a blank, leaving out an empty part so a missing group never leaves a stray blank.
std::string Join(const std::string& first, const std::string& second) {
    if (first.empty()) {
        return second;
    }
    if (second.empty()) {
        return first;
    }
    return first + " " + second;
}

// Both an absent entry and an empty pointer count as missing, and callers must check for null. The
// result shares ownership, so the record stays alive while a caller holds it, even if the
// catalogue drops it.
std::shared_ptr<const StuffType> FindStuffType(E_StuffTypeId stuffTypeId) {
    const StuffTypeMap& types = DataManager::Instance()->StuffTypes();
    const std::shared_ptr<StuffType>* found = types.Get(stuffTypeId);
    if (found == nullptr || !*found) {
        Base::Log::Warning("StuffTypeResources", "Does not exist StuffType id: " + Number(stuffTypeId));
        return nullptr;
    }
    return *found;
}

}  // namespace

std::string StuffTypeResources::GetIconPath(E_StuffTypeId stuffTypeId) {
    return kIconPathPrefix + Number(stuffTypeId);
}

std::string StuffTypeResources::GetPriceIconPath(E_StuffTypeId stuffTypeId) {
    return kPriceIconPathPrefix + Number(stuffTypeId);
}

std::shared_ptr<const Engine::Sprite> StuffTypeResources::GetIconSprite(E_StuffTypeId stuffTypeId) {
    return Engine::Resources::Load<Engine::Sprite>(GetIconPath(stuffTypeId));
}

std::shared_ptr<const Engine::Sprite> StuffTypeResources::GetPriceIconSprite(E_StuffTypeId stuffTypeId) {
    return Engine::Resources::Load<Engine::Sprite>(GetPriceIconPath(stuffTypeId));
}

std::string StuffTypeResources::GetName(E_StuffTypeId stuffTypeId) {
    return Text("stuff_name_" + Number(stuffTypeId));
}

std::string StuffTypeResources::GetDescription(E_StuffTypeId stuffTypeId) {
    return Text("stuff_description_" + Number(stuffTypeId));
}

std::string StuffTypeResources::GetGroupName(E_StuffGroup group) {
    return Text("stuff_group_" + Number(group));
}

std::string StuffTypeResources::GetSubgroupName(E_StuffGroup group, int subgroup) {
    // Group 2 with subgroup 3 reads the key "stuff_subgroup_2_3"; the group is needed because
    // subgroup numbers mean different things in different groups.
    return Text("stuff_subgroup_" + Number(group) + "_" + std::to_string(subgroup));
}

std::string StuffTypeResources::GetGroupWithSubgroupName(E_StuffGroup group, int subgroup) {
    // Joined without a check for empty parts; the overload by kind returns early for an unknown
    // kind and does not get here.
    return GetSubgroupName(group, subgroup) + " " + GetGroupName(group);
}

std::string StuffTypeResources::GetSubgroupName(E_StuffTypeId stuffTypeId) {
    const std::shared_ptr<const StuffType> type = FindStuffType(stuffTypeId);
    return type ? GetSubgroupName(type->Group, type->Subgroup) : std::string();
}

std::string StuffTypeResources::GetGroupWithSubgroupName(E_StuffTypeId stuffTypeId) {
    const std::shared_ptr<const StuffType> type = FindStuffType(stuffTypeId);
    return type ? GetGroupWithSubgroupName(type->Group, type->Subgroup) : std::string();
}

std::string StuffTypeResources::GetGroupName(E_StuffTypeId stuffTypeId) {
    const std::shared_ptr<const StuffType> type = FindStuffType(stuffTypeId);
    if (!type) {
        return {};
    }
    bool rare = false;
    // Drafts and folios keep their rarity in different enums, so each is compared with its own
    // Usual. Choice items have a rarity too but are not tested, so they get the group name alone.
    if (const auto* draft = dynamic_cast<const DraftStuffType*>(type.get())) {
        rare = draft->Rarity() != E_DraftRarity::Usual;
    } else if (const auto* folio = dynamic_cast<const FolioStuffType*>(type.get())) {
        rare = folio->Rarity() != E_FolioRarity::Usual;
    }
    return rare ? GetGroupWithSubgroupName(type->Group, type->Subgroup) : GetGroupName(type->Group);
}

std::string StuffTypeResources::GetNameWithGroup(E_StuffTypeId stuffTypeId) {
    const int kind = static_cast<int>(stuffTypeId);
    // Both ranges are inclusive and compare enum numbers, so a kind added between their ends is
    // named alone as well. Kind 4 falls in the first range and returns its bare name; kind 5 is in
    // neither and gets its group in front.
    const bool namedAlone =
        (kind >= static_cast<int>(E_StuffTypeId::Gold) && kind <= static_cast<int>(E_StuffTypeId::Iron)) ||
        (kind >= static_cast<int>(E_StuffTypeId::EventChestKey) &&
         kind <= static_cast<int>(E_StuffTypeId::HardCurrency));
    // Returning here skips the catalogue, so these names work before it is loaded and log no
    // warning.
    if (namedAlone) {
        return GetName(stuffTypeId);
    }
    return Join(GetGroupName(stuffTypeId), GetName(stuffTypeId));
}

// Unlike GetNameWithGroup, this has no exception for kinds named alone and adds the subgroup even
// for usual drafts and folios.
std::string StuffTypeResources::GetNameWithGroupWithSubgroup(E_StuffTypeId stuffTypeId) {
    return Join(GetGroupWithSubgroupName(stuffTypeId), GetName(stuffTypeId));
}

std::string StuffTypeResources::GetHabitat(E_StuffGroup group, int subgroup) {
    return Text("stuff_habitat_group_" + Number(group) + "_" + std::to_string(subgroup));
}

std::string StuffTypeResources::GetHabitat(const StuffType& stuffType) {
    return GetHabitat(stuffType.Group, stuffType.Subgroup);
}

std::string StuffTypeResources::GetHabitat(E_StuffTypeId stuffTypeId) {
    const std::shared_ptr<const StuffType> type = FindStuffType(stuffTypeId);
    return type ? GetHabitat(*type) : std::string();
}

}  // namespace Ornavel
