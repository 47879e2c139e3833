#pragma once
#include <cstdint>

namespace Ornavel {

// The rarity of drafts and choice items, and of folios; the stuff catalogue gives it as the
// kind's subgroup.
enum class E_DraftRarity : std::int32_t {
    Usual = 1,
    Enhanced = 2,
    Secret = 3,
    Perfect = 4,
};

enum class E_FolioRarity : std::int32_t {
    Usual = 1,
    Enhanced = 2,
    Secret = 3,
    Perfect = 4,
};

}  // namespace Ornavel
