/*
 * Checks that MatchSettings::Parse turns a JSON text into settings or refuses it, returning
 * nothing and putting the reason in the error string. Refusals cover wrong types, values out of
 * range, too few board kinds and deep nesting. Settings built directly through the constructor are
 * checked with Validate instead, which can also ask whether each kind has a chip template. The
 * last test passes the smallest permitted set of kinds to a Grid, to show that the limit Parse
 * enforces is enough to build a board.
 */
#include "game/rules/MatchSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board/Grid.h"
#include "game/ScriptedRandom.h"

namespace {

using Ornavel::MatchSettings;
using Ornavel::Game::E_ChipType;
using Ornavel::Game::Grid;

TEST(MatchSettings, ReadsTheAsset) {
    std::string error;
    const auto settings = MatchSettings::Parse(
        R"({"roundMax": 5, "roundTime": 45.5, "luckyChipEnabled": true,
            "availableChipTypes": [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12], "comment": "ignored"})",
        error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->RoundMax(), 5);
    // 45.5 has an exact binary form, so comparing floats for equality holds here.
    EXPECT_EQ(settings->RoundTime(), 45.5f);
    EXPECT_TRUE(settings->LuckyChipEnabled());
    ASSERT_EQ(settings->AvailableChipTypes().size(), 13u);
    EXPECT_EQ(settings->AvailableChipTypes()[12], E_ChipType::ParrotBuff);
}

// Settings that would make the board redraw for ever, or that cannot run a match, are refused
// when they are read.
TEST(MatchSettings, RefusesSettingsThatCannotRunAMatch) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // What counts is the number of different kinds that can fill a board. Kinds 7 to 12 add
    // nothing, so the first list has only two despite its eight entries, and [0, 0, 0, 1] has two
    // as well. A missing list is treated like an empty one.
    const Case cases[] = {
        {R"({"roundMax": 3, "roundTime": 60, "availableChipTypes": [0, 1, 7, 8, 9, 10, 11, 12]})",
         "three different"},
        {R"({"roundMax": 3, "roundTime": 60, "availableChipTypes": [0, 0, 0, 1]})", "three different"},
        {R"({"roundMax": 3, "roundTime": 60, "availableChipTypes": []})", "three different"},
        {R"({"roundMax": 3, "roundTime": 60})", "three different"},
        {R"({"roundMax": 3, "roundTime": 60, "availableChipTypes": [0, 1, 2, 15]})", "15 is not a chip kind"},
        {R"({"roundMax": 3, "roundTime": 60, "availableChipTypes": [-1, 0, 1, 2]})", "-1 is not a chip kind"},
        {R"({"roundMax": 0, "roundTime": 60, "availableChipTypes": [0, 1, 2]})", "roundMax"},
        {R"({"roundMax": 3, "roundTime": 0, "availableChipTypes": [0, 1, 2]})", "roundTime"},
        {R"({"roundMax": "3", "roundTime": 60, "availableChipTypes": [0, 1, 2]})", "roundMax is not"},
        {R"({"roundMax": 3, "roundTime": 60, "availableChipTypes": [0, 1, "2"]})", "not a chip kind number"},
        {R"({"roundMax": 3, "roundTime": 60, "luckyChipEnabled": 1, "availableChipTypes": [0, 1, 2]})",
         "luckyChipEnabled"},
        {R"({"roundMax": 3, )", "not a JSON object"},
        {R"([1, 2, 3])", "not a JSON object"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(MatchSettings::Parse(c.json, error)) << c.json;
        // Only part of the message is compared, so the wording around it may change, but the named
        // field or value must stay.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " gave: " << error;
    }
}

// Numbers outside a 32-bit int are refused, not wrapped into a small valid value.
TEST(MatchSettings, RefusesIntegersOutOfRange) {
    // Cut to 32 bits, 4294967297 and -4294967295 would both become 1 and 4294967296 would become
    // 0, all of them acceptable values. 18446744073709551615 is the largest unsigned 64-bit number
    // and tests the range above a signed 64-bit integer.
    const char* cases[] = {
        R"({"roundMax": 4294967297, "roundTime": 60, "availableChipTypes": [0, 1, 2]})",
        R"({"roundMax": -4294967295, "roundTime": 60, "availableChipTypes": [0, 1, 2]})",
        R"({"roundMax": 18446744073709551615, "roundTime": 60, "availableChipTypes": [0, 1, 2]})",
        R"({"roundMax": 3, "roundTime": 60, "availableChipTypes": [4294967296, 1, 2, 3]})",
        R"({"roundMax": 3, "roundTime": 60, "availableChipTypes": [0, 1, 2, -4294967295]})",
    };
    for (const char* json : cases) {
        std::string error;
        EXPECT_FALSE(MatchSettings::Parse(json, error)) << json;
        EXPECT_NE(error.find("out of range"), std::string::npos) << json << " gave: " << error;
    }
    std::string error;
    // The largest 32-bit value is still accepted, so the limit itself is not cut off.
    const auto widest = MatchSettings::Parse(
        R"({"roundMax": 2147483647, "roundTime": 60, "availableChipTypes": [0, 1, 2]})", error);
    ASSERT_TRUE(widest) << error;
    EXPECT_EQ(widest->RoundMax(), 2147483647);
}

// Deeply nested text, where a chip kind is expected or in a field the settings ignore, is
// refused without exhausting the stack.
TEST(MatchSettings, RefusesDeepNesting) {
    // The brackets are balanced, which leaves the depth as the reason for refusal rather than a
    // syntax error.
    const std::string deep = std::string(300000, '[') + std::string(300000, ']');
    for (const std::string& json :
         {R"({"roundMax": 3, "roundTime": 60, "availableChipTypes": [0, 1, 2, )" + deep + "]}",
          R"({"roundMax": 3, "roundTime": 60, "availableChipTypes": [0, 1, 2], "comment": )" + deep + "}",
          deep}) {
        std::string error;
        // The text is not printed on failure because it is over 600000 characters long. For the
        // third text the depth is reported even though an array is not a valid top level either.
        EXPECT_FALSE(MatchSettings::Parse(json, error));
        EXPECT_NE(error.find("nested"), std::string::npos) << error;
    }
}

TEST(MatchSettings, EveryKindNeedsAChipTemplate) {
    const auto hasTemplate = [](E_ChipType kind) { return kind != E_ChipType::HeartBuff; };
    // The constructor does not go through Parse. Three board kinds satisfy the basic rules, so
    // Validate without a predicate returns an empty string, and only the template check finds
    // HeartBuff.
    const MatchSettings settings(
        3, 60.0f, false, {E_ChipType::Wheel, E_ChipType::Bomb, E_ChipType::Blades, E_ChipType::HeartBuff});
    EXPECT_EQ(settings.Validate(), "");
    EXPECT_NE(settings.Validate(hasTemplate).find("no chip template for kind HeartBuff"), std::string::npos);
}

// The fewest kinds the settings may list still give a board (about ten thousand attempts on
// average), well inside the grid's bound.
TEST(MatchSettings, TheFewestKindsAllowedStillGiveABoard) {
    std::string error;
    const auto settings = MatchSettings::Parse(
        R"({"roundMax": 3, "roundTime": 60, "availableChipTypes": [2, 4, 6, 8, 12]})", error);
    ASSERT_TRUE(settings) << error;
    // These are kinds 2, 4 and 6 of the list above. 8 and 12 are buffs and do not count as board
    // kinds.
    const std::vector<E_ChipType> kinds = {E_ChipType::Blades, E_ChipType::Barrel, E_ChipType::Shield};
    ScriptedRandom device;
    Grid grid(device);
    grid.Init(8, 8, 130, 130);
    for (int seed : {1, 2, 3}) {
        grid.SetData(kinds, seed, {}, 0, 100, {});
        EXPECT_NO_THROW(grid.GetNewChipDatas()) << seed;
        // An accepted board has no finished line and at least one possible move, so both halves of
        // the rule are checked for each seed.
        EXPECT_FALSE(grid.IsChipMatch(false));
        EXPECT_TRUE(grid.IsAvailableStep(false));
    }
}

}  // namespace
