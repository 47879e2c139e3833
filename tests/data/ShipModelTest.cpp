/*
 * Pins down the rules of the ship model: how stats, seats, prices and upgrade chance follow from a
 * level, and how skins and "new" marks are kept. A Ship is built on a shared ShipType and takes
 * its level from an attached ShipInfo; without one it answers as level 1 and ignores level
 * changes. The helpers build one standard class and its owned record, so that a case varies only
 * what it is about. Marks live in the process-wide preference store and warnings go to the
 * process-wide log, so cases that depend on either install a scope object first and let its
 * destructor undo it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/Log.h"
#include "core/boot/Preferences.h"
#include "data/ships/Ship.h"
#include "data/ships/ShipData.h"
#include "data/ships/ShipInfo.h"
#include "data/ships/ShipType.h"
#include "data/ships/Skin.h"
#include "data/ships/SkinType.h"
#include "platform/IPreferenceStore.h"

namespace Ornavel {
namespace {

using K = E_StuffTypeId;

// Expected values of the level laws were computed once, independently of this code, with
// python3: every step of the law in its written order (level * 0.001, + 0.002, * base, * level,
// + base) was rounded to single precision with struct.pack('f', x) / struct.unpack, hit points
// were rounded half away from zero from that float, and prices were floor(f32(f32(count * level)
// * f32(0.1))). The float values are written as hexadecimal literals so that they are exact.
// Several bases were chosen because another order, double precision or a fused multiply-add gives
// a different result at that level (0.07 at 15, 0.21 at 16, 0.03 and 0.15 at 30, 0.19 at 15,
// base hit points 52449 at 15).
constexpr int kLevels[] = {1, 2, 15, 16, 30};

// The entries of atLevel run parallel to kLevels, so atLevel[2] is the value at level 15. Changing
// kLevels means recomputing each row here and in the hit point table.
struct StatRow {
    float base;
    float atLevel[5];
};

// The first entry of each row is the base itself, as level 1 adds nothing. For base 1.1 at level
// 30 the law gives (0.030 + 0.002) * 1.1 * 30 + 1.1, about 2.156, which is the last entry of the
// last row.
constexpr StatRow kStatRows[] = {
    {0.01f, {0x1.47ae14p-7f, 0x1.4a4d2ap-7f, 0x1.9b3d08p-7f, 0x1.a60d44p-7f, 0x1.41205cp-6f}},
    {0.03f, {0x1.eb851ep-6f, 0x1.ef73c0p-6f, 0x1.346dc6p-5f, 0x1.3c89f4p-5f, 0x1.e1b08ap-5f}},
    {0.07f, {0x1.1eb852p-4f, 0x1.210386p-4f, 0x1.67d568p-4f, 0x1.714b9cp-4f, 0x1.18fc50p-3f}},
    {0.09f, {0x1.70a3d8p-4f, 0x1.7396d2p-4f, 0x1.cea4aap-4f, 0x1.dacef0p-4f, 0x1.694468p-3f}},
    {0.11f, {0x1.c28f5cp-4f, 0x1.c62a1cp-4f, 0x1.1ab9f6p-3f, 0x1.222920p-3f, 0x1.b98c80p-3f}},
    {0.15f, {0x1.333334p-3f, 0x1.35a85ap-3f, 0x1.818938p-3f, 0x1.8bac72p-3f, 0x1.2d0e58p-2f}},
    {0.19f, {0x1.851eb8p-3f, 0x1.883ba2p-3f, 0x1.e85878p-3f, 0x1.f52fc2p-3f, 0x1.7d566cp-2f}},
    {0.21f, {0x1.ae147ap-3f, 0x1.b18548p-3f, 0x1.0de00cp-2f, 0x1.14f8b6p-2f, 0x1.a57a78p-2f}},
    {1.1f, {0x1.19999ap+0f, 0x1.1bda52p+0f, 0x1.616874p+0f, 0x1.6ab368p+0f, 0x1.13f7d0p+1f}},
};

// Same layout as the float rows, with the result rounded to a whole number. Base 1000 at level 15
// gives 0.017 * 1000 * 15 + 1000 = 1255.
struct HpRow {
    int base;
    int atLevel[5];
};

constexpr HpRow kHpRows[] = {
    {1000, {1000, 1008, 1255, 1288, 1960}},
    {500, {500, 504, 628, 644, 980}},
    {300, {300, 302, 377, 386, 588}},
    {52449, {52449, 52869, 65824, 67554, 102800}},
    {65062, {65062, 65582, 81653, 83800, 127522}},
    {50967, {50967, 51375, 63964, 65646, 99895}},
    {122788, {122788, 123770, 154099, 158151, 240665}},
};

const StatRow& Row(float base) {
    for (const StatRow& row : kStatRows) {
        // Exact float comparison works here because callers pass the same literals that stand in
        // the table.
        if (row.base == base)
            return row;
    }
    // A base without a row must fail the test loudly, since there is no expected value to fall
    // back on.
    throw std::logic_error("no table row for this base");
}

// The stuff catalogue of the fixtures: the groups the ship type looks its extra lines up in.
// HardCurrency is left out on purpose, as a kind the catalogue does not know.
std::optional<E_StuffGroup> GroupOf(E_StuffTypeId id) {
    switch (id) {
        case K::Gold:
        case K::Wood:
        case K::Iron:
            return E_StuffGroup::Resources;
        case K::DraftKutter:
        case K::DraftKutterEnhanced:
            return E_StuffGroup::Drafts;
        case K::FolioKutter:
        case K::FolioKutterSecret:
            return E_StuffGroup::Folios;
        // The choice kind has a group of its own, so the catalogue knows it, yet it belongs to
        // neither of the two extra price maps.
        case K::OptionalDraft:
            return E_StuffGroup::DraftsChoice;
        // An empty answer means "not in the catalogue", which the ship type reports with a
        // warning; a known kind of another group is skipped without one.
        default:
            return std::nullopt;
    }
}

// Each call makes a new object, so two lines share an address only if the model really passed the
// same one on.
std::shared_ptr<Stuff> Line(E_StuffTypeId id, int count) {
    return std::make_shared<Stuff>(id, count);
}

// `withUnknownKind` puts a kind the stuff catalogue does not know among the lines.
StuffMap PriceExtraFromServer(bool withUnknownKind = false) {
    // Drafts, folios and other kinds are interleaved on purpose: the split has to pick them out by
    // group and still keep their relative order.
    StuffMap extra;
    extra.Set(K::DraftKutter, Line(K::DraftKutter, 5));
    extra.Set(K::FolioKutter, Line(K::FolioKutter, 2));
    extra.Set(K::Gold, Line(K::Gold, 9));
    extra.Set(K::DraftKutterEnhanced, Line(K::DraftKutterEnhanced, 3));
    // The unknown kind goes in before the last two lines, so a split that stopped at it would lose
    // the secret folio.
    if (withUnknownKind)
        extra.Set(K::HardCurrency, Line(K::HardCurrency, 4));
    extra.Set(K::OptionalDraft, Line(K::OptionalDraft, 1));
    extra.Set(K::FolioKutterSecret, Line(K::FolioKutterSecret, 1));
    return extra;
}

// Builds class 3 with 40 seats, minimum player level 5 and default skin type 30. The build counts
// of 100, 25 and 7 are fixed because the price cases rely on them: 25 and 7 leave fractions when
// divided by ten, 100 does not.
std::shared_ptr<ShipType> MakeType(int hp = 1000, float attack = 1.1f, float defense = 0.15f,
                                   float dodge = 0.07f, E_StuffTypeId createExtraId = K::DraftKutter,
                                   const StuffMap& priceExtra = PriceExtraFromServer()) {
    StuffMap priceCreate;
    priceCreate.Set(K::Gold, Line(K::Gold, 100));
    priceCreate.Set(K::Wood, Line(K::Wood, 25));
    priceCreate.Set(K::Iron, Line(K::Iron, 7));
    return std::make_shared<ShipType>(3, hp, attack, defense, dodge, 40, 5, 30, createExtraId, priceCreate,
                                      priceExtra, GroupOf);
}

// Instance 77 of class 3, wearing skin 11 of type 30. Only the level varies, and the class matches
// the one MakeType builds.
std::shared_ptr<ShipInfo> Owned(int level) {
    return std::make_shared<ShipInfo>(77, 3, level, 11, 30, std::vector<E_SkinPropertyType>{});
}

// The keys come in insertion order, so comparing them with a list checks the order as well as the
// content.
std::vector<K> Kinds(const StuffMap& map) {
    return map.Keys();
}

// An in-memory preference store of the integer keys the ship model writes, installed as the
// process's store while the scope lives.
class MemoryPreferences final : public Platform::IPreferenceStore {
public:
    int GetInt(std::string_view key, int defaultValue) const override {
        // The map is keyed by std::string with the default comparison, which cannot search by
        // string_view, hence the temporary string.
        const auto it = ints_.find(std::string(key));
        return it == ints_.end() ? defaultValue : it->second;
    }
    // Only integers are kept. Reads of the other types return the caller's default and their
    // writes are dropped, so a mark stored as another type would not be seen again.
    float GetFloat(std::string_view, float defaultValue) const override { return defaultValue; }
    std::string GetString(std::string_view, std::string_view defaultValue) const override {
        return std::string(defaultValue);
    }
    std::int64_t GetInt64(std::string_view, std::int64_t defaultValue) const override { return defaultValue; }
    void SetInt(std::string_view key, int value) override { ints_[std::string(key)] = value; }
    void SetFloat(std::string_view, float) override {}
    void SetString(std::string_view, std::string_view) override {}
    void SetInt64(std::string_view, std::int64_t) override {}
    bool HasKey(std::string_view key) const override { return ints_.count(std::string(key)) > 0; }
    void DeleteKey(std::string_view key) override { ints_.erase(std::string(key)); }
    void DeleteAll() override { ints_.clear(); }
    // Nothing outlives the process, so there is nothing to flush.
    void Save() override {}

private:
    std::map<std::string, int> ints_;
};

class PreferencesScope {
public:
    // Ownership of the store passes to Preferences. Each scope starts empty, so marks set by one
    // test cannot be seen in the next.
    PreferencesScope() { Core::Preferences::SetStore(std::make_unique<MemoryPreferences>()); }
    ~PreferencesScope() { Core::Preferences::SetStore(nullptr); }
    // A copy would take the store away in its own destructor while the first scope is still in
    // use.
    PreferencesScope(const PreferencesScope&) = delete;
    PreferencesScope& operator=(const PreferencesScope&) = delete;

    // Gives tests direct access to the raw keys and numbers. The reference must not be kept beyond
    // the scope, which removes the store at its end.
    Platform::IPreferenceStore& Store() { return Core::Preferences::Store(); }
};

// Collects the log lines written while it lives.
class LogCapture {
public:
    // The old setting is read in the initialiser list, before the body switches logging on; read
    // later it would always be true.
    LogCapture() : wasEnabled_(Base::Log::IsEnabled()) {
        Base::Log::SetEnabled(true);
        // The sink holds a pointer to this object, which is why the class cannot be copied. Each
        // line is stored as a string of its own because a string_view does not own its text.
        Base::Log::SetSink([this](Base::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() {
        // The sink goes first, so no later log line can reach the destroyed vector. An empty sink
        // is installed and not the one before, so captures must not be nested.
        Base::Log::SetSink({});
        Base::Log::SetEnabled(wasEnabled_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;

private:
    bool wasEnabled_;
};

TEST(ShipGrowthLaw, FloatStatsMatchTheSinglePrecisionStepsAtEachLevel) {
    for (const StatRow& row : kStatRows) {
        for (int i = 0; i < 5; ++i) {
            // Equality is exact on purpose: a tolerance would hide a changed order of steps or a
            // calculation in double precision.
            EXPECT_EQ(Ship::GetStat(row.base, kLevels[i]), row.atLevel[i])
                << "base " << row.base << " at level " << kLevels[i];
        }
    }
}

TEST(ShipGrowthLaw, ModifiersAndDodgeGrowEachFromTheirOwnBase) {
    // The three bases differ, so a getter that used another stat's base would miss its row.
    Ship ship(MakeType(1000, 1.1f, 0.15f, 0.07f));
    // SetLevel changes only an owned record, so one is attached before the loop.
    ship.SetShipInfo(Owned(1));
    for (int i = 0; i < 5; ++i) {
        ship.SetLevel(kLevels[i]);
        EXPECT_EQ(ship.AttackModifier(), Row(1.1f).atLevel[i]) << "level " << kLevels[i];
        EXPECT_EQ(ship.DefenseModifier(), Row(0.15f).atLevel[i]) << "level " << kLevels[i];
        EXPECT_EQ(ship.Dodge(), Row(0.07f).atLevel[i]) << "level " << kLevels[i];
        // The overload that takes a level has to agree with the getter that uses the ship's own
        // level.
        EXPECT_EQ(ship.GetDodge(kLevels[i]), Row(0.07f).atLevel[i]);
    }
}

TEST(ShipGrowthLaw, HitPointsRoundTheFloatResultHalfAwayFromZero) {
    for (const HpRow& row : kHpRows) {
        Ship ship(MakeType(row.base));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(ship.GetHp(kLevels[i]), row.atLevel[i])
                << "base " << row.base << " at level " << kLevels[i];
    }
    // Ties: 507.5, 949.5, 304.5 and 376.5 all go up (376.5 would go down if ties went to even).
    struct Tie {
        int base;
        int level;
        int hp;
    };
    // At level 3 a base of 500 grows by 0.005 * 500 * 3 = 7.5, so 507.5 becomes 508. At level 15 a
    // base of 300 grows by 0.017 * 300 * 15 = 76.5, so 376.5 becomes 377.
    for (const Tie& tie : {Tie{500, 3, 508}, Tie{500, 29, 950}, Tie{300, 3, 305}, Tie{300, 15, 377}}) {
        EXPECT_EQ(Ship(MakeType(tie.base)).GetHp(tie.level), tie.hp) << tie.base << " at " << tie.level;
    }
}

TEST(ShipGrowthLaw, LevelsBelowTwoGiveTheBaseAndLevelsPastTheMaximumKeepGrowing) {
    Ship ship(MakeType(1000, 1.1f, 0.15f, 0.07f));
    // Below level 2 the law must not be applied at all. It would turn 1000 into 1003 at level 1,
    // 999 at level -1 and 1840 at level -30.
    for (int level : {1, 0, -1, -30, INT_MIN}) {
        EXPECT_EQ(ship.GetHp(level), 1000) << level;
        EXPECT_EQ(ship.GetAttackModifier(level), 1.1f) << level;
        EXPECT_EQ(ship.GetDefenseModifier(level), 0.15f) << level;
        EXPECT_EQ(Ship::GetStat(0.07f, level), 0.07f) << level;
    }
    // There is no cap at 30: level 31 gives 0.033 * 1000 * 31 + 1000 = 2023, and level 100 gives
    // 0.102 * 1000 * 100 + 1000 = 11200.
    EXPECT_EQ(ship.GetHp(31), 2023);
    EXPECT_EQ(ship.GetHp(100), 11200);
    EXPECT_EQ(ship.GetAttackModifier(31), 0x1.1cd6a2p+1f);
}

TEST(ShipSeats, StepBonusByLevelBand) {
    Ship ship(MakeType());
    // Seats rise by 25 at each fifth level from 5 to 30 and then stop: 40 + 6 * 25 = 190, also at
    // level 1000. The pairs stand at both edges of the bands, where an off-by-one would show.
    const struct {
        int level;
        int seats;
    } cases[] = {{INT_MIN, 40}, {0, 40},   {1, 40},   {4, 40},   {5, 65},    {9, 65},
                 {10, 90},      {14, 90},  {15, 115}, {19, 115}, {20, 140},  {24, 140},
                 {25, 165},     {29, 165}, {30, 190}, {31, 190}, {1000, 190}};
    for (const auto& c : cases) {
        EXPECT_EQ(ship.GetSeats(c.level), c.seats) << "level " << c.level;
        // The player's level is added after the band bonus and does not move the band: at ship
        // level 5 it is 65 + 12 = 77.
        EXPECT_EQ(ship.GetSeatsWithUserLevel(12, c.level), c.seats + 12) << "level " << c.level;
    }
}

TEST(ShipWithUserLevel, AddsThePlayersLevelAtTheShipsOwnOrAGivenLevel) {
    Ship ship(MakeType(1000));
    EXPECT_EQ(ship.GetHpWithUserLevel(12, 30), 1972);
    // With no level given and no record attached the ship counts as level 1, so the result is 1000
    // + 12. Once a record of level 15 is attached below, the same call starts from 1255.
    EXPECT_EQ(ship.GetHpWithUserLevel(12), 1012);
    EXPECT_EQ(ship.GetSeatsWithUserLevel(12), 52);

    ship.SetShipInfo(Owned(15));
    EXPECT_EQ(ship.Hp(), 1255);
    EXPECT_EQ(ship.GetHpWithUserLevel(7), 1262);
    EXPECT_EQ(ship.Seats(), 115);
    EXPECT_EQ(ship.GetSeatsWithUserLevel(7), 122);
}

TEST(ShipUpgradePrice, LevelTenthsOfTheBuildCountRoundedDown) {
    const struct {
        int count;
        int level;
        int price;
    } cases[] = {
        {25, 0, 0},
        {25, 1, 2},
        {25, 2, 5},
        {25, 9, 22},
        {25, 14, 35},
        {25, 15, 37},
        {25, 29, 72},
        {25, 30, 75},
        {100, 1, 10},
        {100, 9, 90},
        {100, 14, 140},
        {100, 29, 290},
        {7, 1, 0},
        {7, 2, 1},
        {7, 14, 9},
        {7, 29, 20},
        {1, 9, 0},
        {1, 14, 1},
        {1, 30, 3},
        // count * level is 3,000,000,000 here, past the int range.
        {100000000, 30, 300000000},
    };
    // The price is count * level / 10 without its fraction: 25 * 15 = 375 gives 37, and 7 * 1
    // gives 0, so an upgrade line can cost nothing. Whole tenths must not slip down a unit either:
    // 100 at level 9 is 90, not 89.
    for (const auto& c : cases)
        EXPECT_EQ(Ship::GetUpgradePrice(c.count, c.level), c.price) << c.count << " at level " << c.level;
}

TEST(ShipUpgradePrice, FollowsTheShipsLevelWithLinesOfItsOwn) {
    Ship ship(MakeType());
    const StuffMap& build = ship.PriceCreate();
    // Even without a record there is a price, that of level 1: 10, 2 and 0. The line that comes to
    // zero is kept, so the kinds always match those of the build price.
    ASSERT_EQ(Kinds(ship.PriceUpgrade()), (std::vector<K>{K::Gold, K::Wood, K::Iron}));
    EXPECT_EQ(ship.PriceUpgrade().At(K::Gold)->Count, 10);
    EXPECT_EQ(ship.PriceUpgrade().At(K::Wood)->Count, 2);
    EXPECT_EQ(ship.PriceUpgrade().At(K::Iron)->Count, 0);
    for (K kind : {K::Gold, K::Wood, K::Iron}) {
        // The upgrade lines must be separate objects. Shared with the build price, a new upgrade
        // count would overwrite the cost of building the class.
        EXPECT_NE(ship.PriceUpgrade().At(kind), build.At(kind));
        EXPECT_EQ(ship.PriceUpgrade().At(kind)->StuffTypeId, kind);
    }
    EXPECT_EQ(build.At(K::Gold)->Count, 100);

    ship.SetShipInfo(Owned(9));
    // At level 9 the exact values are 90, 22.5 and 6.3; the fractions are dropped line by line.
    EXPECT_EQ(ship.PriceUpgrade().At(K::Gold)->Count, 90);
    EXPECT_EQ(ship.PriceUpgrade().At(K::Wood)->Count, 22);
    EXPECT_EQ(ship.PriceUpgrade().At(K::Iron)->Count, 6);

    // A line taken for a payment keeps the count that was paid when the level moves on.
    const std::shared_ptr<Stuff> paid = ship.PriceUpgrade().At(K::Gold);
    ship.SetLevel(29);
    EXPECT_EQ(ship.PriceUpgrade().At(K::Gold)->Count, 290);
    EXPECT_EQ(ship.PriceUpgrade().At(K::Wood)->Count, 72);
    EXPECT_EQ(ship.PriceUpgrade().At(K::Iron)->Count, 20);
    // Holds because a level change puts new lines into the map and does not edit the counts of the
    // old ones.
    EXPECT_EQ(paid->Count, 90);
    EXPECT_EQ(Kinds(ship.PriceUpgrade()), (std::vector<K>{K::Gold, K::Wood, K::Iron}));
    EXPECT_EQ(build.At(K::Gold)->Count, 100);

    // A failed upgrade reported below the level before lowers the price with it.
    ship.SetLevel(14);
    EXPECT_EQ(ship.PriceUpgrade().At(K::Gold)->Count, 140);
}

TEST(ShipUpgradeChance, ShownChanceByLevelBand) {
    Ship ship(MakeType());
    // A ship without a record shows the chance of level 1.
    EXPECT_EQ(ship.ChanceUpgrade(), 1.0f);
    ship.SetShipInfo(Owned(1));
    const struct {
        int level;
        float chance;
    } cases[] = {{0, 1.0f},   {1, 1.0f},   {4, 1.0f},   {5, 0.75f},  {9, 0.75f},
                 {10, 0.65f}, {14, 0.65f}, {15, 0.5f},  {19, 0.5f},  {20, 0.45f},
                 {24, 0.45f}, {25, 0.35f}, {29, 0.35f}, {30, 0.35f}, {45, 0.35f}};
    // The levels stand at both edges of each band. The last value holds from 25 upwards, including
    // levels past 30, and level 0 shares the first band.
    for (const auto& c : cases) {
        ship.SetLevel(c.level);
        EXPECT_EQ(ship.ChanceUpgrade(), c.chance) << "level " << c.level;
    }
}

TEST(ShipNotCreated, ReportsTheValuesOfLevelOne) {
    Ship ship(MakeType(1000, 1.1f, 0.15f, 0.07f));
    EXPECT_FALSE(ship.IsCreated());
    EXPECT_EQ(ship.Id(), 0);
    EXPECT_EQ(ship.Level(), 1);
    EXPECT_EQ(ship.TypeId(), 3);
    EXPECT_EQ(ship.MinUserLevel(), 5);
    EXPECT_EQ(ship.DefaultSkinTypeId(), 30);
    EXPECT_EQ(ship.Hp(), 1000);
    EXPECT_EQ(ship.AttackModifier(), 1.1f);
    EXPECT_EQ(ship.DefenseModifier(), 0.15f);
    EXPECT_EQ(ship.Dodge(), 0.07f);
    EXPECT_EQ(ship.Seats(), 40);
    EXPECT_EQ(ship.ChanceUpgrade(), 1.0f);
    // Compares addresses: PriceExtra returns one of the type's two maps by reference, and level 1
    // selects the first.
    EXPECT_EQ(&ship.PriceExtra(), &ship.PriceFirstExtra());
    EXPECT_EQ(ship.PriceUpgrade().At(K::Gold)->Count, 10);
    EXPECT_TRUE(ship.IsSafeLevel());

    // There is no owned record to change: the call leaves the ship as it was and says so.
    LogCapture log;
    // The log capture above must already exist, since the warning is written during this call.
    ship.SetLevel(20);
    EXPECT_FALSE(ship.IsCreated());
    EXPECT_EQ(ship.Level(), 1);
    EXPECT_EQ(ship.PriceUpgrade().At(K::Gold)->Count, 10);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "Ship SetLevel(20) on ship type 3, which is not built");

    // Attaching makes it created at the record's level; a null record makes it not created again.
    const auto info = Owned(16);
    ship.SetShipInfo(info);
    EXPECT_TRUE(ship.IsCreated());
    EXPECT_EQ(ship.Id(), 77);
    EXPECT_EQ(ship.Hp(), 1288);
    ship.SetLevel(17);
    // The level is written into the attached record itself, so everyone who holds the same
    // ShipInfo sees 17.
    EXPECT_EQ(info->Level, 17);
    ship.SetShipInfo(nullptr);
    EXPECT_FALSE(ship.IsCreated());
    EXPECT_EQ(ship.Level(), 1);
    // Detaching the record also brings the price back from level 17 to level 1, so no old price is
    // left behind.
    EXPECT_EQ(ship.PriceUpgrade().At(K::Gold)->Count, 10);

    // A ship cannot exist without its class, unlike the owned record, which may be null.
    EXPECT_THROW(Ship(nullptr), std::invalid_argument);
}

TEST(ShipExtraLines, TypeSplitsExtraLinesByTheirCatalogueGroup) {
    // The map is kept in a local so that the lines in the type can be compared with it by address.
    const StuffMap fromServer = PriceExtraFromServer(true);
    // The split runs while the type is being built, so the capture has to start before MakeType.
    LogCapture log;
    const auto type = MakeType(1000, 1.1f, 0.15f, 0.07f, K::DraftKutter, fromServer);

    // Gold stood between these two drafts in the server's map; their order survives the split.
    EXPECT_EQ(Kinds(type->PriceFirstExtra), (std::vector<K>{K::DraftKutter, K::DraftKutterEnhanced}));
    EXPECT_EQ(Kinds(type->PriceSecondExtra), (std::vector<K>{K::FolioKutter, K::FolioKutterSecret}));
    // Shared with the map the server sent, not copied.
    EXPECT_EQ(type->PriceFirstExtra.At(K::DraftKutter), fromServer.At(K::DraftKutter));
    EXPECT_EQ(type->PriceSecondExtra.At(K::FolioKutterSecret), fromServer.At(K::FolioKutterSecret));
    // Resources and choice items are silently absent; a kind unknown to the catalogue is dropped
    // with a warning instead of failing the catalogue.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "ShipType Ship type 3: stuff kind HardCurrency is not in the stuff catalogue");

    Ship ship(type);
    // The line is found by looking up the type's create-extra kind among the first extra lines, so
    // the ship returns the same object and not a copy.
    EXPECT_EQ(ship.PriceCreateExtra(), fromServer.At(K::DraftKutter));
    EXPECT_EQ(ship.PriceCreateExtra()->Count, 5);
    EXPECT_EQ(&ship.PriceCreate(), &type->PriceCreate);

    // A create-extra kind that is not among the drafts has no line, rather than a crash.
    EXPECT_EQ(Ship(MakeType(1000, 1.1f, 0.15f, 0.07f, K::FolioKutter)).PriceCreateExtra(), nullptr);
}

TEST(ShipExtraLines, DraftsBelowLevelFifteenFoliosFromFifteenOn) {
    Ship ship(MakeType());
    ship.SetShipInfo(Owned(1));
    const struct {
        int level;
        bool folios;
    } cases[] = {{1, false}, {14, false}, {15, true}, {29, true}, {30, true}};
    for (const auto& c : cases) {
        ship.SetLevel(c.level);
        // Compares addresses, so the test also shows that the ship hands out the type's own maps.
        // The switch lies between 14 and 15.
        EXPECT_EQ(&ship.PriceExtra(), c.folios ? &ship.PriceSecondExtra() : &ship.PriceFirstExtra())
            << "level " << c.level;
    }
}

class ShipSkinsAndMarksTest : public testing::Test {
protected:
    // All skins of a test share one SkinType and differ only in their instance id, which is the
    // key in the ship's map.
    std::shared_ptr<Skin> MakeSkin(int id) {
        return std::make_shared<Skin>(id, skinType_,
                                      std::vector<E_SkinPropertyType>{E_SkinPropertyType::ComboAdd_1});
    }

    std::shared_ptr<SkinType> skinType_ = std::make_shared<SkinType>(
        30, E_SkinRarity::Epic, 2, 3, std::vector<std::shared_ptr<Stuff>>{Line(K::Gold, 50)});
    // Members are built in the order declared and destroyed in reverse, so the preference store is
    // in place before the ship exists and stays until the ship is gone.
    PreferencesScope preferences_;
    Ship ship_{MakeType()};
};

TEST_F(ShipSkinsAndMarksTest, CurrentSkinIsTakenOnlyFromTheShipsOwnSkins) {
    const auto first = MakeSkin(11);
    const auto second = MakeSkin(12);
    ship_.AddSkin(first);
    ship_.AddSkin(second);
    // Adding skins does not choose one; the current skin stays null until it is set.
    EXPECT_EQ(ship_.CurrSkin(), nullptr);

    ship_.SetCurrSkin(12);
    EXPECT_EQ(ship_.CurrSkin(), second);
    ship_.SetCurrSkin(first);
    EXPECT_EQ(ship_.CurrSkin(), first);

    LogCapture log;
    // A skin the ship does not hold is refused whether given by id or as an object. The current
    // skin stays and each attempt logs one line.
    ship_.SetCurrSkin(99);
    ship_.SetCurrSkin(MakeSkin(98));
    EXPECT_EQ(ship_.CurrSkin(), first);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"Ship Does not contain a key 99", "Ship Does not contain a key 98"}));

    // The same instance id again replaces the entry in its place.
    const auto again = MakeSkin(11);
    // Key 11 keeps its first position and only its value changes, so the order of the skins is
    // stable.
    ship_.AddSkin(again);
    EXPECT_EQ(ship_.Skins().Keys(), (std::vector<int>{11, 12}));
    EXPECT_EQ(ship_.Skins().At(11), again);

    ship_.RemoveSkin(second);
    EXPECT_EQ(ship_.Skins().Keys(), (std::vector<int>{11}));
    // The ship still refers to the earlier object, although entry 11 now holds the new one:
    // neither replacing that entry nor removing another skin changes the current skin.
    EXPECT_EQ(ship_.CurrSkin(), first);

    // The skin has only an id and properties of its own; class, rarity and type id are read
    // through the shared SkinType, which is why a null type is rejected below.
    EXPECT_EQ(first->TypeId(), 30);
    EXPECT_EQ(first->ShipTypeId(), 3);
    EXPECT_EQ(first->Rarity(), E_SkinRarity::Epic);
    EXPECT_TRUE(first->CanSell());
    EXPECT_THROW(Skin(1, nullptr, {}), std::invalid_argument);
}

TEST_F(ShipSkinsAndMarksTest, NewSkinCountReadsEachSkinsMarkFromThePreferenceStore) {
    const auto first = MakeSkin(11);
    const auto second = MakeSkin(12);
    ship_.AddSkin(first);
    ship_.AddSkin(second);
    ship_.AddSkin(MakeSkin(13));
    // A skin with no stored key counts as not new.
    EXPECT_EQ(ship_.ContainsNewSkinCount(), 0);

    first->SetIsNew(true);
    // The default of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(preferences_.Store().GetInt("skin_is_new_11", -1), 1);
    // Only a stored 1 marks a skin as new.
    preferences_.Store().SetInt("skin_is_new_12", 2);
    EXPECT_EQ(ship_.ContainsNewSkinCount(), 1);

    // Overwrites the 2 stored by hand above, so the count goes from 1 to 2 with nothing else
    // changed.
    second->SetIsNew(true);
    EXPECT_EQ(ship_.ContainsNewSkinCount(), 2);
    first->SetIsNew(false);
    // Clearing the mark stores 0 and does not delete the key; a deleted key would give -1 here.
    EXPECT_EQ(preferences_.Store().GetInt("skin_is_new_11", -1), 0);
    EXPECT_EQ(ship_.ContainsNewSkinCount(), 1);
}

TEST_F(ShipSkinsAndMarksTest, RememberedExtraKindLivesUnderTheClassKey) {
    EXPECT_EQ(ship_.RememberExtraStuffTypeId(), K::None);
    ship_.SetRememberExtraStuffTypeId(K::FolioKutter);
    // The key contains the class id 3 and the value is the enum's number, 15 for FolioKutter.
    // Renumbering the enum would change the meaning of values already stored.
    EXPECT_EQ(preferences_.Store().GetInt("ship_type_id_3_remember_stuff_type_id", -1), 15);
    EXPECT_EQ(ship_.RememberExtraStuffTypeId(), K::FolioKutter);
}

TEST(ShipSafeLevels, OnlyTheListedLevelsAreSafe) {
    // The list ends at 30: 35 is not safe and neither is 0, while 1 is, so a plain test for
    // multiples of five would be wrong.
    const struct {
        int level;
        bool safe;
    } cases[] = {{0, false}, {1, true},  {2, false}, {4, false},  {5, true},  {10, true},  {14, false},
                 {15, true}, {20, true}, {25, true}, {29, false}, {30, true}, {31, false}, {35, false}};
    Ship ship(MakeType());
    ship.SetShipInfo(Owned(1));
    for (const auto& c : cases) {
        // The static form takes a level and the member form uses the ship's own, so each row
        // checks that they agree.
        EXPECT_EQ(Ship::IsSafeLevel(c.level), c.safe) << "level " << c.level;
        ship.SetLevel(c.level);
        EXPECT_EQ(ship.IsSafeLevel(), c.safe) << "level " << c.level;
    }
}

TEST_F(ShipSkinsAndMarksTest, StuffMarkBelongsToTheKindNotToTheLine) {
    // Both lines are const and can still be marked, because the mark is kept in the preference
    // store and not in the object.
    const Stuff line(K::FolioKutter, 2);
    const Stuff other(K::FolioKutter, 7);
    EXPECT_FALSE(other.IsNew());
    line.SetIsNew(true);
    EXPECT_EQ(preferences_.Store().GetInt("stuff_is_new_15", -1), 1);
    EXPECT_TRUE(other.IsNew());
    // Another kind has another key, so it stays unmarked.
    EXPECT_FALSE(Stuff(K::FolioSloop, 2).IsNew());
    EXPECT_EQ(other.ToString(), "[Stuff] StuffTypeId: FolioKutter, Count: 7, IsNew: True");
}

TEST(ShipModelTexts, LogTextsNameKindsAndProperties) {
    // The text of a stuff line includes its mark, which is read from the preference store, so the
    // store must be installed before any of these texts is built.
    PreferencesScope preferences;
    Ship ship(MakeType());
    EXPECT_EQ(ship.ToString(), "Ship Key: 3, IsCreated: False, Id: 0, Level: 1");
    ship.SetShipInfo(Owned(15));
    EXPECT_EQ(ship.ToString(), "Ship Key: 3, IsCreated: True, Id: 77, Level: 15");

    // 55 has no name and is written as its number.
    const ShipInfo info(77, 3, 15, 11, 30,
                        {E_SkinPropertyType::HeartBuff_30, static_cast<E_SkinPropertyType>(55),
                         E_SkinPropertyType::CollectShieldsAdd_2});
    EXPECT_EQ(info.ToString(),
              "Id: 77, TypeId: 3, Level: 15, SkinId: 11, SkinTypeId: 30, "
              "SkinPropertyTypes: [Array]HeartBuff_30,55,CollectShieldsAdd_2");
    // An empty property list leaves only the "[Array]" prefix, with nothing after it.
    EXPECT_EQ(Owned(1)->ToString(),
              "Id: 77, TypeId: 3, Level: 1, SkinId: 11, SkinTypeId: 30, SkinPropertyTypes: [Array]");

    // Price lines are joined by a bare comma, while fields are parted by a comma and a space. Gold
    // and the choice kind from the server's extra lines appear in neither extra map.
    EXPECT_EQ(
        MakeType()->ToString(),
        "[ShipType] Id: 3, Hp: 1000, AttackModifier: 1.1, DefenseModifier: 0.15, Dodge: 0.07, Seats: 40, "
        "MinUserLevel: 5, DefaultSkinTypeId: 30, CreateExtraId: DraftKutter, "
        "PriceCreate: [Dictionary]Gold:[Stuff] StuffTypeId: Gold, Count: 100, IsNew: False,"
        "Wood:[Stuff] StuffTypeId: Wood, Count: 25, IsNew: False,"
        "Iron:[Stuff] StuffTypeId: Iron, Count: 7, IsNew: False, "
        "PriceFirstExtra: [Dictionary]DraftKutter:[Stuff] StuffTypeId: DraftKutter, Count: 5, IsNew: False,"
        "DraftKutterEnhanced:[Stuff] StuffTypeId: DraftKutterEnhanced, Count: 3, IsNew: False, "
        "PriceSecondExtra: [Dictionary]FolioKutter:[Stuff] StuffTypeId: FolioKutter, Count: 2, IsNew: False,"
        "FolioKutterSecret:[Stuff] StuffTypeId: FolioKutterSecret, Count: 1, IsNew: False");

    const ShipData data({1.5f, -2.0f, 0.0f}, {0.25f, 1.0f, 0.0f}, {0.25f, -1.0f, 0.0f}, {0.0f, -6.0f, 0.0f},
                        {1.0f, 1.0f, 1.0f}, {0.5f, 0.5f, 1.0f}, {{1.0f, 2.0f, 0.0f}});
    // Vectors are written with two decimals. The cannon positions are not part of this text, so
    // they are checked by count below.
    EXPECT_EQ(data.ToString(),
              "[ShipData] shipPosition: (1.50, -2.00, 0.00), skinStartPosition: (0.25, 1.00, 0.00), "
              "skinMiddlePosition: (0.25, -1.00, 0.00), skinEndPosition: (0.00, -6.00, 0.00), "
              "skinScale: (1.00, 1.00, 1.00), skinUiScale: (0.50, 0.50, 1.00)");
    EXPECT_EQ(data.CanonPositions().size(), 1u);
}

}  // namespace
}  // namespace Ornavel
