/*
 * Exercises a map that finds entries by key but enumerates them in the order they were added.
 * Sample builds a starting map whose keys are in neither ascending nor descending order, and
 * EntriesOf flattens a map into pairs, so one comparison checks keys, values and order together.
 * Lookups of missing keys answer with null or false, except that At throws.
 */
#include "base/OrderedMap.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Map = Base::OrderedMap<int, std::string>;
using Entries = std::vector<std::pair<int, std::string>>;

Entries EntriesOf(const Map& map) {
    Entries entries;
    for (const auto& [key, value] : map)
        entries.emplace_back(key, value);
    return entries;
}

// Keys chosen so that hash order and insertion order differ.
Map Sample() {
    Map map;
    map.Set(30, "c");
    map.Set(10, "a");
    map.Set(20, "b");
    map.Set(5, "e");
    return map;
}

TEST(OrderedMap, EnumeratesInInsertionOrderThroughChanges) {
    Map map = Sample();
    EXPECT_EQ(EntriesOf(map), (Entries{{30, "c"}, {10, "a"}, {20, "b"}, {5, "e"}}));

    map.Set(10, "A");  // replacing keeps the place
    map[20] = "B";
    // Add does not overwrite: for a key already present it returns false and leaves the value c.
    EXPECT_FALSE(map.Add(30, "ignored"));
    EXPECT_TRUE(map.Add(1, "z"));
    EXPECT_EQ(EntriesOf(map), (Entries{{30, "c"}, {10, "A"}, {20, "B"}, {5, "e"}, {1, "z"}}));

    EXPECT_TRUE(map.Remove(10));  // the rest keep their order
    EXPECT_FALSE(map.Remove(10));
    EXPECT_TRUE(map.Remove(30));
    EXPECT_EQ(EntriesOf(map), (Entries{{20, "B"}, {5, "e"}, {1, "z"}}));

    map.Set(10, "again");  // a removed key comes back at the end
    EXPECT_EQ(map.Keys(), (std::vector<int>{20, 5, 1, 10}));
    EXPECT_EQ(map.Values(), (std::vector<std::string>{"B", "e", "z", "again"}));
    EXPECT_EQ(map.Count(), 4u);
}

TEST(OrderedMap, LookupsOfMissingKeysAreTestable) {
    Map map = Sample();
    // Stops the test on null, since the next line writes through the pointer.
    ASSERT_NE(map.Get(20), nullptr);
    *map.Get(20) = "changed";
    EXPECT_EQ(map.At(20), "changed");
    EXPECT_EQ(map.Get(99), nullptr);
    EXPECT_EQ(std::as_const(map).Get(99), nullptr);
    EXPECT_THROW(map.At(99), std::out_of_range);
    EXPECT_FALSE(map.Contains(99));
    EXPECT_TRUE(map.Contains(5));

    std::string value = "untouched";
    // A miss must leave the output argument as it was.
    EXPECT_FALSE(map.TryGetValue(99, value));
    EXPECT_EQ(value, "untouched");
    EXPECT_TRUE(map.TryGetValue(5, value));
    EXPECT_EQ(value, "e");
    EXPECT_EQ(map.Count(), 4u);  // none of the lookups added an entry
}

TEST(OrderedMap, FirstLastAndPositions) {
    Map map;
    EXPECT_EQ(map.First(), nullptr);
    EXPECT_EQ(map.Last(), nullptr);
    EXPECT_EQ(map.EntryAt(0), nullptr);
    EXPECT_TRUE(map.Empty());

    map = Sample();
    EXPECT_EQ(map.First()->first, 30);
    EXPECT_EQ(map.Last()->first, 5);
    EXPECT_EQ(map.EntryAt(2)->second, "b");
    // Four entries occupy positions 0 to 3, so 4 is past the end and gives null.
    EXPECT_EQ(map.EntryAt(4), nullptr);
    // Removing the last entry moves Last back to the one before it, 20.
    map.Remove(5);
    EXPECT_EQ(map.Last()->first, 20);
    map.Clear();
    EXPECT_EQ(map.First(), nullptr);
}

TEST(OrderedMap, SortedByIsStableAndLeavesTheSourceAlone) {
    const Map source{{1, "bb"}, {2, "a"}, {3, "cc"}, {4, "b"}, {5, "aa"}, {6, "c"}};
    const auto byLength = [](const auto& a, const auto& b) { return a.second.size() < b.second.size(); };
    const Map sorted = source.SortedBy(byLength);
    // Equal lengths keep their insertion order.
    EXPECT_EQ(sorted.Keys(), (std::vector<int>{2, 4, 6, 1, 3, 5}));
    EXPECT_EQ(source.Keys(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(sorted.At(3), "cc");
    // Equality takes order into account: both maps hold the same entries, and sorting back by key
    // makes them equal again.
    EXPECT_FALSE(sorted == source);
    EXPECT_TRUE(sorted.SortedBy([](const auto& a, const auto& b) { return a.first < b.first; }) == source);

    const Map byKeyDescending =
        source.SortedBy([](const auto& a, const auto& b) { return a.first > b.first; });
    EXPECT_EQ(byKeyDescending.Keys(), (std::vector<int>{6, 5, 4, 3, 2, 1}));
}

TEST(OrderedMap, StringKeysAndManyEntries) {
    Base::OrderedMap<std::string, int> map;
    // Values count up while the key numbers count down from 999. Removing the entry of each even i
    // leaves the values 1, 3, 5 up to 999: 500 entries, still in insertion order despite the gaps.
    for (int i = 0; i < 1000; ++i)
        map.Set("key" + std::to_string(999 - i), i);
    for (int i = 0; i < 1000; i += 2)
        map.Remove("key" + std::to_string(999 - i));
    int expected = 1;
    for (const auto& [key, value] : map) {
        ASSERT_EQ(value, expected);
        ASSERT_EQ(key, "key" + std::to_string(999 - expected));
        expected += 2;
    }
    EXPECT_EQ(map.Count(), 500u);
}

}  // namespace
