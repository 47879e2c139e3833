/*
 * Gives the text of a stuff group, falling back to the number for a value without an enumerator,
 * so 10 gives "10".
 */
#include "data/stuff/E_StuffGroup.h"

namespace Ornavel {

std::string ToString(E_StuffGroup group) {
    // Without a default case, compilers that check enumeration switches can point out a missing
    // group.
    switch (group) {
        case E_StuffGroup::Resources:
            return "Resources";
        case E_StuffGroup::Boosters:
            return "Boosters";
        case E_StuffGroup::Drafts:
            return "Drafts";
        case E_StuffGroup::Folios:
            return "Folios";
        case E_StuffGroup::Potions:
            return "Potions";
        case E_StuffGroup::DraftsChoice:
            return "DraftsChoice";
        case E_StuffGroup::FolioChoice:
            return "FolioChoice";
        case E_StuffGroup::ChestChoice:
            return "ChestChoice";
        case E_StuffGroup::Keys:
            return "Keys";
    }
    return std::to_string(static_cast<std::int32_t>(group));
}

}  // namespace Ornavel
