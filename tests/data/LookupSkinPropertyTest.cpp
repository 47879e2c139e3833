// Skin property grades, with the irregular members of like series and the nameless numbers.
#include <gtest/gtest.h>

#include "data/ships/SkinPropertyResources.h"
#include "data/ships/SkinTypeResources.h"
#include "support/LogCapture.h"

namespace DataTest {
namespace {

using Ornavel::E_SkinPropertyRarity;
using Ornavel::E_SkinPropertyType;
using Ornavel::SkinPropertyResources;

// Passes plain numbers through the skin property and skin type lookups and compares the grades,
// colours and groups that come back. Each property case is read under its own log capture, because
// the grade alone is not enough: 36 and 42 are grade 0 without a warning, while 57 and 79 get 0
// because no grade is listed for them, and warn. No store, texts or bundles are set up.
TEST(SkinPropertyGrades, TableWithIrregularMembersAndNamelessValuesWarn) {
    // The type is a plain int, so a number without an enumerator can be listed as well.
    struct Case {
        int type;
        int grade;
        bool warns;
    };
    // Neighbouring numbers do not share a grade: 17 is 3, 18 is 4 and 19 is 3 again, so ranges
    // cannot replace single entries.
    const Case cases[] = {
        {36, 0, false}, {42, 0, false}, {43, 1, false}, {49, 1, false}, {53, 1, false}, {60, 1, false},
        {6, 2, false},  {12, 2, false}, {54, 2, false}, {59, 2, false}, {64, 2, false}, {13, 3, false},
        {17, 3, false}, {18, 4, false}, {19, 3, false}, {33, 3, false}, {34, 3, false}, {63, 3, false},
        {68, 3, false}, {35, 4, false}, {50, 4, false}, {51, 4, false}, {71, 4, false}, {72, 4, false},
        {78, 4, false}, {52, 5, false}, {67, 5, false}, {70, 5, false}, {57, 0, true},  {55, 0, true},
        {69, 0, true},  {5, 0, true},   {79, 0, true},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case. The message ends in the number, so in a shared log a
        // search for type 5 would also match the earlier line for 57.
        TestSupport::LogCapture log;
        const auto type = static_cast<E_SkinPropertyType>(c.type);
        EXPECT_EQ(static_cast<int>(SkinPropertyResources::GetSkinPropertyRarity(type)), c.grade) << c.type;
        EXPECT_EQ(log.Contains("Need to add SkinPropertyRarity skinPropertyType: " + std::to_string(c.type)), c.warns)
            << c.type;
    }
    EXPECT_EQ(SkinPropertyResources::GetSkinPropertyColor(E_SkinPropertyType::ProtectionParrotDebuff),
              Engine::Color::FromBytes(255, 103, 0));
}

// HexRgb gives six upper-case digits without a leading "#", since the language's colour patterns
// already contain it. The light-background colours of the two legendary rarities are compared with
// each other, not with a fixed value.
TEST(SkinLookups, LightBackgroundColoursAndHexDigits) {
    EXPECT_EQ(Ornavel::SkinTypeResources::GetForLightBgSkinRarityNameColor(Ornavel::E_SkinRarity::Legendary),
              Ornavel::SkinTypeResources::GetForLightBgSkinRarityNameColor(Ornavel::E_SkinRarity::LegendaryUltraRare));
    EXPECT_EQ(Ornavel::SkinTypeResources::HexRgb(
                  Ornavel::SkinTypeResources::GetSkinRarityNameColor(Ornavel::E_SkinRarity::Legendary)),
              "FFCD69");
    // Ids on both sides of a border: 19 is still in group 0, and 20 starts group 1.
    EXPECT_EQ(Ornavel::SkinTypeResources::GetGroup(19), 0);
    EXPECT_EQ(Ornavel::SkinTypeResources::GetGroup(20), 1);
    EXPECT_EQ(Ornavel::SkinTypeResources::GetGroup(40), 2);
}

}  // namespace
}  // namespace DataTest
