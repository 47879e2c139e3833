/*
 * Turns a fixed list of experience limits into a table of levels and finds the level that a total
 * belongs to. Only the upper limits are written down; each lower limit is the upper limit of the
 * level before, so the ranges join without gaps or overlaps. The table is built at the first
 * lookup and shared by all later ones. The lookup relies on the limits rising from level to level.
 */
#include "data/player/UserLevel.h"

#include <array>

namespace Ornavel {
namespace {

// The first total of the next level for each level, from level 1; they follow no formula.
constexpr std::array<int, UserLevel::MAX_LEVEL> kMaxExp{
    8,       17,      27,      38,      51,
    68,      90,      122,     165,     224,  // levels 1-10
    308,     424,     582,     766,     1007,
    1322,    1731,    2256,    2922,    3756,  // levels 11-20
    4776,    6034,    7570,    9432,    11672,
    14316,   17461,   21176,   25539,   30638,  // levels 21-30
    36145,   42349,   49183,   56581,   64485,
    72840,   81594,   90701,   100117,  109804,  // levels 31-40
    119724,  129847,  140141,  150581,  161143,
    171806,  182552,  193365,  204231,  215139,  // levels 41-50
    226078,  237040,  248020,  259010,  270009,
    281011,  292017,  303023,  314030,  325037,  // levels 51-60
    336044,  347051,  358058,  369065,  380073,
    391081,  402092,  413105,  424122,  435145,  // levels 61-70
    446177,  457220,  468279,  479357,  490459,
    501592,  512762,  523977,  535245,  546576,  // levels 71-80
    557981,  569472,  581061,  592764,  604596,
    616574,  628718,  641046,  653581,  666347,  // levels 81-90
    679368,  692672,  706286,  720242,  734572,
    749311,  764494,  780161,  796353,  813113,  // levels 91-100
    830486,  848519,  867264,  886772,  907099,
    928303,  950444,  973585,  997792,  1023065,  // levels 101-110
    1049338, 1076548, 1104635, 1133541, 1163210,
    1193591, 1224632, 1256286, 1288508, 1327804,  // levels 111-120
    1367681, 1408092, 1448992, 1490342, 1532102,
    1574234, 1616706, 1659484, 1702538, 1745841,  // levels 121-130
    1789365, 1833088, 1876987, 1921040, 1965229,
    2009537, 2053948, 2098448, 2143023, 2187662,  // levels 131-140
    2232355, 2277092, 2321866, 2366669, 2411496,
    2456341, 2501199, 2546068, 2590944, 2635825,  // levels 141-150
    2680710, 2725596, 2770484, 2815372, 2860261,
    2905149, 2950037, 2994926, 3039814, 3084703,  // levels 151-160
    3129591, 3174480, 3219370, 3264261, 3309154,
    3354050, 3398949, 3443853, 3488765, 3533684,  // levels 161-170
    3578615, 3623558, 3668518, 3713498, 3758501,
    3803532, 3848595, 3893696, 3938840, 4006632,  // levels 171-180
    4074508, 4142481, 4210563, 4278766, 4347106,
    4415598, 4484259, 4553105, 4622156, 4691433,  // levels 181-190
    4760956, 4830748, 4900834, 4971238, 5041989,
    5113114, 5184642, 5256607, 5329040, 5401976,  // levels 191-200
    5475452, 5549506, 5624178, 5699509, 5775543,
    5852325, 5929902, 6008324, 6087641, 6167907,  // levels 201-210
    6249177, 6331509, 6414961, 6499597, 6585478,
    6672673, 6761249, 6851276, 6942829, 7035983,  // levels 211-220
};

// The first rows come out as level 1 with [0, 8), level 2 with [8, 17) and level 3 with [17, 27).
Base::OrderedMap<int, UserLevel> BuildUserLevels() {
    Base::OrderedMap<int, UserLevel> levels;
    int minExp = 0;
    for (int level = UserLevel::MIN_LEVEL; level <= UserLevel::MAX_LEVEL; ++level) {
        // Levels start at 1 and the array at 0, so level 220 reads index 219. If MAX_LEVEL is
        // raised without adding limits, the array fills up with zeros, and such rows match no
        // total of 0 or more.
        const int maxExp = kMaxExp[static_cast<std::size_t>(level - UserLevel::MIN_LEVEL)];
        levels.Add(level, UserLevel(level, minExp, maxExp));
        minExp = maxExp;
    }
    return levels;
}

}  // namespace

const Base::OrderedMap<int, UserLevel>& UserLevel::UserLevels() {
    // The static is initialised once, so references handed out stay valid until the program ends.
    static const Base::OrderedMap<int, UserLevel> levels = BuildUserLevels();
    return levels;
}

UserLevel UserLevel::GetUserLevel(int exp) {
    const Base::OrderedMap<int, UserLevel>& levels = UserLevels();
    // The scan depends on ascending order, as the first match wins. For a total of 8, level 1
    // fails because 8 is not greater than 8, and level 2 matches with 17.
    for (const auto& [level, row] : levels) {
        if (row.maxExp > exp) {
            return row;
        }
    }
    // Reached from a total of 7035983 on, the last limit.
    return levels.Last()->second;
}

}  // namespace Ornavel
