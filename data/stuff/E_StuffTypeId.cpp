/*
 * Names stuff kinds through a table indexed by the enumeration's number instead of a switch, and
 * falls back to the number as text outside the table.
 */
#include "data/stuff/E_StuffTypeId.h"

#include <array>

namespace Ornavel {
namespace {

// An entry's position is its id: "None" is 0, "Gold" 1, "EventChestKey" 61 and "HardCurrency" 71.
// Inserting or reordering a line shifts the names after it. The size is written out, so raising it
// without adding a name leaves a null pointer at the end, which must not reach std::string.
constexpr std::array<const char*, 72> kNames{
    "None",
    "Gold",
    "Wood",
    "Cotton",
    "Iron",
    "BoostCatch",
    "BoostClean",
    "BoostShuffle",
    "BoostHint",
    "DraftKutter",
    "DraftSloop",
    "DraftBrig",
    "DraftKorvet",
    "DraftFrigate",
    "DraftLinkor",
    "FolioKutter",
    "FolioSloop",
    "FolioBrig",
    "FolioKorvet",
    "FolioFrigate",
    "FolioLinkor",
    "DraftKutterEnhanced",
    "DraftSloopEnhanced",
    "DraftBrigEnhanced",
    "DraftKorvetEnhanced",
    "DraftFrigateEnhanced",
    "DraftLinkorEnhanced",
    "FolioKutterEnhanced",
    "FolioSloopEnhanced",
    "FolioBrigEnhanced",
    "FolioKorvetEnhanced",
    "FolioFrigateEnhanced",
    "FolioLinkorEnhanced",
    "DraftKutterSecret",
    "DraftSloopSecret",
    "DraftBrigSecret",
    "DraftKorvetSecret",
    "DraftFrigateSecret",
    "DraftLinkorSecret",
    "FolioKutterSecret",
    "FolioSloopSecret",
    "FolioBrigSecret",
    "FolioKorvetSecret",
    "FolioFrigateSecret",
    "FolioLinkorSecret",
    "DraftKutterPerfect",
    "DraftSloopPerfect",
    "DraftBrigPerfect",
    "DraftKorvetPerfect",
    "DraftFrigatePerfect",
    "DraftLinkorPerfect",
    "FolioKutterPerfect",
    "FolioSloopPerfect",
    "FolioBrigPerfect",
    "FolioKorvetPerfect",
    "FolioFrigatePerfect",
    "FolioLinkorPerfect",
    "PotionExpX2",
    "PotionExpX3",
    "PotionExpX5",
    "PotionNewbie",
    "EventChestKey",
    "OptionalDraft",
    "OptionalDraftEnhanced",
    "OptionalDraftSecret",
    "OptionalDraftPerfect",
    "OptionalFolio",
    "OptionalFolioEnhanced",
    "OptionalFolioSecret",
    "OptionalFolioPerfect",
    "OptionalChest",
    "HardCurrency",
};

}  // namespace

std::string ToString(E_StuffTypeId id) {
    const auto value = static_cast<std::int32_t>(id);
    // The lower bound is tested before the cast to an unsigned index, where a negative id would
    // become a huge one. So 71 is the last id with a name, while 72 gives "72" and -1 gives "-1".
    if (value >= 0 && value < static_cast<std::int32_t>(kNames.size()))
        return kNames[static_cast<std::size_t>(value)];
    return std::to_string(value);
}

}  // namespace Ornavel
