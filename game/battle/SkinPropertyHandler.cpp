/*
 * Turns the skin's property list into the numbers and yes/no answers the board asks for. Line
 * bonuses come from a table built at compile time and indexed by property number: GetBonus adds
 * the amount of every listed entry whose condition Applies accepts. Buff chances and the Heart
 * heal come from scanning the list, where the first match wins and Config supplies the fallback.
 * The methods share just the list and the hint delay, both set in the constructor and never
 * changed here, so they can be called in any order.
 */
#include "game/battle/SkinPropertyHandler.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "data/match/Config.h"

namespace Ornavel::Game {

namespace {

// The bonus of one property: `amount` for a line of one of `kinds` (a mask over the ordinary
// kinds Wheel to Shield; 0 for lines of any kind, Parrot included) with at least `minCount`
// chips and at least `minCombo` combo.
struct Bonus {
    std::uint8_t kinds = 0;
    int minCount = 0;
    int minCombo = 0;
    // 0 marks a property without a line bonus. Applies must test it, because an empty row also has
    // kinds 0, which would otherwise match every line.
    int amount = 0;
};

constexpr int kOrdinaryKinds = 7;  // Wheel, Bomb, Blades, Cannon, Barrel, Revolver, Shield.
// Highest property number that has a table row; the table is one longer so that this index is
// valid. A row written beyond it in MakeBonusTable would fail to compile.
constexpr int kLastProperty = static_cast<int>(E_SkinPropertyType::CollectShieldsAdd_2);

constexpr std::uint8_t KindBit(int kind) {
    return static_cast<std::uint8_t>(1u << kind);
}

constexpr int Value(E_SkinPropertyType type) {
    return static_cast<int>(type);
}

constexpr std::array<Bonus, kLastProperty + 1> MakeBonusTable() {
    // Every row starts with amount 0, so a property not filled in below adds nothing to a line.
    std::array<Bonus, kLastProperty + 1> table{};
    for (int kind = 0; kind < kOrdinaryKinds; ++kind) {
        // The kind is added to the first property's number, so each of these four families must be
        // seven consecutive enum values in kind order. Kind 2, for example, fills the row two
        // after CollectWheelsAdd_1 with mask 1 << 2 = 4. Reordering the enum would give bonuses to
        // the wrong kinds.
        table[Value(E_SkinPropertyType::CollectWheelsAdd_1) + kind] = {KindBit(kind), 0, 0, 1};
        table[Value(E_SkinPropertyType::CollectWheelsAdd_2) + kind] = {KindBit(kind), 0, 0, 2};
        table[Value(E_SkinPropertyType::Collect4WheelsAdd_1) + kind] = {KindBit(kind), 4, 0, 1};
        table[Value(E_SkinPropertyType::Collect4WheelsAdd_2) + kind] = {KindBit(kind), 4, 0, 2};
    }
    // The either-kind properties list every pair of kinds once, in kind order.
    int pair = Value(E_SkinPropertyType::CollectWheelsOrBombsAdd_1);
    // Seven kinds give 6 + 5 + 4 + 3 + 2 + 1 = 21 pairs: (0,1) to (0,6), then (1,2) and so on to
    // (5,6). The rows thus run from 13 to 33, and the enum must list the pairs in the same order.
    for (int first = 0; first < kOrdinaryKinds; ++first) {
        for (int second = first + 1; second < kOrdinaryKinds; ++second) {
            table[pair++] = {static_cast<std::uint8_t>(KindBit(first) | KindBit(second)), 0, 0, 1};
        }
    }
    table[Value(E_SkinPropertyType::Collect4ChipsAdd_1)] = {0, 4, 0, 1};
    table[Value(E_SkinPropertyType::Collect4ChipsAdd_2)] = {0, 4, 0, 2};
    // Combo bonuses stack when several are listed: with ComboAdd_1 and Combo5xAdd_2, a combo of 4
    // earns 1 and a combo of 5 earns 1 + 2 = 3.
    table[Value(E_SkinPropertyType::ComboAdd_1)] = {0, 0, 1, 1};
    table[Value(E_SkinPropertyType::Combo5xAdd_2)] = {0, 0, 5, 2};
    table[Value(E_SkinPropertyType::Combo5xAdd_3)] = {0, 0, 5, 3};
    return table;
}

constexpr std::array<Bonus, kLastProperty + 1> kBonusTable = MakeBonusTable();
// These two checks pin the end of the pair block: the last pair must be number 33 and carry the
// bits of Revolver and Shield. Adding or removing an enum value before it stops the build instead
// of shifting bonuses.
static_assert(Value(E_SkinPropertyType::CollectRevolversOrShieldsAdd_1) == 33);
static_assert(kBonusTable[Value(E_SkinPropertyType::CollectRevolversOrShieldsAdd_1)].kinds ==
              (KindBit(static_cast<int>(E_ChipType::Revolver)) |
               KindBit(static_cast<int>(E_ChipType::Shield))));

bool Applies(const Bonus& bonus, E_ChipType chipType, int matchCount, int combo) {
    if (bonus.amount == 0 || matchCount < bonus.minCount || combo < bonus.minCombo) {
        return false;
    }
    if (bonus.kinds == 0) {
        return true;
    }
    const int kind = static_cast<int>(chipType);
    // The range test comes before KindBit because shifting by a negative or too large kind is
    // undefined. A kind outside 0 to 6 can therefore earn just the bonuses whose mask is 0.
    return kind >= 0 && kind < kOrdinaryKinds && (bonus.kinds & KindBit(kind)) != 0;
}

// The buff kind a chance property concerns and the chance it gives, if it is one.
std::optional<std::pair<E_ChipType, float>> ChanceOf(E_SkinPropertyType type) {
    switch (type) {
        case E_SkinPropertyType::ChanceHeartBuff_35:
            return std::pair{E_ChipType::HeartBuff, 0.35f};
        case E_SkinPropertyType::ChanceOctopusBuff_35:
            return std::pair{E_ChipType::OctopusBuff, 0.35f};
        case E_SkinPropertyType::ChanceParrotBuff_35:
            return std::pair{E_ChipType::ParrotBuff, 0.35f};
        case E_SkinPropertyType::ChanceSpyglassBuff_35:
            return std::pair{E_ChipType::SpyglassBuff, 0.35f};
        case E_SkinPropertyType::ChanceHeartBuff_50:
            return std::pair{E_ChipType::HeartBuff, 0.5f};
        case E_SkinPropertyType::ChanceOctopusBuff_50:
            return std::pair{E_ChipType::OctopusBuff, 0.5f};
        case E_SkinPropertyType::ChanceParrotBuff_50:
            return std::pair{E_ChipType::ParrotBuff, 0.5f};
        case E_SkinPropertyType::ChanceSpyglassBuff_50:
            return std::pair{E_ChipType::SpyglassBuff, 0.5f};
        default:
            // No value tells GetBuffChance to go on to the next property.
            return std::nullopt;
    }
}

float DefaultBuffChance(E_ChipType chipType) {
    switch (chipType) {
        case E_ChipType::ScatterBuff:
            return Config::BUFF_SCATTER_CHANCE;
        case E_ChipType::SpyglassBuff:
            return Config::BUFF_SPYGLASS_CHANCE;
        case E_ChipType::HeartBuff:
            return Config::BUFF_HEART_CHANCE;
        case E_ChipType::OctopusBuff:
            return Config::BUFF_OCTOPUS_CHANCE;
        case E_ChipType::ParrotBuff:
            return Config::BUFF_PARROT_CHANCE;
        default:
            return 0.0f;
    }
}

}  // namespace

SkinPropertyHandler::SkinPropertyHandler(std::vector<E_SkinPropertyType> skinPropertyTypes,
                                         float singleHintAfterTime)
    : skinPropertyTypes_(std::move(skinPropertyTypes)), singleHintAfterTime_(singleHintAfterTime) {}

// For example, a line of 4 chips of kind 0 at combo 5 with CollectWheelsAdd_1, Collect4WheelsAdd_2
// and Combo5xAdd_3 earns 1 + 2 + 3 = 6; with 3 chips it earns 1 + 3 = 4.
int SkinPropertyHandler::GetBonus(E_ChipType chipType, int matchCount, int combo) const {
    int bonus = 0;
    for (E_SkinPropertyType type : skinPropertyTypes_) {
        // Numbers without a name come from the server too; they add nothing.
        const int value = static_cast<int>(type);
        if (value < 0 || value > kLastProperty) {
            continue;
        }
        const Bonus& entry = kBonusTable[value];
        if (Applies(entry, chipType, matchCount, combo)) {
            bonus += entry.amount;
        }
    }
    return bonus;
}

// The shortest delay that applies wins, so a hint property can bring the hint forward but never
// put it off. With a delay of 5 and ShowHintAfterSec_2, the answer turns true at 2.0 seconds; with
// a delay of 0.5 it is true from 0.5.
bool SkinPropertyHandler::CheckSingleHint(float inactivityTime) const {
    if (inactivityTime >= singleHintAfterTime_) {
        return true;
    }
    return (Contains(E_SkinPropertyType::ShowHintAfterSec_2) && inactivityTime >= 2.0f) ||
           (Contains(E_SkinPropertyType::ShowHintAfterSec_1) && inactivityTime >= 1.0f);
}

void SkinPropertyHandler::RemoveProtectionDebuffs(std::vector<E_ChipType>& chipTypes) const {
    // Runs from the back so that an erase moves just the elements already checked; going forward,
    // the second of two adjacent debuffs would be skipped. The test reads the index before
    // decrementing it, so an empty list never enters the body.
    for (auto index = chipTypes.size(); index-- > 0;) {
        if (IsProtectionDebuff(chipTypes[index])) {
            chipTypes.erase(chipTypes.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
}

bool SkinPropertyHandler::IsProtectionDebuff(E_ChipType chipType) const {
    switch (chipType) {
        case E_ChipType::OctopusBuff:
            return Contains(E_SkinPropertyType::ProtectionOctopusDebuff);
        case E_ChipType::ParrotBuff:
            return Contains(E_SkinPropertyType::ProtectionParrotDebuff);
        default:
            return false;
    }
}

std::vector<Grid::BuffChance> SkinPropertyHandler::GetBuffChances(
    const std::vector<E_ChipType>& possibleBuffs) const {
    std::vector<Grid::BuffChance> chances;
    chances.reserve(Config::BUFF_CHIP_TYPES.size());
    // Seeding the rows first fixes their order, whatever the order of possibleBuffs.
    for (E_ChipType buff : Config::BUFF_CHIP_TYPES) {
        chances.emplace_back(buff, 0.0f);
    }
    for (E_ChipType buff : possibleBuffs) {
        const auto entry =
            std::find_if(chances.begin(), chances.end(),
                         [buff](const Grid::BuffChance& chance) { return chance.first == buff; });
        if (entry != chances.end()) {
            // The chance is assigned, not added, so a kind offered twice keeps its single chance.
            entry->second = GetBuffChance(buff);
        } else {
            chances.emplace_back(buff, GetBuffChance(buff));
        }
    }
    return chances;
}

// The first listed property for the kind replaces the default; chances are not summed. With
// ChanceHeartBuff_35 before ChanceHeartBuff_50 the result is 0.35.
float SkinPropertyHandler::GetBuffChance(E_ChipType chipType) const {
    for (E_SkinPropertyType type : skinPropertyTypes_) {
        if (const auto chance = ChanceOf(type); chance && chance->first == chipType) {
            return chance->second;
        }
    }
    return DefaultBuffChance(chipType);
}

// The list order decides here too: HeartBuff_30 before HeartBuff_40 gives 0.3, not 0.7.
float SkinPropertyHandler::GetBuffHeartHpPercent() const {
    for (E_SkinPropertyType type : skinPropertyTypes_) {
        if (type == E_SkinPropertyType::HeartBuff_30) {
            return 0.3f;
        }
        if (type == E_SkinPropertyType::HeartBuff_40) {
            return 0.4f;
        }
    }
    return Config::BUFF_HEART_HP_PERCENT;
}

bool SkinPropertyHandler::Contains(E_SkinPropertyType type) const {
    return std::find(skinPropertyTypes_.begin(), skinPropertyTypes_.end(), type) != skinPropertyTypes_.end();
}

}  // namespace Ornavel::Game
