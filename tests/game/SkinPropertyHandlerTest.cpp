/*
 * Checks how SkinPropertyHandler reads a skin's property list when it answers questions about line
 * bonuses, hints, debuffs and buffs. Tests build a fresh handler from a short list and query it
 * directly, so no state passes from one test to another. The rule for several matching properties
 * differs by question: bonuses add up, the shortest hint delay wins, and a buff chance or the
 * heart heal is settled by the first match. List order therefore matters for the last two and not
 * for the others.
 */
#include "game/battle/SkinPropertyHandler.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Ornavel::E_SkinPropertyType;
using Ornavel::Game::E_ChipType;
using Ornavel::Game::SkinPropertyHandler;

using P = E_SkinPropertyType;
using K = E_ChipType;
using Properties = std::vector<E_SkinPropertyType>;
using Kinds = std::vector<E_ChipType>;

// The 4.0f is the hint delay that applies when no property gives a shorter one. Only the hint test
// depends on it; the other tests need just some value there.
SkinPropertyHandler Handler(Properties properties) {
    return SkinPropertyHandler(std::move(properties), 4.0f);
}

// One line of chips and the total bonus expected for it. The name becomes part of the test's name,
// so it must be unique in the table and hold only letters, digits and underscores.
struct BonusCase {
    const char* name;
    Properties properties;
    E_ChipType kind;
    int count;
    int combo;
    int bonus;
};

class SkinBonus : public ::testing::TestWithParam<BonusCase> {};

TEST_P(SkinBonus, SumsTheBonusesWhoseConditionTheLineMeets) {
    const BonusCase& c = GetParam();
    EXPECT_EQ(Handler(c.properties).GetBonus(c.kind, c.count, c.combo), c.bonus);
}

// Most conditions appear with a line that meets them and one that just misses. Matching bonuses
// are summed: a combo of five takes 1 + 2 + 3 = 6, and a property listed twice counts twice.
// ScatterOfNine gets 1 + 2 + 1 = 4, because a combo of 0 earns nothing from ComboAdd_1. The parrot
// line matches no kind, so it keeps one point for its four chips and one for the combo. Properties
// of other sorts and numbers outside the bonus blocks, even -1, add 0.
INSTANTIATE_TEST_SUITE_P(
    Table, SkinBonus,
    ::testing::Values(
        BonusCase{"NoProperties", {}, K::Wheel, 5, 5, 0},
        BonusCase{"KindAdd1OwnKind", {P::CollectCannonsAdd_1}, K::Cannon, 3, 1, 1},
        BonusCase{"KindAdd1OtherKind", {P::CollectCannonsAdd_1}, K::Barrel, 3, 1, 0},
        BonusCase{"KindAdd2LastKind", {P::CollectShieldsAdd_2}, K::Shield, 3, 0, 2},
        BonusCase{"KindAdd2FirstKind", {P::CollectWheelsAdd_2}, K::Wheel, 3, 0, 2},
        BonusCase{"EitherKindFirst", {P::CollectBombsOrRevolversAdd_1}, K::Bomb, 3, 1, 1},
        BonusCase{"EitherKindSecond", {P::CollectBombsOrRevolversAdd_1}, K::Revolver, 3, 1, 1},
        BonusCase{"EitherKindNeither", {P::CollectBombsOrRevolversAdd_1}, K::Blades, 3, 1, 0},
        BonusCase{"EitherKindLastPair", {P::CollectRevolversOrShieldsAdd_1}, K::Shield, 3, 1, 1},
        BonusCase{"EitherKindFirstPairShield", {P::CollectWheelsOrShieldsAdd_1}, K::Shield, 3, 1, 1},
        BonusCase{"EitherKindMiddlePair", {P::CollectBladesOrBarrelsAdd_1}, K::Barrel, 3, 1, 1},
        BonusCase{"EitherKindMiddlePairOther", {P::CollectBladesOrBarrelsAdd_1}, K::Cannon, 3, 1, 0},
        BonusCase{"FourChipsOfThree", {P::Collect4ChipsAdd_1, P::Collect4ChipsAdd_2}, K::Wheel, 3, 1, 0},
        BonusCase{"FourChipsOfFour", {P::Collect4ChipsAdd_1, P::Collect4ChipsAdd_2}, K::Wheel, 4, 1, 3},
        BonusCase{"FourKindOfFour", {P::Collect4BladesAdd_1}, K::Blades, 4, 0, 1},
        BonusCase{"FourKindOfThree", {P::Collect4BladesAdd_1}, K::Blades, 3, 0, 0},
        BonusCase{"FourKindOtherKind", {P::Collect4BladesAdd_2}, K::Bomb, 6, 0, 0},
        BonusCase{"FourKindAdd2", {P::Collect4RevolversAdd_2}, K::Revolver, 5, 0, 2},
        BonusCase{"ComboAboveZero", {P::ComboAdd_1}, K::Wheel, 3, 1, 1},
        BonusCase{"ComboZeroScatterLine", {P::ComboAdd_1}, K::Wheel, 9, 0, 0},
        BonusCase{"ComboFour", {P::Combo5xAdd_2, P::Combo5xAdd_3}, K::Wheel, 3, 4, 0},
        BonusCase{"ComboFive", {P::ComboAdd_1, P::Combo5xAdd_2, P::Combo5xAdd_3}, K::Wheel, 3, 5, 6},
        BonusCase{"SamePropertyTwice", {P::CollectBombsAdd_1, P::CollectBombsAdd_1}, K::Bomb, 3, 1, 2},
        BonusCase{"ScatterOfNine",
                  {P::CollectBarrelsAdd_1, P::Collect4BarrelsAdd_2, P::Collect4ChipsAdd_1, P::ComboAdd_1},
                  K::Barrel,
                  9,
                  0,
                  4},
        BonusCase{"ParrotLineTakesOnlyKindlessBonuses",
                  {P::CollectWheelsAdd_1, P::CollectWheelsOrBombsAdd_1, P::Collect4WheelsAdd_1,
                   P::Collect4ChipsAdd_1, P::ComboAdd_1},
                  K::Parrot,
                  4,
                  1,
                  2},
        BonusCase{"PropertiesWithoutBonus",
                  {P::HeartBuff_30, P::ChanceHeartBuff_50, P::ShowHintAfterSec_1, P::ProtectionParrotDebuff,
                   static_cast<E_SkinPropertyType>(3), static_cast<E_SkinPropertyType>(69),
                   static_cast<E_SkinPropertyType>(500), static_cast<E_SkinPropertyType>(-1)},
                  K::Wheel,
                  8,
                  9,
                  0}),
    [](const ::testing::TestParamInfo<BonusCase>& info) { return info.param.name; });

// Relies on the enumerators' numeric values: each block of seven kind bonuses must be consecutive
// and follow the order of the list below. Inserting or reordering an enumerator breaks this test
// even when every name still works.
TEST(SkinPropertyHandler, EveryKindBonusNamesItsKindInTheTablesOrder) {
    const Kinds kinds = {K::Wheel, K::Bomb, K::Blades, K::Cannon, K::Barrel, K::Revolver, K::Shield};
    for (int i = 0; i < 7; ++i) {
        for (int j = 0; j < 7; ++j) {
            const int own = i == j ? 1 : 0;
            // Steps i places on from the first property of a block. With i = 2, CollectWheelsAdd_1
            // becomes the property for Blades, the third kind in the list.
            const auto property = [i](P first) { return static_cast<P>(static_cast<int>(first) + i); };
            EXPECT_EQ(Handler({property(P::CollectWheelsAdd_1)}).GetBonus(kinds[j], 3, 1), own) << i << j;
            EXPECT_EQ(Handler({property(P::CollectWheelsAdd_2)}).GetBonus(kinds[j], 3, 1), 2 * own) << i << j;
            // The line has four chips here, since this block pays nothing for three.
            EXPECT_EQ(Handler({property(P::Collect4WheelsAdd_1)}).GetBonus(kinds[j], 4, 1), own) << i << j;
            EXPECT_EQ(Handler({property(P::Collect4WheelsAdd_2)}).GetBonus(kinds[j], 4, 1), 2 * own)
                << i << j;
        }
    }
    // The 21 either-kind properties pair every two kinds once.
    int property = static_cast<int>(P::CollectWheelsOrBombsAdd_1);
    // The property number moves on with the inner loop only, so the pairs run (0,1), (0,2) up to
    // (5,6), which makes 6 + 5 + 4 + 3 + 2 + 1 = 21 steps.
    for (int first = 0; first < 7; ++first) {
        for (int second = first + 1; second < 7; ++second, ++property) {
            const SkinPropertyHandler handler = Handler({static_cast<P>(property)});
            for (int kind = 0; kind < 7; ++kind) {
                EXPECT_EQ(handler.GetBonus(kinds[kind], 3, 1), kind == first || kind == second ? 1 : 0)
                    << property << " " << kind;
            }
        }
    }
    // Ending exactly on the next enumerator shows that the block has 21 values with no gap and no
    // extra one.
    EXPECT_EQ(property, static_cast<int>(P::Collect4ChipsAdd_1));
}

// The limit is inclusive: 1.0 is enough for a one-second hint and 0.99 is not. The list order does
// not matter, as the one-second property wins even when it comes second. A skin property can only
// shorten the delay given to the constructor, never lengthen it.
TEST(SkinPropertyHandler, SingleHintComesAfterTheDelayOrTheSkinsShorterOne) {
    EXPECT_TRUE(Handler({P::ShowHintAfterSec_1}).CheckSingleHint(1.5f));
    EXPECT_FALSE(Handler({P::ShowHintAfterSec_2}).CheckSingleHint(1.5f));
    EXPECT_TRUE(Handler({P::ShowHintAfterSec_2}).CheckSingleHint(2.0f));
    EXPECT_TRUE(Handler({P::ShowHintAfterSec_1}).CheckSingleHint(1.0f));
    EXPECT_FALSE(Handler({P::ShowHintAfterSec_1}).CheckSingleHint(0.99f));
    EXPECT_TRUE(Handler({P::ShowHintAfterSec_2, P::ShowHintAfterSec_1}).CheckSingleHint(1.5f));
    EXPECT_FALSE(Handler({}).CheckSingleHint(3.99f));
    EXPECT_TRUE(Handler({}).CheckSingleHint(4.0f));
    // A newbie potion's delay shorter than the skin's own.
    EXPECT_TRUE(SkinPropertyHandler({P::ShowHintAfterSec_2}, 0.5f).CheckSingleHint(0.5f));
}

// The caller's list is edited directly, and the kinds without protection keep their place.
TEST(SkinPropertyHandler, RemovesEveryProtectedDebuffInPlace) {
    const SkinPropertyHandler octopus = Handler({P::ProtectionOctopusDebuff});
    // Two equal entries side by side are the hard case: a loop that erased one and then stepped
    // forward would skip its neighbour.
    Kinds debuffs = {K::OctopusBuff, K::OctopusBuff, K::ParrotBuff, K::OctopusBuff};
    const Kinds* const address = &debuffs;
    octopus.RemoveProtectionDebuffs(debuffs);
    EXPECT_EQ(debuffs, Kinds{K::ParrotBuff}) << "adjacent entries are both removed";
    EXPECT_EQ(&debuffs, address);

    Kinds both = {K::ParrotBuff, K::OctopusBuff, K::ParrotBuff};
    Handler({P::ProtectionParrotDebuff, P::ProtectionOctopusDebuff}).RemoveProtectionDebuffs(both);
    EXPECT_TRUE(both.empty());

    // A skin with no protection property must leave the list as it was, order included.
    Kinds unprotected = {K::OctopusBuff, K::ParrotBuff};
    Handler({P::ComboAdd_1}).RemoveProtectionDebuffs(unprotected);
    EXPECT_EQ(unprotected, (Kinds{K::OctopusBuff, K::ParrotBuff}));

    EXPECT_TRUE(octopus.IsProtectionDebuff(K::OctopusBuff));
    EXPECT_FALSE(octopus.IsProtectionDebuff(K::ParrotBuff));
    EXPECT_FALSE(Handler({P::ProtectionParrotDebuff}).IsProtectionDebuff(K::OctopusBuff));
    EXPECT_TRUE(Handler({P::ProtectionParrotDebuff}).IsProtectionDebuff(K::ParrotBuff));
    // Protection covers only the two debuff kinds, so an ordinary chip is refused even when both
    // properties are present.
    EXPECT_FALSE(
        Handler({P::ProtectionParrotDebuff, P::ProtectionOctopusDebuff}).IsProtectionDebuff(K::Wheel));
}

// Without a matching property a buff has a chance of 0.2 and a kind that is no buff has 0.
TEST(SkinPropertyHandler, BuffChanceIsDecidedByTheFirstPropertyOfThatBuff) {
    struct Case {
        Properties properties;
        E_ChipType kind;
        float chance;
    };
    // The two heart properties appear in both orders to show that position decides and not size:
    // 35 before 50 gives 0.35 and 50 before 35 gives 0.5. The last row puts an octopus property in
    // front, which is passed over because it concerns another buff.
    const std::vector<Case> cases = {
        {{}, K::ScatterBuff, 0.2f},
        {{}, K::ParrotBuff, 0.2f},
        {{}, K::Wheel, 0.0f},
        {{}, K::Parrot, 0.0f},
        {{P::ChanceHeartBuff_35}, K::HeartBuff, 0.35f},
        {{P::ChanceOctopusBuff_50}, K::OctopusBuff, 0.5f},
        {{P::ChanceParrotBuff_35}, K::ParrotBuff, 0.35f},
        {{P::ChanceSpyglassBuff_50}, K::SpyglassBuff, 0.5f},
        {{P::ChanceSpyglassBuff_50}, K::HeartBuff, 0.2f},
        {{P::ChanceHeartBuff_35, P::ChanceHeartBuff_50}, K::HeartBuff, 0.35f},
        {{P::ChanceHeartBuff_50, P::ChanceHeartBuff_35}, K::HeartBuff, 0.5f},
        {{P::ChanceOctopusBuff_50, P::ChanceHeartBuff_35, P::ChanceHeartBuff_50}, K::HeartBuff, 0.35f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Handler(c.properties).GetBuffChance(c.kind), c.chance) << static_cast<int>(c.kind);
    }
}

// The argument names the buffs that may appear. The result still holds the five buffs in one fixed
// order, with 0 for those not named, so code that draws from it can rely on the positions.
TEST(SkinPropertyHandler, BuffChancesListEveryBuffInDrawingOrder) {
    using Chances = std::vector<std::pair<E_ChipType, float>>;
    // The argument lists parrot before scatter, yet scatter comes first in the result. Parrot
    // takes its chance from the skin and scatter the default.
    const Chances chances = Handler({P::ChanceParrotBuff_50}).GetBuffChances({K::ParrotBuff, K::ScatterBuff});
    EXPECT_EQ(chances, (Chances{{K::ScatterBuff, 0.2f},
                                {K::SpyglassBuff, 0.0f},
                                {K::HeartBuff, 0.0f},
                                {K::OctopusBuff, 0.0f},
                                {K::ParrotBuff, 0.5f}}));
    EXPECT_EQ(Handler({}).GetBuffChances({}), (Chances{{K::ScatterBuff, 0.0f},
                                                       {K::SpyglassBuff, 0.0f},
                                                       {K::HeartBuff, 0.0f},
                                                       {K::OctopusBuff, 0.0f},
                                                       {K::ParrotBuff, 0.0f}}));
    // A repeated kind gets a single entry, and a kind outside the five is added at the end with a
    // chance of 0.
    EXPECT_EQ(Handler({}).GetBuffChances({K::HeartBuff, K::Boot, K::HeartBuff}),
              (Chances{{K::ScatterBuff, 0.0f},
                       {K::SpyglassBuff, 0.0f},
                       {K::HeartBuff, 0.2f},
                       {K::OctopusBuff, 0.0f},
                       {K::ParrotBuff, 0.0f},
                       {K::Boot, 0.0f}}))
        << "one entry per kind";
}

// The default heal is a fifth of the hit points. With two heart properties the earlier one counts,
// even if it is the smaller, and properties of other sorts before it are skipped.
TEST(SkinPropertyHandler, HeartHealIsDecidedByTheFirstHeartProperty) {
    EXPECT_FLOAT_EQ(Handler({}).GetBuffHeartHpPercent(), 0.2f);
    EXPECT_FLOAT_EQ(Handler({P::ComboAdd_1, P::HeartBuff_30}).GetBuffHeartHpPercent(), 0.3f);
    EXPECT_FLOAT_EQ(Handler({P::HeartBuff_40, P::HeartBuff_30}).GetBuffHeartHpPercent(), 0.4f);
    EXPECT_FLOAT_EQ(Handler({P::HeartBuff_30, P::HeartBuff_40}).GetBuffHeartHpPercent(), 0.3f);
}

}  // namespace
